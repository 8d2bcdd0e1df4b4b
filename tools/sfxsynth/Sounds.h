#pragma once
#include "Dsp.h"

#include <string>
#include <vector>

namespace sfx {

struct Sound {
    std::string name; // at most 15 characters
    Signal samples;   // finished: loud to its target, peaks under the ceiling
    int rate = kRate; // samples a second, as written into the library
};

// The game's sounds, in the order the game numbers them (tottle::Sound,
// src/toolkit/SoundNumbers.h): the n-th is sound number n.
std::vector<Sound> MakeAllSounds();
// The tune finished at kRate, before it is kept at half the rate: for
// measuring what the half rate loses.
Sound FullRateTune();

// The effects, raw (before finishing).
Signal EnemyThrow();
Signal Splash();
Signal Pop();
Signal SadFall();
Signal PlayerThrow();
Signal BalloonsPickup();
Signal EnergyPickup();
Signal MoneyPickup();
Signal Fanfare();
// The tune, raw; its length is one whole loop.
Signal Music();

} // namespace sfx
