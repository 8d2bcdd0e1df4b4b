#include "sound/BufferBank.h"
#include "sound/Packed.h"
#include "sound/Wav.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace tottle {

namespace {

constexpr std::size_t kBlockFrames = 256;
constexpr int kMaxChannels = 8;
constexpr int kMaxSourceChannels = 2;

// The half-band interpolator for a buffer at half the output rate: an output
// frame halfway between source frames n and n + 1 is the sum over k of
// kHalfBand[k] * (x[n - k] + x[n + 1 + k]); the frames on source frames are the
// source's own. A Kaiser-windowed sinc: from 22050 Hz to 44100 Hz it is flat
// within 0.1 % up to 9.7 kHz, and what it images from 12.5 kHz up is more
// than 60 dB down.
constexpr int kHalfTaps = 16; // a multiple of 4
constexpr double kHalfBeta = 6.0;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

std::array<float, kHalfTaps> designHalfBand() {
    constexpr double pi = 3.14159265358979323846;
    std::array<double, kHalfTaps> h{};
    double sum = 0;
    for (int k = 0; k < kHalfTaps; ++k) {
        const double t = k + 0.5; // source frames from the output frame
        const double r = t / kHalfTaps;
        const double window = besselI0(kHalfBeta * std::sqrt(1.0 - r * r)) / besselI0(kHalfBeta);
        // sin(pi t) at half a frame from a source frame is 1 or -1, exactly as
        // std::sin gives it: taken so, no call goes into the maths library,
        // whose tables would take a quarter MiB of the game's memory.
        const double sine = k % 2 == 0 ? 1.0 : -1.0;
        h[k] = sine / (pi * t) * window;
        sum += 2 * h[k];
    }
    std::array<float, kHalfTaps> out{};
    for (int k = 0; k < kHalfTaps; ++k) out[k] = static_cast<float>(h[k] / sum); // unit gain
    return out;
}

const std::array<float, kHalfTaps> kHalfBand = designHalfBand();

// What every reader of a buffer's samples does around its own inside(): a
// looped buffer goes round (what follows its end is its start, and what comes
// before its start is its end); around a buffer played once is silence.
template <class Self, int kChannels> struct Around {
    static constexpr int channels = kChannels;
    std::ptrdiff_t frames;
    bool loops;

    float operator()(std::ptrdiff_t i, int c) const {
        if (i < 0 || i >= frames) {
            if (!loops) return 0;
            i %= frames;
            if (i < 0) i += frames;
        }
        return static_cast<const Self*>(this)->inside(i, c);
    }
    bool holds(std::ptrdiff_t from, std::ptrdiff_t to) const { return from >= 0 && to < frames; }
};

// Reads the samples of one buffer (kBytes a sample, kChannels a frame) as
// 16-bit values.
template <int kBytes, int kChannels> struct Reader : Around<Reader<kBytes, kChannels>, kChannels> {
    const std::uint8_t* data;
    Reader(const std::uint8_t* d, std::ptrdiff_t frames, bool loops)
        : Around<Reader, kChannels>{frames, loops}, data(d) {}

    // 0 <= i < frames.
    float inside(std::ptrdiff_t i, int c) const {
        const std::uint8_t* p = data + (i * kChannels + c) * kBytes;
        if constexpr (kBytes == 1) return static_cast<float>((p[0] - 128) * 256);
        return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8));
    }
};

// Reads packed samples, a block unpacked at a time into the buffer's cache.
template <int kChannels> struct PackedReader : Around<PackedReader<kChannels>, kChannels> {
    const PackedPcm* pcm;
    BlockCache* cache;
    PackedReader(const PackedPcm* p, BlockCache* c, bool loops)
        : Around<PackedReader, kChannels>{static_cast<std::ptrdiff_t>(p->frames()), loops}, pcm(p),
          cache(c) {}

    float inside(std::ptrdiff_t i, int c) const {
        const auto at = static_cast<std::size_t>(i);
        const std::size_t b = at / PackedPcm::kBlockFrames;
        if (b != block) {
            samples = cache->block(*pcm, b);
            block = b;
        }
        return static_cast<float>(samples[at % PackedPcm::kBlockFrames * kChannels + c]);
    }
    // The block read last, so that reading on in it asks the cache nothing.
    mutable std::size_t block = static_cast<std::size_t>(-1);
    mutable const std::int16_t* samples = nullptr;
};

using Cursor = BufferBank::Cursor;
using Step = BufferBank::Step;

// Output frames until the cursor reaches the buffer's end (at least one while it is inside).
std::size_t framesToEnd(std::size_t frames, const Step& s, const Cursor& c) {
    const std::uint64_t left = (frames - c.at) * s.den - c.frac;
    return static_cast<std::size_t>((left + s.num - 1) / s.num);
}

void advance(const Step& s, Cursor& c, std::size_t outFrames) {
    const std::uint64_t t = c.frac + outFrames * s.num;
    c.at += static_cast<std::size_t>(t / s.den);
    c.frac = t % s.den;
}

float cubic(float xm1, float x0, float x1, float x2, float t) {
    // Catmull-Rom: through x0 and x1, with the slopes the neighbours give.
    return x0 +
           0.5f * t *
               (x1 - xm1 +
                t * (2.0f * xm1 - 5.0f * x0 + 4.0f * x1 - x2 + t * (3.0f * (x0 - x1) + x2 - xm1)));
}

// Writes n output frames of the buffer from cursor c on (the buffer's own
// channels a frame, 16-bit scale), none of them past its end.
template <class R>
void interpolate(const R& r, const Step& s, Cursor c, float* out, std::size_t n) {
    constexpr int ch = R::channels;
    if (s.num == s.den) { // the output's rate: the samples as they are
        const auto at = static_cast<std::ptrdiff_t>(c.at);
        for (std::size_t k = 0; k < n; ++k)
            for (int q = 0; q < ch; ++q)
                out[k * ch + q] = r.inside(at + static_cast<std::ptrdiff_t>(k), q);
        return;
    }
    // At another rate the source frames that a stretch of output reads, and
    // the few before and after that the filters reach, are read once into floats.
    constexpr std::ptrdiff_t kSpan = 256;             // source frames a stretch moves at most
    constexpr std::ptrdiff_t kBefore = kHalfTaps - 1; // the half-band reads at - 15 to at + 16
    constexpr std::ptrdiff_t kAfter = kHalfTaps;
    float src[(kBefore + kSpan + kAfter + 1) * ch];
    const std::uint64_t whole = s.num / s.den, part = s.num % s.den;
    const float toT = 1.0f / static_cast<float>(s.den);
    const bool half = s.num == 1 && s.den == 2;
    while (n > 0) {
        const std::size_t m =
            std::min<std::size_t>(n, std::max<std::uint64_t>(1, (kSpan - 1) * s.den / s.num));
        const auto origin = static_cast<std::ptrdiff_t>(c.at) - kBefore;
        const auto last = static_cast<std::ptrdiff_t>(c.at + (c.frac + (m - 1) * s.num) / s.den);
        const std::ptrdiff_t count = last + kAfter - origin + 1;
        if (r.holds(origin, origin + count - 1)) {
            for (std::ptrdiff_t j = 0; j < count; ++j)
                for (int q = 0; q < ch; ++q) src[j * ch + q] = r.inside(origin + j, q);
        } else {
            for (std::ptrdiff_t j = 0; j < count; ++j)
                for (int q = 0; q < ch; ++q) src[j * ch + q] = r(origin + j, q);
        }
        for (std::size_t k = 0; k < m; ++k, out += ch) {
            const float* x = src + (static_cast<std::ptrdiff_t>(c.at) - origin) * ch;
            for (int q = 0; q < ch; ++q) {
                float v;
                if (c.frac == 0) {
                    v = x[q];
                } else if (half) {
                    // Four sums side by side, so the adds do not wait on each other.
                    float part4[4] = {0, 0, 0, 0};
                    for (int j = 0; j < kHalfTaps; j += 4)
                        for (int u = 0; u < 4; ++u)
                            part4[u] +=
                                kHalfBand[j + u] * (x[-(j + u) * ch + q] + x[(1 + j + u) * ch + q]);
                    v = (part4[0] + part4[1]) + (part4[2] + part4[3]);
                } else {
                    const float t = static_cast<float>(c.frac) * toT;
                    v = cubic(x[q - ch], x[q], x[q + ch], x[q + 2 * ch], t);
                }
                out[q] = v;
            }
            c.frac += part;
            c.at += whole;
            if (c.frac >= s.den) {
                c.frac -= s.den;
                ++c.at;
            }
        }
        n -= m;
    }
}

template <int kBytes, int kChannels>
void interpolateAs(const PcmBuffer& b, bool loops, const Step& s, const Cursor& c, float* out,
                   std::size_t n) {
    interpolate(Reader<kBytes, kChannels>(b.data, static_cast<std::ptrdiff_t>(b.frames), loops), s,
                c, out, n);
}

void interpolateAny(const PcmBuffer& b, BlockCache* cache, bool loops, const Step& s,
                    const Cursor& c, float* out, std::size_t n) {
    if (b.packed && cache) {
        if (b.channels == 1)
            interpolate(PackedReader<1>(b.packed, cache, loops), s, c, out, n);
        else
            interpolate(PackedReader<2>(b.packed, cache, loops), s, c, out, n);
    } else if (b.bits == 8)
        b.channels == 1 ? interpolateAs<1, 1>(b, loops, s, c, out, n)
                        : interpolateAs<1, 2>(b, loops, s, c, out, n);
    else
        b.channels == 1 ? interpolateAs<2, 1>(b, loops, s, c, out, n)
                        : interpolateAs<2, 2>(b, loops, s, c, out, n);
}

// Reads up to n output frames of buffer b from cursor c into out (when not
// null) and moves c on; a looped buffer goes round, one played once stops at
// its end. Returns the frames read.
std::size_t pull(const PcmBuffer& b, BlockCache* cache, const Step& s, Cursor& c, bool loops,
                 float* out, std::size_t n) {
    std::size_t made = 0;
    while (made < n) {
        if (c.at >= b.frames) {
            if (!loops) break;
            c.at %= b.frames;
        }
        const std::size_t run = std::min(n - made, framesToEnd(b.frames, s, c));
        if (out)
            interpolateAny(b, cache, loops, s, c, out + made * static_cast<std::size_t>(b.channels),
                           run);
        advance(s, c, run);
        made += run;
    }
    if (loops && c.at >= b.frames) c.at %= b.frames;
    return made;
}

// What pull() does to the cursor when nothing is read, at once: a looped
// buffer goes round as often as the time takes it, one played once stops at
// its end. Returns the frames passed.
std::size_t skip(const PcmBuffer& b, const Step& s, Cursor& c, bool loops, std::size_t n) {
    if (b.frames == 0 || n == 0) return 0;
    if (loops) {
        const std::uint64_t round = static_cast<std::uint64_t>(b.frames) * s.den;
        const std::uint64_t at = (c.at % b.frames) * s.den + c.frac;
        const std::uint64_t moved = (at + (n % round) * s.num % round) % round;
        c.at = static_cast<std::size_t>(moved / s.den);
        c.frac = moved % s.den;
        return n;
    }
    if (c.at >= b.frames) return 0;
    const std::size_t run = std::min(n, framesToEnd(b.frames, s, c));
    advance(s, c, run);
    return run;
}

// The nearest whole number (ties to even) of a value well inside 16-bit
// range, without a branch: added to 1.5 * 2^23, a float keeps no fraction.
std::int32_t rounded(float v) {
    return std::bit_cast<std::int32_t>(v + 12582912.0f) - 0x4B400000;
}

// Adds n frames of a voice (its own channels in `in`; frame i times gain
// g + i * dg) into the mix: a mono sound on every channel, a stereo one left
// and right (its right on any further channel), and both halves together on
// a mono output.
void addFrames(std::int32_t* acc, int outCh, const float* in, int inCh, std::size_t n, float g,
               float dg) {
    const auto oc = static_cast<std::size_t>(outCh);
    if (inCh == 1 && outCh == 2) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t v = rounded(in[i] * (g + static_cast<float>(i) * dg));
            acc[2 * i] += v;
            acc[2 * i + 1] += v;
        }
    } else if (inCh == 1) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t v = rounded(in[i] * (g + static_cast<float>(i) * dg));
            for (std::size_t c = 0; c < oc; ++c) acc[i * oc + c] += v;
        }
    } else if (outCh == 1) {
        for (std::size_t i = 0; i < n; ++i)
            acc[i] +=
                rounded((in[2 * i] + in[2 * i + 1]) * 0.5f * (g + static_cast<float>(i) * dg));
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const float gi = g + static_cast<float>(i) * dg;
            acc[i * oc] += rounded(in[2 * i] * gi);
            const std::int32_t right = rounded(in[2 * i + 1] * gi);
            for (std::size_t c = 1; c < oc; ++c) acc[i * oc + c] += right;
        }
    }
}

} // namespace

PcmBuffer BufferOf(const TDGCSoundLib& lib, std::size_t n) {
    const std::span<const std::uint8_t> wav = lib.sound(n).wav;
    const WavFormat f = ParseWav(wav.data(), wav.size());
    PcmBuffer b;
    b.frames = f.frames();
    b.rate = f.rate;
    b.channels = f.channels;
    b.bits = f.bits;
    b.data = wav.data() + f.dataOffset;
    b.keep = lib.bytes();
    return b;
}

PcmBuffer BooksOf(const TDGCSoundLib& lib, std::size_t n) {
    PcmBuffer b = BufferOf(lib, n);
    b.data = nullptr;
    b.keep.reset();
    return b;
}

PcmBuffer OwnBufferOf(const TDGCSoundLib& lib, std::size_t n) {
    PcmBuffer b = BufferOf(lib, n);
    if (b.bits == 16) {
        auto packed = std::make_shared<const PackedPcm>(
            PackedPcm::pack(b.data, b.frames, std::clamp(b.channels, 1, kMaxSourceChannels)));
        b.packed = packed.get();
        b.data = nullptr;
        b.keep = std::move(packed);
    } else {
        auto own = std::make_shared<const std::vector<std::uint8_t>>(
            b.data, b.data + b.frames * static_cast<std::size_t>(b.channels));
        b.data = own->data();
        b.keep = std::move(own);
    }
    return b;
}

BufferBank::BufferBank(int channels, int rate)
    : channels_(std::clamp(channels, 1, kMaxChannels)), rate_(std::max(rate, 0)) {}

std::vector<PcmBuffer> BufferBank::replace(std::vector<PcmBuffer> buffers) {
    buffers_.swap(buffers);
    voices_.assign(buffers_.size(), Voice{});
    caches_.clear();
    caches_.resize(buffers_.size());
    for (std::size_t n = 0; n < buffers_.size(); ++n) {
        PcmBuffer& b = buffers_[n];
        b.channels = std::clamp(b.channels, 1, kMaxSourceChannels);
        if (b.bits != 8) b.bits = 16;
        if (b.packed) {
            b.channels = b.packed->channels();
            b.frames = b.packed->frames();
            caches_[n] = std::make_unique<BlockCache>();
        }
        if (rate_ > 0 && b.rate > 0 && b.rate != rate_) {
            const auto g = static_cast<std::uint64_t>(std::gcd(b.rate, rate_));
            voices_[n].step = {static_cast<std::uint64_t>(b.rate) / g,
                               static_cast<std::uint64_t>(rate_) / g};
        }
    }
    return buffers;
}

void BufferBank::cut(Voice& v) {
    if (!v.playing) return;
    v.tail = v.pos;
    v.tailLeft = kRampFrames;
    v.tailLoops = v.looping;
}

void BufferBank::play(std::size_t n) {
    if (n >= buffers_.size() || buffers_[n].frames == 0) return;
    Voice& v = voices_[n];
    cut(v);
    v.pos = {};
    v.playing = true;
    v.looping = false;
    v.rampIn = 0;
}

void BufferBank::loop(std::size_t n) {
    if (n >= buffers_.size() || buffers_[n].frames == 0) return;
    Voice& v = voices_[n];
    // Stopping and starting again at the same place joins without a seam, so a
    // buffer that plays just carries on, now looped.
    if (!v.playing) {
        if (v.pos.at >= buffers_[n].frames) v.pos = {}; // played to its end
        v.playing = true;
        v.rampIn = 0;
    }
    v.looping = true;
}

void BufferBank::stop(std::size_t n) {
    if (n >= buffers_.size()) return;
    Voice& v = voices_[n];
    cut(v);
    v.playing = false;
    v.looping = false;
}

BufferState BufferBank::state(std::size_t n) const {
    if (n >= buffers_.size()) return {};
    const Voice& v = voices_[n];
    const Step& s = v.step;
    const std::uint64_t position = (v.pos.at * s.den + v.pos.frac) / s.num;
    const std::uint64_t length = (buffers_[n].frames * s.den + s.num - 1) / s.num;
    return {static_cast<std::size_t>(position), static_cast<std::size_t>(length), v.playing,
            v.looping};
}

void BufferBank::setGain(std::size_t n, float gain) {
    if (n >= gains_.size()) gains_.resize(n + 1, 1.0f);
    gains_[n] = std::clamp(gain, 0.0f, 1.0f);
}

float BufferBank::gain(std::size_t n) const {
    return n < gains_.size() ? gains_[n] : 1.0f;
}

bool BufferBank::audible() const {
    for (std::size_t k = 0; k < buffers_.size(); ++k) {
        const Voice& v = voices_[k];
        if ((v.playing || v.tailLeft > 0) && buffers_[k].samples() && gain(k) > 0.0f) return true;
    }
    return false;
}

// mixVoice() without the mixing.
void BufferBank::pass(Voice& v, const PcmBuffer& b, std::size_t frames) {
    if (v.tailLeft > 0) {
        const std::size_t want = std::min(frames, v.tailLeft);
        const std::size_t got = skip(b, v.step, v.tail, v.tailLoops, want);
        v.tailLeft = got < want ? 0 : v.tailLeft - want;
    }
    if (!v.playing) return;
    const std::size_t got = skip(b, v.step, v.pos, v.looping, frames);
    v.rampIn = std::min(kRampFrames, v.rampIn + got);
    if (!v.looping && v.pos.at >= b.frames) v.playing = false;
}

void BufferBank::advance(std::size_t frames) {
    if (frames == 0) return;
    for (std::size_t k = 0; k < buffers_.size(); ++k) pass(voices_[k], buffers_[k], frames);
}

void BufferBank::mixVoice(Voice& v, const PcmBuffer& b, BlockCache* cache, std::int32_t* acc,
                          float* scratch, std::size_t frames, float gain) {
    // A sound turned down to nothing keeps its time, unheard.
    const bool audible = acc && b.samples() && gain > 0.0f;
    float* in = audible ? scratch : nullptr;
    const int inCh = b.channels;
    const std::size_t ch = static_cast<std::size_t>(channels_);
    constexpr float kRampStep = 1.0f / (kRampFrames + 1);

    // The fading tail of a cut sound.
    if (v.tailLeft > 0) {
        const std::size_t want = std::min(frames, v.tailLeft);
        const std::size_t got = pull(b, cache, v.step, v.tail, v.tailLoops, in, want);
        if (in)
            addFrames(acc, channels_, in, inCh, got,
                      static_cast<float>(v.tailLeft) * kRampStep * gain, -kRampStep * gain);
        v.tailLeft = got < want ? 0 : v.tailLeft - want;
    }

    if (!v.playing) return;
    const std::size_t got = pull(b, cache, v.step, v.pos, v.looping, in, frames);
    if (in) {
        // The fade-in, then the sound as it is.
        const std::size_t ramp = std::min(got, kRampFrames - v.rampIn);
        addFrames(acc, channels_, in, inCh, ramp,
                  static_cast<float>(v.rampIn + 1) * kRampStep * gain, kRampStep * gain);
        addFrames(acc + ramp * ch, channels_, in + ramp * static_cast<std::size_t>(inCh), inCh,
                  got - ramp, gain, 0.0f);
    }
    v.rampIn = std::min(kRampFrames, v.rampIn + got);
    if (!v.looping && v.pos.at >= b.frames) v.playing = false; // played to its end; it stands there
}

void BufferBank::render(std::int16_t* out, std::size_t frames) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    std::int32_t acc[kBlockFrames * kMaxChannels];
    float scratch[kBlockFrames * kMaxSourceChannels];
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlockFrames);
        if (out) std::fill(acc, acc + n * ch, 0);
        for (std::size_t k = 0; k < buffers_.size(); ++k)
            mixVoice(voices_[k], buffers_[k], caches_[k].get(), out ? acc : nullptr, scratch, n,
                     gain(k));
        if (out) {
            constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
            constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
            for (std::size_t s = 0; s < n * ch; ++s)
                out[s] = static_cast<std::int16_t>(std::min(std::max(acc[s], lo), hi));
            out += n * ch;
        }
        frames -= n;
    }
}

} // namespace tottle
