#pragma once
#include "Sounds.h"

#include <cstdint>
#include <vector>

namespace sfx {

// A 16-bit mono PCM WAV file of s at `rate` samples a second (clamped to full
// scale, rounded).
std::vector<std::uint8_t> WavFile(const Signal& s, int rate);
// The same of samples already in 16 bits.
std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples, int rate);

// The sound library "sndfx.sdl": header, then each sound's name and WAV file.
std::vector<std::uint8_t> LibraryFile(const std::vector<Sound>& sounds);

} // namespace sfx
