#include "Sounds.h"
#include "toolkit/SoundNumbers.h"

#include <iterator>

namespace sfx {

namespace {
using GameSound = tottle::Sound;

// Effects sit at one loudness; the tune plays under them, a little quieter.
constexpr Loudness kEffect{-17.0, -1.0};
constexpr Loudness kTune{-21.0, -3.0};

// How each of the game's sounds is made, in the game's order.
struct Recipe {
    GameSound sound;
    const char* name;
    Signal (*make)();
    bool tune; // finished to loop, not as an effect
};

constexpr Recipe recipes[] = {
    {GameSound::EnemyThrows, "enemythrow", EnemyThrow, false},
    {GameSound::PlayerHit, "splash", Splash, false},
    {GameSound::EnemyHit, "pop", Pop, false},
    {GameSound::SadFall, "sadfall", SadFall, false},
    {GameSound::PlayerThrows, "throw", PlayerThrow, false},
    {GameSound::BalloonsPickedUp, "balloons", BalloonsPickup, false},
    {GameSound::EnergyPickedUp, "energy", EnergyPickup, false},
    {GameSound::BanknotesPickedUp, "money", MoneyPickup, false},
    {GameSound::Fanfare, "fanfare", Fanfare, false},
    {GameSound::Music, "music", Music, true},
};

constexpr bool inGameOrder() {
    for (std::size_t n = 0; n < std::size(recipes); ++n)
        if (tottle::soundNumber(recipes[n].sound) != static_cast<int>(n)) return false;
    return true;
}
static_assert(std::size(recipes) == static_cast<std::size_t>(tottle::SoundCount),
              "one recipe for each of the game's sounds");
static_assert(inGameOrder(), "recipe n makes the game's sound number n");
} // namespace

std::vector<Sound> MakeAllSounds() {
    std::vector<Sound> all;
    for (const Recipe& r : recipes) {
        if (r.tune) {
            // The tune is made at the effects' rate and kept at half of it: it
            // has next to nothing above 10 kHz, and the player resamples it
            // while mixing.
            all.push_back({r.name, halfRateLoop(FullRateTune().samples), kRate / 2});
            continue;
        }
        Signal s = r.make();
        finishEffect(s, kEffect);
        all.push_back({r.name, std::move(s)});
    }
    return all;
}

Sound FullRateTune() {
    Signal tune = Music();
    finishLoop(tune, kTune);
    return {"music", std::move(tune), kRate};
}

} // namespace sfx
