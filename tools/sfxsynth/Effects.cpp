// The nine short effects and how each of the game's sounds is made. Each
// effect starts and ends in silence; finishing (in Sounds.cpp) evens out
// their loudness.
#include "Sounds.h"

#include <algorithm>
#include <iterator>

namespace sfx {

namespace {

// A whoosh: noise through a band-pass whose centre sweeps up and back down as
// the balloon flies past, loudest at the top of the sweep.
Signal whoosh(double dur, double fLow, double fHigh, double peakAt, double q, double air,
              std::uint32_t seed) {
    Noise noise(seed);
    Svf band, hiss;
    Signal s(frames(dur));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double u = seconds(i) / dur;
        const double shape = u < peakAt ? rise(u, peakAt) : 1.0 - rise(u - peakAt, 1.0 - peakAt);
        const double fc = fLow * std::pow(fHigh / fLow, shape);
        const double x = noise.white();
        const double body = band.tick(x, fc, q).band;
        const double top = hiss.tick(x, 2.5 * fc, 0.7).high;
        s[i] = std::pow(shape, 1.5) * (body + air * top);
    }
    return s;
}

struct Partial {
    double ratio, gain, tauScale;
};

// A struck tone: partials that die away, the higher ones sooner.
Signal strike(double hz, double dur, double tau, std::initializer_list<Partial> partials) {
    Signal s(frames(dur));
    for (const Partial& p : partials) {
        Phase ph;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = seconds(i);
            s[i] += p.gain * sine(ph.next(hz * p.ratio)) * expDecay(t, tau * p.tauScale);
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        s[i] *= rise(t, 0.003) * (1.0 - rise(t - (dur - 0.03), 0.03));
    }
    return s;
}

// A bubble: a short sine whose pitch rises as it closes.
Signal bubble(double hz, double len, double climb) {
    Signal s(frames(len));
    Phase ph;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const double env =
            rise(t, 0.003) * expDecay(t, len / 3.0) * (1.0 - rise(t - 0.8 * len, 0.2 * len));
        s[i] = env * sine(ph.next(hz * (1.0 + climb * t / len)));
    }
    return s;
}

// 0: an enemy throws: a soft, low whoosh.
Signal EnemyThrow() {
    return whoosh(0.42, 300.0, 1100.0, 0.58, 1.3, 0.0, 0x51a0u);
}

// 4: the player throws: quicker and brighter, with some hiss on top.
Signal PlayerThrow() {
    return whoosh(0.32, 800.0, 3400.0, 0.42, 1.8, 0.5, 0x7e11u);
}

// 1: an enemy's balloon bursts on the player: a wet slap of falling noise, a
// dull thump and droplets.
Signal Splash() {
    Signal s(frames(0.65));
    Noise noise(0x5b1a5u);
    Svf wash;
    Phase thump;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const double fc = 300.0 + 4200.0 * std::exp(-t / 0.09);
        const double water = wash.tick(noise.white(), fc, 0.8).low;
        const double hit = sine(thump.next(55.0 + 90.0 * std::exp(-t / 0.04)));
        s[i] = rise(t, 0.003) * (0.9 * water * expDecay(t, 0.14) + 0.5 * hit * expDecay(t, 0.05));
    }
    Noise pick(0xd40bu);
    for (int k = 0; k < 14; ++k) {
        const double at = pick.between(0.02, 0.45);
        const double hz = pick.between(700.0, 1900.0);
        const double len = pick.between(0.025, 0.05);
        const double gain = pick.between(0.15, 0.35) * (1.0 - at / 0.6);
        addAt(s, bubble(hz, len, 1.2), frames(at), gain);
    }
    return s;
}

// 2: the player's balloon bursts on an enemy: a sharp crack, the boom of the
// air inside, a puff.
Signal Pop() {
    Signal s(frames(0.25));
    Noise noise(0x9099u);
    Svf crack, puff;
    Phase boom;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const double x = noise.white();
        const double c = crack.tick(x, 1800.0, 0.7).high * rise(t, 0.0005) * expDecay(t, 0.007);
        const double b = sine(boom.next(90.0 + 160.0 * std::exp(-t / 0.02))) * rise(t, 0.001) *
                         expDecay(t, 0.045);
        const double p = puff.tick(x, 900.0, 1.0).band * rise(t, 0.002) * expDecay(t, 0.06);
        s[i] = c + 0.7 * b + 0.35 * p;
    }
    return s;
}

// 3: the last energy is gone, or a bottle of flowers is picked up: four soft
// notes falling down a minor chord, the last one drooping.
Signal SadFall() {
    struct Note {
        double midi, at, off;
    };
    const Note notes[] = {{79, 0.00, 0.20}, {76, 0.17, 0.20}, {72, 0.34, 0.22}, {69, 0.53, 0.72}};
    Signal s(frames(1.35));
    for (const Note& n : notes) {
        const bool last = n.midi == 69;
        Signal v(frames(n.off + 0.1));
        Phase ph;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = seconds(i);
            double pitch = n.midi;
            if (last)
                pitch +=
                    -0.8 * rise(t - 0.15, 0.5) + 0.12 * std::sin(2 * kPi * 5.0 * t) * rise(t, 0.3);
            const double p = ph.next(midiHz(pitch));
            const double tone = sine(p) + 0.3 * sine(2 * p) + 0.08 * sine(3 * p);
            v[i] = tone * gate(t, 0.012, n.off, 0.09) * expDecay(t, last ? 0.45 : 0.35);
        }
        addAt(s, v, frames(n.at));
    }
    return s;
}

// 5: balloons picked up: a run of rising bubbles and a little chime.
Signal BalloonsPickup() {
    Signal s(frames(0.75));
    const double run[] = {72, 74, 76, 79, 81, 84};
    for (int k = 0; k < 6; ++k) addAt(s, bubble(midiHz(run[k]), 0.06, 0.6), frames(0.045 * k), 0.6);
    addAt(s, strike(midiHz(88), 0.44, 0.18, {{1, 1, 1}, {2, 0.25, 0.6}, {3, 0.1, 0.4}}),
          frames(0.29), 0.5);
    addAt(s, strike(midiHz(91), 0.38, 0.2, {{1, 1, 1}, {2, 0.2, 0.6}}), frames(0.36), 0.3);
    return s;
}

// 6: an energy bottle: three glugs, each a little higher, and a bright chime.
Signal EnergyPickup() {
    Signal s(frames(0.95));
    for (int k = 0; k < 3; ++k) {
        const double f0 = 170.0 * std::pow(1.15, k);
        Signal g(frames(0.09));
        Phase ph;
        for (std::size_t i = 0; i < g.size(); ++i) {
            const double t = seconds(i);
            const double p = ph.next(f0 * (1.0 + 1.3 * rise(t, 0.06)));
            g[i] = (sine(p) + 0.35 * sine(2 * p)) * rise(t, 0.004) * expDecay(t, 0.035) *
                   (1.0 - rise(t - 0.07, 0.02));
        }
        addAt(s, g, frames(0.12 * k), 0.8);
    }
    const std::initializer_list<Partial> bell = {{1, 1, 1}, {2.76, 0.15, 0.5}, {5.4, 0.05, 0.3}};
    addAt(s, strike(midiHz(84), 0.58, 0.25, bell), frames(0.37), 0.5);
    addAt(s, strike(midiHz(91), 0.5, 0.22, bell), frames(0.43), 0.3);
    return s;
}

// 7: banknotes: a two-note coin call over a jingle of small metal hits.
Signal MoneyPickup() {
    Signal s(frames(0.7));
    Phase ph;
    OnePoleLow soft;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds(i);
        const bool first = t < 0.06;
        const double hz = midiHz(first ? 88 : 93);
        const double env =
            first ? gate(t, 0.002, 0.055, 0.005) : rise(t - 0.06, 0.003) * expDecay(t - 0.06, 0.18);
        s[i] = 0.5 * soft.tick(pulse(ph.next(hz), hz, 0.5), 6000.0) * env;
    }
    const double metal[] = {2450, 3170, 4230, 5560};
    for (int k = 0; k < 3; ++k) {
        Signal hit(frames(0.3));
        for (int m = 0; m < 4; ++m) {
            Phase p;
            const double hz = metal[m] * (1.0 + 0.03 * k);
            for (std::size_t i = 0; i < hit.size(); ++i) {
                const double t = seconds(i);
                hit[i] += (0.3 - 0.05 * m) * sine(p.next(hz)) * expDecay(t, 0.09 - 0.013 * m);
            }
        }
        for (std::size_t i = 0; i < hit.size(); ++i)
            hit[i] *= rise(seconds(i), 0.001) * (1.0 - rise(seconds(i) - 0.27, 0.03));
        addAt(s, hit, frames(0.08 * k + 0.01 * k * k), 0.35 - 0.08 * k);
    }
    return s;
}

// 8: a game starts or a level is done: a brassy run up a major chord to a held
// top note over the full chord.
Signal Fanfare() {
    struct Note {
        double midi, at, len, gain;
    };
    const Note notes[] = {{72, 0.00, 0.10, 0.8}, {76, 0.10, 0.10, 0.8},  {79, 0.20, 0.10, 0.8},
                          {84, 0.30, 0.75, 1.0}, {76, 0.30, 0.75, 0.35}, {79, 0.30, 0.75, 0.35},
                          {60, 0.30, 0.75, 0.45}};
    Signal s(frames(1.2));
    for (const Note& n : notes) {
        const bool held = n.len > 0.5;
        Signal v(frames(n.len + 0.08));
        Phase ph;
        Svf tone;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = seconds(i);
            double pitch = n.midi;
            if (held) pitch += 0.12 * std::sin(2 * kPi * 5.5 * t) * rise(t - 0.2, 0.2);
            const double hz = midiHz(pitch);
            const double bright = 0.35 + expDecay(t, 0.08);
            const double x = saw(ph.next(hz), hz);
            v[i] = tone.tick(x, hz * (1.5 + 5.0 * bright), 0.9).low * gate(t, 0.012, n.len, 0.06);
        }
        addAt(s, v, frames(n.at), n.gain);
    }
    return s;
}

} // namespace

// The sounds in the game's order: the n-th makes sound number n.
constexpr Recipe Recipes[] = {
    {tottle::Sound::EnemyThrows, "enemythrow", EnemyThrow, false},
    {tottle::Sound::PlayerHit, "splash", Splash, false},
    {tottle::Sound::EnemyHit, "pop", Pop, false},
    {tottle::Sound::SadFall, "sadfall", SadFall, false},
    {tottle::Sound::PlayerThrows, "throw", PlayerThrow, false},
    {tottle::Sound::BalloonsPickedUp, "balloons", BalloonsPickup, false},
    {tottle::Sound::EnergyPickedUp, "energy", EnergyPickup, false},
    {tottle::Sound::BanknotesPickedUp, "money", MoneyPickup, false},
    {tottle::Sound::Fanfare, "fanfare", Fanfare, false},
    {tottle::Sound::Music, "music", Music, true},
};

constexpr bool inGameOrder() {
    for (std::size_t n = 0; n < std::size(Recipes); ++n)
        if (tottle::soundNumber(Recipes[n].sound) != static_cast<int>(n)) return false;
    return true;
}
static_assert(std::size(Recipes) == static_cast<std::size_t>(tottle::SoundCount),
              "one recipe for each of the game's sounds");
static_assert(inGameOrder(), "recipe n makes the game's sound number n");

std::span<const Recipe> recipes() {
    return Recipes;
}

} // namespace sfx
