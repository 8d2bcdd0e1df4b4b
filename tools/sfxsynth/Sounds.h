#pragma once
#include "Dsp.h"
#include "toolkit/SoundNumbers.h"

#include <span>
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

// How each of the game's sounds is made, in the game's order (Effects.cpp,
// beside the effects): a new sound is its number and its recipe there.
struct Recipe {
    tottle::Sound sound;
    const char* name; // at most 15 characters
    Signal (*make)(); // raw, before finishing
    bool tune;        // finished to loop, not as an effect
};
std::span<const Recipe> recipes();

// The tune, raw; its length is one whole loop.
Signal Music();

} // namespace sfx
