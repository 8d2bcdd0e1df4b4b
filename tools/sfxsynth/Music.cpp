// The tune: sixteen bars in C major at about 131 beats a minute, melody on a
// toy piano over an oom-pah bass and chords, with a light kick, tap and hat.
// It is rendered into a ring one loop long: a note that rings past the end
// comes in again at the start, so the loop joins as if it just went on.
#include "Sounds.h"

namespace sfx {

namespace {

constexpr std::size_t kEighth = 10080; // frames; a beat is 20160, 0.457 s
constexpr std::size_t kBar = 8 * kEighth;
constexpr int kBars = 16;

struct Step {
    int midi;
    int eighths;
};

// Four phrases of four bars: A, A', a middle part on F, and A'' that ends on G
// to lead back into the start.
const std::vector<std::vector<Step>> kMelody = {
    {{76, 2}, {79, 2}, {79, 1}, {81, 1}, {79, 2}},
    {{76, 2}, {72, 2}, {74, 4}},
    {{76, 1}, {77, 1}, {79, 2}, {84, 2}, {81, 2}},
    {{79, 3}, {77, 1}, {76, 2}, {74, 2}},
    {{76, 2}, {79, 2}, {79, 1}, {81, 1}, {79, 2}},
    {{76, 2}, {72, 2}, {74, 2}, {76, 2}},
    {{77, 1}, {76, 1}, {74, 2}, {79, 2}, {71, 2}},
    {{72, 2}, {67, 2}, {72, 4}},
    {{81, 2}, {81, 1}, {79, 1}, {77, 2}, {81, 2}},
    {{79, 2}, {79, 1}, {77, 1}, {76, 2}, {79, 2}},
    {{77, 1}, {76, 1}, {77, 1}, {79, 1}, {81, 2}, {77, 2}},
    {{76, 2}, {74, 2}, {79, 4}},
    {{76, 2}, {79, 2}, {79, 1}, {81, 1}, {79, 2}},
    {{84, 2}, {81, 2}, {79, 2}, {76, 2}},
    {{77, 2}, {76, 2}, {74, 2}, {71, 2}},
    {{72, 2}, {76, 1}, {74, 1}, {72, 2}, {67, 2}},
};

// The chord of each half bar.
enum Chord { C, F, G };
const Chord kChords[kBars][2] = {{C, C}, {C, G}, {C, F}, {C, G}, {C, C}, {C, G}, {F, G}, {C, C},
                                 {F, F}, {C, C}, {F, F}, {C, G}, {C, C}, {F, C}, {F, G}, {C, G}};

int bassRoot(Chord c) {
    return c == C ? 48 : c == F ? 41 : 43;
}

std::vector<int> chordTones(Chord c) {
    switch (c) {
    case C: return {60, 64, 67};
    case F: return {60, 65, 69};
    case G: return {59, 62, 67};
    }
    return {};
}

double length(std::size_t n) {
    return seconds(n);
}

// A toy piano: a few harmonics, the upper ones fading first.
Signal pianoNote(int midi, double dur) {
    const double hz = midiHz(midi);
    const double off = dur - 0.05;
    Signal s(frames(off + 0.04));
    const double harmonics[][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4, 0.05}};
    for (const auto& h : harmonics) {
        Phase ph;
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] +=
                h[1] * sine(ph.next(hz * h[0])) * (0.3 + 0.7 * expDecay(seconds(i), 0.5 / h[0]));
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= gate(seconds(i), 0.004, off, 0.04);
    return s;
}

Signal bassNote(int midi, double dur) {
    const double hz = midiHz(midi);
    const double off = 0.85 * dur;
    Signal s(frames(off + 0.03));
    Phase ph;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const double p = ph.next(hz);
        s[i] = (triangle(p) + 0.5 * sine(p)) * (0.5 + 0.5 * expDecay(t, 0.15)) *
               gate(t, 0.006, off, 0.03);
    }
    return s;
}

Signal pah(Chord c) {
    Signal s(frames(0.2));
    for (int m : chordTones(c)) {
        Phase ph;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = seconds(i);
            const double p = ph.next(midiHz(m));
            s[i] += (sine(p) + 0.2 * sine(2 * p)) * rise(t, 0.005) * expDecay(t, 0.07) *
                    (1.0 - rise(t - 0.16, 0.03));
        }
    }
    return s;
}

Signal kick() {
    Signal s(frames(0.3));
    Phase ph;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        s[i] = sine(ph.next(48.0 + 70.0 * std::exp(-t / 0.03))) * rise(t, 0.002) *
               expDecay(t, 0.08) * (1.0 - rise(t - 0.25, 0.05));
    }
    return s;
}

Signal hat(Noise& noise) {
    Signal s(frames(0.07));
    Svf f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        s[i] = f.tick(noise.white(), 7000.0, 0.8).high * rise(t, 0.001) * expDecay(t, 0.012) *
               (1.0 - rise(t - 0.06, 0.01));
    }
    return s;
}

Signal tap(Noise& noise) {
    Signal s(frames(0.2));
    Svf f;
    Phase ph;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const double snap = f.tick(noise.white(), 2200.0, 0.9).band * expDecay(t, 0.04);
        const double body = 0.4 * sine(ph.next(190.0)) * expDecay(t, 0.03);
        s[i] = (snap + body) * rise(t, 0.001) * (1.0 - rise(t - 0.17, 0.03));
    }
    return s;
}

} // namespace

Signal Music() {
    Signal s(kBars * kBar);
    const bool ring = true;

    for (int bar = 0; bar < kBars; ++bar) {
        std::size_t at = bar * kBar;
        for (const Step& st : kMelody[bar]) {
            addAt(s, pianoNote(st.midi, length(st.eighths * kEighth)), at, 0.55, ring);
            at += st.eighths * kEighth;
        }
    }

    Chord last = G; // the end leads back into the start
    for (int bar = 0; bar < kBars; ++bar) {
        for (int half = 0; half < 2; ++half) {
            const Chord c = kChords[bar][half];
            const std::size_t at = bar * kBar + half * 4 * kEighth;
            // oom on the root, or the fifth when the chord carries on; pah on the off-beat
            int bass = bassRoot(c);
            if (c == last) bass = bass + 7 <= 50 ? bass + 7 : bass - 5;
            last = c;
            addAt(s, bassNote(bass, length(2 * kEighth)), at, 0.45, ring);
            addAt(s, pah(c), at + 2 * kEighth, 0.10, ring);
        }
    }

    Noise noise(0x7077e1u);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const std::size_t at = bar * kBar + e * kEighth;
            if (e == 0 || e == 4) addAt(s, kick(), at, 0.45, ring);
            const bool fill = bar == kBars - 1 && e == 7;
            if (e == 2 || e == 6 || fill) addAt(s, tap(noise), at, fill ? 0.1 : 0.16, ring);
            addAt(s, hat(noise), at, e % 2 ? 0.10 : 0.07, ring);
        }
    }
    return s;
}

} // namespace sfx
