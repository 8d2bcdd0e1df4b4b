/*
 * Steps a 64-bit state by a constant and mixes a copy of it into each number drawn.
 */
#include "Random.h"

namespace tottle {

std::uint64_t SplitMix64::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t SplitMix64::Random(std::uint32_t n) {
    // Scales the upper 32 bits without dividing: 0x80000000 with n = 6 gives 3.
    return static_cast<std::uint32_t>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

} // namespace tottle
