// The player: one buffer per sound number, Play rewinds, Loop carries on from
// where the buffer stands, Stop keeps the position. Headless runs keep these
// books without a device; the device mixes from the same books.
#include "TestFiles.h"
#include "sound/BufferBank.h"
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace tottle::test {
namespace {

// A library whose sound n is 1000 * (n + 1) frames long: sound 2 has 3000,
// the music (9) 10000.
class Library {
public:
    Library() {
        WriteFile(dir_.file("sndfx.sdl"), MakeLibrary(StandardEntries()));
        lib_.LoadFromFile(dir_.file("sndfx.sdl"));
    }
    const TDGCSoundLib* get() const { return &lib_; }

private:
    TempFolder dir_;
    TDGCSoundLib lib_;
};

// Runs a script: "P9" plays 9, "L9" loops it, "S9" stops it, "+500" lets 500
// frames pass.
void RunScript(TDGCAudio& audio, const std::string& script) {
    std::istringstream in(script);
    std::string step;
    while (in >> step) {
        const long v = std::stol(step.substr(1));
        switch (step[0]) {
        case 'P': audio.Play(static_cast<int>(v)); break;
        case 'L': audio.Loop(static_cast<int>(v)); break;
        case 'S': audio.Stop(static_cast<int>(v)); break;
        case '+': audio.simulate(static_cast<std::size_t>(v)); break;
        default: FAIL() << "bad step " << step;
        }
    }
}

struct Script {
    const char* what;
    const char* steps;
    int sound;
    BufferState expect;
};

const Script kScripts[] = {
    {"music resumes where it stopped", "L9 +4000 S9 +2500 L9 +100", 9, {4100, 10000, true, true}},
    {"stop keeps the position", "L9 +4000 S9 +2500", 9, {4000, 10000, false, false}},
    {"stop of a played sound keeps it", "P2 +1200 S2 +500", 2, {1200, 3000, false, false}},
    {"a sound started twice restarts", "P2 +1000 P2 +200", 2, {200, 3000, true, false}},
    {"play rewinds a stopped sound", "L9 +4000 S9 P9 +10", 9, {10, 10000, true, false}},
    {"play once ends and stays at its end", "P2 +5000", 2, {3000, 3000, false, false}},
    {"loop after playing to the end starts over", "P2 +5000 L2 +10", 2, {10, 3000, true, true}},
    {"a looped sound wraps at its end", "L2 +3500", 2, {500, 3000, true, true}},
    {"loop of a playing sound carries on looped", "P2 +1000 L2 +2500", 2, {500, 3000, true, true}},
    {"loop of a looping sound carries on", "L9 +4000 L9 +100", 9, {4100, 10000, true, true}},
    {"loop of a stopped played sound loops on", "P2 +1000 S2 L2 +2500", 2, {500, 3000, true, true}},
    {"other numbers play alongside", "L9 +4000 P2 P3 S2 +100", 9, {4100, 10000, true, true}},
    {"different numbers overlap", "P2 +100 P3 +100", 2, {200, 3000, true, false}},
    {"bad numbers do nothing", "L9 +100 P10 L-1 S99 P-7 S10 +100", 9, {200, 10000, true, true}},
    {"a buffer never played stands at its start", "P2 +100", 5, {0, 6000, false, false}},
};

void PrintTo(const Script& s, std::ostream* os) {
    *os << s.steps;
}

class PlayerScript : public ::testing::TestWithParam<Script> {};

TEST_P(PlayerScript, KeepsTheBooks) {
    const Script& s = GetParam();
    Library lib;
    TDGCAudio audio(false);
    audio.setSoundLibrary(lib.get());
    RunScript(audio, s.steps);
    const BufferState got = audio.bufferState(s.sound);
    EXPECT_EQ(got.position, s.expect.position) << s.steps;
    EXPECT_EQ(got.length, s.expect.length);
    EXPECT_EQ(got.playing, s.expect.playing) << s.steps;
    EXPECT_EQ(got.looping, s.expect.looping) << s.steps;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayerScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& i) {
                             std::string n;
                             for (const char* c = i.param.what; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(Player, WithoutALibraryEveryNumberIsBad) {
    TDGCAudio audio(false);
    EXPECT_FALSE(audio.deviceOpen());
    audio.Play(0);
    audio.Loop(9);
    audio.Stop(3);
    audio.simulate(100);
    EXPECT_EQ(audio.bufferCount(), 0u);
    EXPECT_FALSE(audio.bufferState(9).playing);
    EXPECT_EQ(audio.bufferState(9).length, 0u);
}

TEST(Player, ANewLibraryReplacesTheBuffers) {
    Library lib;
    TDGCAudio audio(false);
    audio.setSoundLibrary(lib.get());
    ASSERT_EQ(audio.bufferCount(), 10u);
    RunScript(audio, "L9 +4000");
    audio.setSoundLibrary(lib.get());
    EXPECT_EQ(audio.bufferState(9).position, 0u);
    EXPECT_FALSE(audio.bufferState(9).playing);
    audio.setSoundLibrary(nullptr);
    EXPECT_EQ(audio.bufferCount(), 0u);
}

// A buffer of the bank's rate (unless told), reading 16-bit mono samples from data.
PcmBuffer Buffer(const Bytes& data, std::size_t frames, int rate = 0, int channels = 1,
                 int bits = 16) {
    PcmBuffer b;
    b.frames = frames;
    b.rate = rate;
    b.channels = channels;
    b.bits = bits;
    b.data = data.data();
    return b;
}

// What the device is given: sample k of a test buffer holds k + 1, so the mix
// shows which position was heard. Cuts and starts fade over kRampFrames.
class Mixed : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t k = 0; k < 20000; ++k) Put16(pcm, static_cast<std::uint32_t>(k + 1));
        std::vector<PcmBuffer> v;
        v.push_back(Buffer(pcm, 20000));
        v.push_back(Buffer(pcm, 20000));
        bank.replace(std::move(v));
    }
    std::vector<std::int16_t> render(std::size_t frames) {
        std::vector<std::int16_t> out(frames);
        bank.render(out.data(), frames);
        return out;
    }
    static constexpr std::size_t R = BufferBank::kRampFrames;
    Bytes pcm;
    BufferBank bank{1};
};

TEST_F(Mixed, TheMusicIsHeardFromWhereItStopped) {
    bank.loop(0);
    render(4000);
    bank.stop(0);
    const auto quiet = render(1000);
    for (std::size_t k = R; k < quiet.size(); ++k) ASSERT_EQ(quiet[k], 0) << k;
    bank.loop(0);
    const auto resumed = render(200);
    for (std::size_t k = R; k < resumed.size(); ++k) ASSERT_EQ(resumed[k], 4000 + k + 1) << k;
    EXPECT_LT(resumed[0], 4001 / 8); // fades in rather than jumping
}

TEST_F(Mixed, ASecondStartIsHeardOnceFromTheStart) {
    bank.play(0);
    render(5000);
    bank.play(0);
    const auto out = render(300);
    // After the cut has faded, only the restarted sound is heard: 1, 2, 3...
    for (std::size_t k = R; k < out.size(); ++k) ASSERT_EQ(out[k], k + 1) << k;
}

// A gain changes only what is heard: at 0 a sound plays on unheard and keeps
// its time, at 1/2 it is heard at half; the gains outlive new buffers.
TEST_F(Mixed, AGainChangesWhatIsHeardAndNotWhereASoundStands) {
    bank.setGain(0, 0.0f);
    bank.setGain(1, 0.5f);
    bank.loop(0);
    bank.play(1);
    render(R);
    const auto out = render(1000);
    for (std::size_t k = 0; k < out.size(); ++k)
        ASSERT_EQ(out[k], std::lrint(static_cast<double>(R + k + 1) / 2)) << k; // to even
    EXPECT_EQ(bank.state(0).position, R + 1000);
    bank.setGain(0, 1.0f);
    bank.stop(1);
    render(R);
    const auto back = render(10);
    EXPECT_EQ(back[0], 2 * R + 1000 + 1);
    std::vector<PcmBuffer> v;
    v.push_back(Buffer(pcm, 20000));
    v.push_back(Buffer(pcm, 20000));
    bank.replace(std::move(v));
    EXPECT_EQ(bank.gain(1), 0.5f);
    EXPECT_EQ(bank.gain(0), 1.0f);
    EXPECT_EQ(bank.gain(7), 1.0f);
}

TEST_F(Mixed, TwoNumbersMixAndSaturate) {
    bank.play(0);
    bank.play(1);
    render(R);
    const auto out = render(20000 - R);
    EXPECT_EQ(out[100], 2 * (R + 101));
    EXPECT_EQ(out.back(), 32767); // 2 * 20000 would wrap; it clips instead
}

// Every shape a WAV may have is converted while mixing, read at its own rate:
// a sine of whole periods, looped, comes out as the same sine at the output's
// rate, across the wraps as well (so a loop has no seam). Channel 1 of a
// stereo sound carries the cosine.
struct Shape {
    const char* what;
    int rate, channels, bits;
    int outChannels;
    double hz;
    std::size_t frames; // whole periods
    double maxError;    // of the amplitude, at any frame (8 bits: half a step is 0.005)
};

const Shape kShapes[] = {
    {"the tune at half the rate", 22050, 1, 16, 2, 1000, 2205, 0.001},
    {"high notes at half the rate", 22050, 1, 16, 2, 8000, 2205, 0.001},
    {"the output rate", 44100, 1, 16, 2, 1000, 441, 0.0001},
    {"a quarter of the rate", 11025, 1, 16, 2, 500, 441, 0.001},
    {"8 bits at 8000 Hz", 8000, 1, 8, 2, 500, 800, 0.006},
    {"8 bits at the output rate", 44100, 1, 8, 1, 1000, 441, 0.006},
    {"stereo at 48000 Hz", 48000, 2, 16, 2, 1000, 480, 0.0005},
    {"stereo at 96000 Hz, 8 bits", 96000, 2, 8, 2, 1000, 960, 0.006},
    {"stereo on a mono output", 44100, 2, 16, 1, 1000, 441, 0.0001},
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.what;
}

class Converted : public ::testing::TestWithParam<Shape> {};

TEST_P(Converted, PlaysTheSameSineAtTheOutputRate) {
    const Shape& s = GetParam();
    constexpr double kPi = 3.14159265358979323846;
    const double amplitude = 100 * 256; // whole 8-bit steps
    auto wave = [&](double t, int channel) {
        return amplitude *
               (channel == 0 ? std::sin(2 * kPi * s.hz * t) : std::cos(2 * kPi * s.hz * t));
    };
    Bytes data;
    for (std::size_t i = 0; i < s.frames; ++i)
        for (int c = 0; c < s.channels; ++c) {
            const double v = wave(static_cast<double>(i) / s.rate, c);
            if (s.bits == 8)
                data.push_back(static_cast<std::uint8_t>(128 + std::lround(v / 256)));
            else
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
        }
    constexpr int kOutRate = 44100;
    BufferBank bank(s.outChannels, kOutRate);
    std::vector<PcmBuffer> v;
    v.push_back(Buffer(data, s.frames, s.rate, s.channels, s.bits));
    bank.replace(std::move(v));
    const std::size_t length = bank.state(0).length;
    EXPECT_EQ(length, (s.frames * kOutRate + s.rate - 1) / s.rate);

    bank.loop(0);
    const std::size_t frames = BufferBank::kRampFrames + 3 * length + 100;
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(s.outChannels));
    bank.render(out.data(), frames);
    double worst = 0;
    for (std::size_t j = BufferBank::kRampFrames; j < frames; ++j)
        for (int c = 0; c < s.outChannels; ++c) {
            const double t = static_cast<double>(j) / kOutRate;
            const double want = s.channels == 1      ? wave(t, 0)
                                : s.outChannels == 1 ? (wave(t, 0) + wave(t, 1)) / 2
                                                     : wave(t, c);
            worst = std::max(worst, std::abs(out[j * s.outChannels + c] - want) / amplitude);
        }
    EXPECT_LT(worst, s.maxError);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Converted, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             std::string n;
                             for (const char* c = i.param.what; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// A bank at 44100 Hz counts in its own frames: buffer 0 is 1000 frames at
// 22050 Hz (2000 output frames), buffer 1 is 1001 at 8000 Hz (5518.01, so 5519).
// Steps as in RunScript.
struct RateScript {
    const char* steps;
    int sound;
    BufferState expect;
};

const RateScript kRateScripts[] = {
    {"P0 +1500", 0, {1500, 2000, true, false}},
    {"P0 +2500", 0, {2000, 2000, false, false}},
    {"L0 +2500", 0, {500, 2000, true, true}},
    {"P1 +6000", 1, {5519, 5519, false, false}},
    {"P1 +3000 S1 +100 L1 +100", 1, {3100, 5519, true, true}},
    // 6000 output frames read 1088.4 source frames: 87.4 past the wrap, which
    // stand for 481.98 output frames.
    {"L1 +6000", 1, {481, 5519, true, true}},
};

TEST(OtherRates, PositionsAreInOutputFrames) {
    Bytes data(2 * 1001, 0);
    for (const RateScript& r : kRateScripts) {
        BufferBank bank(2, 44100);
        std::vector<PcmBuffer> v;
        v.push_back(Buffer(data, 1000, 22050));
        v.push_back(Buffer(data, 1001, 8000));
        bank.replace(std::move(v));
        std::istringstream in(r.steps);
        std::string step;
        std::vector<std::int16_t> out(2 * 6000);
        while (in >> step) {
            const auto n = static_cast<std::size_t>(std::stol(step.substr(1)));
            if (step[0] == 'P') bank.play(n);
            if (step[0] == 'L') bank.loop(n);
            if (step[0] == 'S') bank.stop(n);
            if (step[0] == '+') bank.render(out.data(), n);
        }
        const BufferState got = bank.state(static_cast<std::size_t>(r.sound));
        EXPECT_EQ(got.position, r.expect.position) << r.steps;
        EXPECT_EQ(got.length, r.expect.length) << r.steps;
        EXPECT_EQ(got.playing, r.expect.playing) << r.steps;
        EXPECT_EQ(got.looping, r.expect.looping) << r.steps;
    }
}

// The device, through SDL's dummy driver: it opens, decodes the built library
// and moves the buffers on by itself.
class Device : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(Device, PlaysTheBuiltLibraryAndStopsWhereItIs) {
    TDGCSoundLib lib;
    lib.LoadFromFile(TOTTLE_SNDFX);
    TDGCAudio audio(true);
    ASSERT_TRUE(audio.deviceOpen());
    audio.setSoundLibrary(&lib);
    ASSERT_EQ(audio.bufferCount(), lib.count());
    EXPECT_GT(audio.bufferState(9).length, 20u * 44100); // at least 20 s at 44100 Hz

    audio.Loop(9);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.bufferState(9).position == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(audio.bufferState(9).position, 0u) << "the device never pulled";

    audio.Stop(9);
    const std::size_t at = audio.bufferState(9).position;
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // several device buffers
    audio.simulate(1000);                                       // the device keeps the time
    EXPECT_EQ(audio.bufferState(9).position, at);
    audio.Loop(9);
    EXPECT_GE(audio.bufferState(9).position, at);
    EXPECT_TRUE(audio.bufferState(9).looping);
}

// The buffers play from the library's bytes, which they hold: the library
// object may go away once linked.
TEST_F(Device, PlaysOnAfterTheLibraryWentAway) {
    TDGCAudio audio(true);
    ASSERT_TRUE(audio.deviceOpen());
    {
        TDGCSoundLib lib;
        lib.LoadFromFile(TOTTLE_SNDFX);
        audio.setSoundLibrary(&lib);
    }
    audio.Loop(9);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.bufferState(9).position < 10000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(audio.bufferState(9).position, 10000u);
}

// The calls made while the device is still being opened (the library and the
// music at the first activation) are done, in their order, once it is open;
// the library may go away meanwhile.
TEST_F(Device, CallsBeforeTheDeviceIsOpenAreDoneInTheirOrder) {
    TDGCAudio audio(true);
    {
        TDGCSoundLib lib;
        lib.LoadFromFile(TOTTLE_SNDFX);
        audio.setSoundLibrary(&lib);
    }
    audio.Loop(9);
    audio.Play(2);
    audio.Stop(2);
    audio.Loop(4);
    audio.Stop(4);
    ASSERT_TRUE(audio.deviceOpen()); // waits for it
    EXPECT_EQ(audio.bufferCount(), 10u);
    EXPECT_TRUE(audio.bufferState(9).looping);
    EXPECT_TRUE(audio.bufferState(9).playing);
    for (int n : {2, 4}) {
        EXPECT_FALSE(audio.bufferState(n).playing) << n;
        EXPECT_EQ(audio.bufferState(n).position, 0u) << n;
    }
}

TEST_F(Device, OnlyOnePlayerHoldsIt) {
    auto first = std::make_unique<TDGCAudio>(true);
    ASSERT_TRUE(first->deviceOpen());
    TDGCAudio second(true);
    EXPECT_FALSE(second.deviceOpen());
    first.reset();
    TDGCAudio third(true);
    EXPECT_TRUE(third.deviceOpen());
}

TEST_F(Device, NoDeviceLeavesTheGameSilentButCounting) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Library lib;
    TDGCAudio audio(true);
    EXPECT_FALSE(audio.deviceOpen());
    audio.setSoundLibrary(lib.get());
    EXPECT_EQ(audio.bufferCount(), 10u);
    RunScript(audio, "L9 +4000 S9 L9 +1");
    EXPECT_EQ(audio.bufferState(9).position, 4001u);
}

} // namespace
} // namespace tottle::test
