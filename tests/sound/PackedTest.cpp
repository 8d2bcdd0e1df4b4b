// The packed samples give back every sample as it was, for any signal and
// length: a block at a time, in any order; and the built library's sounds
// take a little over half their memory so.
#include "sound/Packed.h"
#include "TestFiles.h"
#include "sound/BufferBank.h"
#include "sound/Sound.h"
#include "sound/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace tottle::test {
namespace {

// Unpacks every block into a scratch buffer and puts it in its place in the whole. The scratch
// buffer has room for a full block even when the last one is shorter.
std::vector<std::int16_t> unpackAll(const PackedPcm& p) {
    std::vector<std::int16_t> all(p.frames() * static_cast<std::size_t>(p.channels()));
    std::vector<std::int16_t> block(PackedPcm::kBlockFrames *
                                    static_cast<std::size_t>(p.channels()));
    // Backwards, so that no block leans on the one before it.
    for (std::size_t b = p.blocks(); b-- > 0;) {
        p.unpack(b, block.data());
        const std::size_t from =
            b * PackedPcm::kBlockFrames * static_cast<std::size_t>(p.channels());
        // Cuts the last block to what is left: a mono sound one frame longer than a block takes
        // just one sample from its second block. Both counts are in samples, not frames, hence the
        // channels in `from`.
        const std::size_t n = std::min(block.size(), all.size() - from);
        std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n),
                  all.begin() + static_cast<std::ptrdiff_t>(from));
    }
    return all;
}

// Lays samples out as a WAV holds them, because pack reads bytes. The cast keeps the bit pattern:
// -1 goes in as 0xffff.
Bytes littleEndian(const std::vector<std::int16_t>& s) {
    Bytes b;
    for (std::int16_t v : s) Put16(b, static_cast<std::uint16_t>(v));
    return b;
}

TEST(Packed, GivesBackEverySample) {
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(3);
    struct Signal {
        const char* what;
        std::function<std::int16_t(std::size_t i, int channel)> sample;
    };
    // The signals run from the easiest to the hardest to predict. The extremes in turn step by
    // 65535 from sample to sample, more than 16 signed bits can hold.
    const Signal signals[] = {
        {"silence", [](std::size_t, int) { return std::int16_t(0); }},
        {"full-scale noise",
         [&](std::size_t, int) { return static_cast<std::int16_t>(random() & 0xffff); }},
        {"the extremes in turn",
         [](std::size_t i, int) { return std::int16_t(i % 2 ? 32767 : -32768); }},
        {"a square wave at full scale",
         [](std::size_t i, int) { return std::int16_t(i / 7 % 2 ? 32767 : -32768); }},
        {"a sine, another on the right",
         [](std::size_t i, int c) {
             // The second channel runs at twice the pitch of the first, so channels that were
             // swapped or mixed up would show.
             return static_cast<std::int16_t>(std::lround(20000 * std::sin(0.01 * (c + 1) * i)));
         }},
        {"a quiet sine with a click",
         [](std::size_t i, int) {
             // The click falls at frame 700, so only the lengths from 1023 up contain it.
             return static_cast<std::int16_t>(i == 700 ? -32768
                                                       : std::lround(30 * std::sin(0.2 * i)));
         }},
    };
    for (const Signal& s : signals)
        for (int channels : {1, 2})
            for (std::size_t frames :
                 {1u, 2u, 3u, 4u, 255u, 256u, 257u, 1023u, 1024u, 1025u, 5000u}) {
                SCOPED_TRACE(std::string(s.what) + ", " + std::to_string(channels) + " channels, " +
                             std::to_string(frames) + " frames");
                // The signal is drawn once and kept for the comparison, since asking the noise
                // again would give other values.
                std::vector<std::int16_t> x;
                for (std::size_t i = 0; i < frames; ++i)
                    for (int c = 0; c < channels; ++c) x.push_back(s.sample(i, c));
                const Bytes raw = littleEndian(x);
                const PackedPcm p = PackedPcm::pack(raw.data(), frames, channels);
                EXPECT_EQ(p.frames(), frames);
                // Rounds up, as a part-filled block still counts as one: a single frame makes 1
                // block, and one frame more than a full block makes 2.
                EXPECT_EQ(p.blocks(),
                          (frames + PackedPcm::kBlockFrames - 1) / PackedPcm::kBlockFrames);
                ASSERT_EQ(unpackAll(p), x);
            }
}

TEST(Packed, TheCacheGivesTheBlockAskedFor) {
    std::vector<std::int16_t> x(5 * PackedPcm::kBlockFrames);
    // Sample i holds i * 7 cut to 16 bits, so sample 5 of block 0 is 35, and a read one sample off
    // would be wrong by 7.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<std::int16_t>(i * 7);
    const Bytes raw = littleEndian(x);
    const PackedPcm p = PackedPcm::pack(raw.data(), x.size(), 1);
    BlockCache cache;
    // The order returns to blocks after others were asked for (0, 1), repeats one at once (4, 4)
    // and jumps both ways, so a cache that handed out a block left from an earlier call would be
    // caught.
    for (std::size_t b : {0u, 1u, 0u, 4u, 4u, 1u, 3u, 0u, 2u})
        EXPECT_EQ(cache.block(p, b)[5], x[b * PackedPcm::kBlockFrames + 5]) << "block " << b;
}

TEST(Packed, TheBuiltLibraryTakesLittleOverHalfItsMemory) {
    TDGCSoundLib lib;
    lib.LoadFromFile(TOTTLE_SNDFX);
    std::size_t raw = 0, packed = 0;
    for (std::size_t n = 0; n < lib.count(); ++n) {
        const auto wav = lib.sound(n).wav;
        const WavFormat f = ParseWav(wav.data(), wav.size());
        const PackedPcm p = PackedPcm::pack(wav.data() + f.dataOffset, f.frames(), f.channels);
        raw += f.dataBytes;
        packed += p.bytes();
        // Reads the samples straight from the file's bytes, which holds for 16-bit sounds on a
        // little-endian machine.
        const std::int16_t* s = reinterpret_cast<const std::int16_t*>(wav.data() + f.dataOffset);
        ASSERT_EQ(unpackAll(p), std::vector<std::int16_t>(s, s + f.frames() * f.channels)) << n;
    }
    // The bound is on the sum, so one sound may pack worse if others make up for it. Multiplying
    // first matters in whole numbers: 55 / 100 alone would be 0.
    EXPECT_LT(packed, raw * 55 / 100);
}

} // namespace
} // namespace tottle::test

namespace tottle::test {
namespace {

// The bank mixes a packed buffer exactly as the same samples read as they
// lie: at every rate, mono and stereo, looped across the seam and played
// once, cut and started again, across many blocks.
TEST(Packed, MixesAsTheSamplesAsTheyLie) {
    // One seeded generator supplies both the noise and the script of calls, so a failing step
    // comes back on the next run.
    std::mt19937 random(11);
    struct Shape {
        int rate, channels;
        std::size_t frames;
    };
    // Against the bank's 44100 Hz these are half the rate, the same rate, uneven ratios and a rate
    // above it. The last sound lasts only about 473 output frames, so when looped it can wrap
    // eight times within one render of 4000.
    for (const Shape& sh : {Shape{22050, 1, 5000}, Shape{44100, 1, 3001}, Shape{48000, 2, 2500},
                            Shape{8000, 1, 1500}, Shape{96000, 2, 1030}}) {
        SCOPED_TRACE(std::to_string(sh.rate) + " Hz, " + std::to_string(sh.channels) + " channels");
        std::vector<std::int16_t> x(sh.frames * static_cast<std::size_t>(sh.channels));
        // A sine of 9000 with noise of up to 1000 either way stays within 10000, far from the
        // limits where clipping could hide a difference. The remainder is made an int before 1000
        // is taken off, as an unsigned one would wrap.
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<std::int16_t>(std::lround(9000 * std::sin(0.05 * i)) +
                                             static_cast<int>(random() % 2001) - 1000);
        const Bytes raw = littleEndian(x);
        auto packed =
            std::make_shared<const PackedPcm>(PackedPcm::pack(raw.data(), sh.frames, sh.channels));
        BufferBank plain(2, 44100), fromPacked(2, 44100);
        {
            std::vector<PcmBuffer> v(1);
            v[0].frames = sh.frames;
            v[0].rate = sh.rate;
            v[0].channels = sh.channels;
            // A bare pointer: `raw` is declared before the banks and so outlives them.
            v[0].data = raw.data();
            plain.replace(std::move(v));
        }
        {
            std::vector<PcmBuffer> v(1);
            v[0].frames = sh.frames;
            v[0].rate = sh.rate;
            v[0].channels = sh.channels;
            // `packed` is a bare pointer too; `keep` shares ownership, so the samples last as long
            // as the buffer that plays them.
            v[0].packed = packed.get();
            v[0].keep = packed;
            fromPacked.replace(std::move(v));
        }
        // Room for two channels of the longest render below, 4000 frames.
        std::vector<std::int16_t> a(2 * 4000), b(2 * 4000);
        // Both banks get the same call and the same length at each step and are never reset, so
        // cuts and restarts fall wherever the earlier steps left the sound. The fourth choice lets
        // it run on.
        for (int step = 0; step < 40; ++step) {
            switch (random() % 4) {
            case 0: plain.play(0), fromPacked.play(0); break;
            case 1: plain.loop(0), fromPacked.loop(0); break;
            case 2: plain.stop(0), fromPacked.stop(0); break;
            default: break;
            }
            const std::size_t frames = 1 + random() % 4000;
            plain.render(a.data(), frames);
            fromPacked.render(b.data(), frames);
            // Compares the whole arrays: past the frames just rendered, both still hold the same
            // older output, or the zeros they began with.
            ASSERT_EQ(a, b) << "step " << step;
        }
    }
}

} // namespace
} // namespace tottle::test
