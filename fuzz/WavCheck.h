/*
 * Checks a parsed WAV format against the raw bytes it came from, stopping the run at the first
 * mismatch. The order matters: the early size and offset checks keep the later reads and
 * subtractions in range.
 */
#pragma once
// The limits every WAV file the game accepts keeps (src/sound/Wav.h).
#include "FuzzCheck.h"
#include "sound/Wav.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tottle::fuzz {

// Built byte by byte, so neither alignment nor the host's byte order matters.
inline std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void checkAcceptedWav(const std::uint8_t* bytes, std::size_t size, const WavFormat& f) {
    FUZZ_CHECK(size >= 44);
    // Widened to 64 bits because a size field of 0xFFFFFFFF plus 8 would wrap to 7.
    FUZZ_CHECK(std::uint64_t{le32(bytes + 4)} + 8 == size);
    FUZZ_CHECK(f.channels == 1 || f.channels == 2);
    FUZZ_CHECK(f.bits == 8 || f.bits == 16);
    FUZZ_CHECK(f.rate >= 8000 && f.rate <= 96000);
    FUZZ_CHECK(f.frameBytes() == f.channels * (f.bits / 8));
    // The samples lie inside the file, after a chunk header, in whole frames.
    FUZZ_CHECK(f.dataOffset >= 20 && f.dataOffset <= size);
    FUZZ_CHECK(f.dataBytes > 0 && f.dataBytes <= size - f.dataOffset);
    FUZZ_CHECK(std::memcmp(bytes + f.dataOffset - 8, "data", 4) == 0);
    FUZZ_CHECK(le32(bytes + f.dataOffset - 4) == f.dataBytes);
    FUZZ_CHECK(f.dataBytes % static_cast<std::size_t>(f.frameBytes()) == 0);
    FUZZ_CHECK(f.frames() * static_cast<std::size_t>(f.frameBytes()) == f.dataBytes);
    // At most 300 seconds: 2,400,000 frames at 8000 Hz.
    FUZZ_CHECK(f.frames() <= std::size_t{300} * static_cast<std::size_t>(f.rate));
}

} // namespace tottle::fuzz
