#include "Sounds.h"

namespace sfx {

namespace {
// Effects sit at one loudness; the tune plays under them, a little quieter.
constexpr Loudness kEffect{-17.0, -1.0};
constexpr Loudness kTune{-21.0, -3.0};

Sound effect(const char* name, Signal s) {
    finishEffect(s, kEffect);
    return {name, std::move(s)};
}
} // namespace

std::vector<Sound> MakeAllSounds() {
    std::vector<Sound> all;
    all.push_back(effect("enemythrow", EnemyThrow()));
    all.push_back(effect("splash", Splash()));
    all.push_back(effect("pop", Pop()));
    all.push_back(effect("sadfall", SadFall()));
    all.push_back(effect("throw", PlayerThrow()));
    all.push_back(effect("balloons", BalloonsPickup()));
    all.push_back(effect("energy", EnergyPickup()));
    all.push_back(effect("money", MoneyPickup()));
    all.push_back(effect("fanfare", Fanfare()));
    // The tune is made at the effects' rate and kept at half of it: it has
    // next to nothing above 10 kHz, and the player resamples it while mixing.
    all.push_back({"music", halfRateLoop(FullRateTune().samples), kRate / 2});
    return all;
}

Sound FullRateTune() {
    Signal tune = Music();
    finishLoop(tune, kTune);
    return {"music", std::move(tune), kRate};
}

} // namespace sfx
