#include "Dsp.h"

#include <algorithm>

namespace sfx {

Svf::Out Svf::tick(double x, double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * fc / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

double OnePoleLow::tick(double x, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * std::min(cutoffHz, 0.45 * kRate) / kRate);
    y_ += a * (x - y_);
    return y_;
}

namespace {
// The polyBLEP correction around a step at phase 0.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double saw(double phase, double hz) {
    return 2.0 * phase - 1.0 - blep(phase, hz / kRate);
}

double pulse(double phase, double hz, double width) {
    const double dt = hz / kRate;
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    const double naive = phase < width ? 1.0 : -1.0;
    return naive + blep(phase, dt) - blep(shifted, dt);
}

void addAt(Signal& dst, const Signal& src, std::size_t at, double gain, bool wrap) {
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += gain * src[i];
    }
}

namespace {

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 80; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// A Kaiser-windowed sinc low-pass, 2 * half + 1 taps at kRate, unit gain at DC:
// the cutoff halfway between the top of the passband and the stopband, the
// window's beta for 90 dB, and half long enough for that transition.
Signal lowPass(double passHz, double stopHz, std::size_t half) {
    constexpr double beta = 8.96;
    const double fc = (passHz + stopHz) / 2 / kRate;
    Signal h(2 * half + 1);
    double sum = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const double n = static_cast<double>(i) - static_cast<double>(half);
        const double r = n / static_cast<double>(half);
        const double window =
            besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / besselI0(beta);
        const double sinc = n == 0 ? 1.0 : std::sin(2 * kPi * fc * n) / (2 * kPi * fc * n);
        h[i] = 2 * fc * sinc * window;
        sum += h[i];
    }
    for (double& x : h) x /= sum;
    return h;
}

} // namespace

Signal halfRateLoop(const Signal& s) {
    static const Signal h = lowPass(10000.0, kRate / 4.0, 124); // 11025 Hz
    const std::size_t n = s.size();
    const std::size_t half = h.size() / 2;
    Signal out(n / 2);
    for (std::size_t k = 0; k < out.size(); ++k) {
        double acc = 0;
        for (std::size_t i = 0; i < h.size(); ++i) acc += h[i] * s[(2 * k + n + i - half) % n];
        out[k] = acc;
    }
    return out;
}

double rms(const Signal& s) {
    double sum = 0;
    for (double x : s) sum += x * x;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

double peak(const Signal& s) {
    double p = 0;
    for (double x : s) p = std::max(p, std::abs(x));
    return p;
}

namespace {

constexpr std::size_t kLimiterHalf = 33; // 1.5 ms each side of a sample

// s padded with `a` samples at each end: the other end's samples for a ring,
// copies of the edge sample otherwise.
Signal padded(const Signal& s, std::size_t a, bool ring) {
    const std::size_t n = s.size();
    Signal p(n + 2 * a);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const std::ptrdiff_t j = std::ptrdiff_t(i) - std::ptrdiff_t(a);
        const std::ptrdiff_t sz = std::ptrdiff_t(n);
        p[i] = s[ring ? std::size_t(((j % sz) + sz) % sz)
                      : std::size_t(std::clamp<std::ptrdiff_t>(j, 0, sz - 1))];
    }
    return p;
}

// Scales s by gain and holds every peak under the ceiling. The gain curve is the
// smallest gain needed within a window, smoothed by a moving average over the
// same width, so it never lets a peak through and never steps.
Signal limited(const Signal& s, double gain, double ceiling, bool ring) {
    const std::size_t n = s.size();
    const std::size_t a = kLimiterHalf;
    const std::size_t w = 2 * a + 1;
    Signal need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = std::abs(s[i] * gain);
        need[i] = x > ceiling ? ceiling / x : 1.0;
    }
    // The least of each window, with a queue of rising minima.
    const Signal np = padded(need, a, ring);
    Signal low(n);
    std::vector<std::size_t> q(np.size());
    std::size_t head = 0, tail = 0;
    for (std::size_t i = 0; i < np.size(); ++i) {
        while (tail > head && np[q[tail - 1]] >= np[i]) --tail;
        q[tail++] = i;
        if (q[head] + w <= i) ++head;
        if (i + 1 >= w) low[i + 1 - w] = np[q[head]];
    }
    const Signal lp = padded(low, a, ring);
    Signal out(n);
    double sum = 0;
    for (std::size_t i = 0; i < w; ++i) sum += lp[i];
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = s[i] * gain * std::min(1.0, sum / double(w));
        if (i + w < lp.size()) sum += lp[i + w] - lp[i];
    }
    return out;
}

void toLoudness(Signal& s, Loudness l, bool ring) {
    const double target = dbGain(l.rmsDb);
    const double ceiling = dbGain(l.ceilingDb);
    if (rms(s) <= 0) return;
    double gain = target / rms(s);
    // The limiter takes a little loudness off the peaks; win it back a few times.
    for (int pass = 0; pass < 4; ++pass) gain *= target / rms(limited(s, gain, ceiling, ring));
    s = limited(s, gain, ceiling, ring);
}

} // namespace

void finishEffect(Signal& s, Loudness l) {
    // A 20 Hz high-pass takes away any offset.
    const double r = 1.0 - 2.0 * kPi * 20.0 / kRate;
    double x1 = 0, y1 = 0;
    for (double& x : s) {
        const double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
    toLoudness(s, l, false);
    const std::size_t in = frames(0.002), out = frames(0.012);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double fromEnd = seconds(s.size() - 1 - i);
        s[i] *= rise(seconds(i), seconds(in)) * rise(fromEnd, seconds(out));
    }
}

void finishLoop(Signal& s, Loudness l) {
    double mean = 0;
    for (double x : s) mean += x;
    mean /= static_cast<double>(s.size());
    for (double& x : s) x -= mean;
    toLoudness(s, l, true);
}

} // namespace sfx
