#pragma once
// The small kit of sound-making parts the synthesiser builds the game's sounds
// from. Everything is plain double arithmetic on a seeded noise generator, so
// the same build makes the same bytes every time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100; // the device's own rate, the effects' rate
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

inline std::size_t frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}
inline double seconds(std::size_t i) {
    return static_cast<double>(i) / kRate;
}
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// xorshift32: white noise and the few random choices, from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t bits() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double uniform() { return (bits() >> 8) * (1.0 / 16777216.0); } // [0, 1)
    double white() { return 2.0 * uniform() - 1.0; }                // [-1, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t s_;
};

// A state-variable filter (trapezoidal), stable while its cutoff moves.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out tick(double x, double cutoffHz, double q);

private:
    double ic1_ = 0, ic2_ = 0;
};

class OnePoleLow {
public:
    double tick(double x, double cutoffHz);

private:
    double y_ = 0;
};

// A phase that runs at a given frequency, for oscillators with gliding pitch.
class Phase {
public:
    double next(double hz) {
        const double p = p_;
        p_ += hz / kRate;
        p_ -= std::floor(p_);
        return p;
    }

private:
    double p_ = 0;
};

inline double sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}
inline double triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}
// A band-limited sawtooth and pulse (polyBLEP corrects the steps).
double saw(double phase, double hz);
double pulse(double phase, double hz, double width);

// Envelope pieces, all of time in seconds.
inline double expDecay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}
// 0 to 1 in a raised-cosine over `len` seconds.
inline double rise(double t, double len) {
    if (t <= 0) return 0;
    if (t >= len) return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}
// A note's gate: rises over `attack`, holds until `off`, then falls to zero over `release`.
inline double gate(double t, double attack, double off, double release) {
    return rise(t, attack) * (1.0 - rise(t - off, release));
}

// Adds src into dst from frame `at`; with wrap, what runs past the end comes in at the start.
void addAt(Signal& dst, const Signal& src, std::size_t at, double gain = 1.0, bool wrap = false);

// Finishing: DC removal, a common loudness, a limiter that keeps the peak under the ceiling.
struct Loudness {
    double rmsDb;     // target RMS, dB below full scale
    double ceilingDb; // highest peak allowed
};
// An effect: loud to the target, fades at both ends so it neither starts nor stops with a click.
void finishEffect(Signal& s, Loudness l);
// A loop: the same, but every step treats the signal as a ring so that its end
// runs on into its start without a seam.
void finishLoop(Signal& s, Loudness l);

// A loop at half the rate: every second sample of s after a low-pass that
// keeps 0 to 10 kHz (within 0.01 %) and takes away everything from 11.025 kHz,
// the half rate's Nyquist frequency, up by at least 89 dB, so nothing above it
// folds back. s (of even length) is treated as a ring, so a loop stays a loop.
Signal halfRateLoop(const Signal& s);

double rms(const Signal& s);
double peak(const Signal& s);

} // namespace sfx
