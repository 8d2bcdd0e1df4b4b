#include "Sounds.h"

namespace sfx {

namespace {
// Effects sit at one loudness; the tune plays under them, a little quieter.
constexpr Loudness kEffect{-17.0, -1.0};
constexpr Loudness kTune{-21.0, -3.0};
} // namespace

std::vector<Sound> MakeAllSounds() {
    std::vector<Sound> all;
    for (const Recipe& r : recipes()) {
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
