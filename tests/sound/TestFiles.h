#pragma once
// Sound libraries and WAV files built byte by byte for the tests, so that the
// reader is checked against the layout itself and not against the synthesiser.
#include "TempFolder.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tottle::test {

using Bytes = std::vector<std::uint8_t>;

struct WavShape {
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    std::size_t frames = 1000;
    int formatTag = 1;
};

// A WAV file whose 16-bit samples count up 1, 2, 3... so a sample tells its position.
Bytes MakeWav(const WavShape& shape);

struct Entry {
    std::string name;
    Bytes wav;
};
Bytes MakeLibrary(const std::vector<Entry>& entries);
// Ten (or `count`) sounds "s0", "s1"... of 1000, 2000... frames, mono, 16 bits.
std::vector<Entry> StandardEntries(std::size_t count = 10);

// Where a field of the library starts: the name of sound n, its WAV length, its WAV.
std::size_t NameOffset(const Bytes& lib, std::size_t n);
inline std::size_t LengthOffset(const Bytes& lib, std::size_t n) {
    return NameOffset(lib, n) + 16;
}
inline std::size_t WavOffset(const Bytes& lib, std::size_t n) {
    return NameOffset(lib, n) + 20;
}

std::uint32_t Get32(const Bytes& b, std::size_t at);
// Appends v as two bytes, little-endian.
void Put16(Bytes& b, std::uint32_t v);
void Set16(Bytes& b, std::size_t at, std::uint32_t v);
void Set32(Bytes& b, std::size_t at, std::uint32_t v);
// Sets the header's file size to the size of b.
void FixDeclaredSize(Bytes& b);

void WriteFile(const std::filesystem::path& p, const Bytes& b);
Bytes ReadFile(const std::filesystem::path& p);

} // namespace tottle::test
