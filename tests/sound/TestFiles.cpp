/*
 * Builds WAV files and sound libraries in memory, patches their fields and moves bytes to and from
 * disk. MakeLibrary lines up entries, such as MakeWav's, behind a 12-byte header, and NameOffset
 * finds them again by walking the stored lengths. Multi-byte numbers are little-endian throughout;
 * reading or overwriting one outside the buffer throws.
 */
#include "TestFiles.h"

#include <fstream>
#include <stdexcept>

namespace tottle::test {

namespace {
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}
} // namespace

Bytes MakeWav(const WavShape& s) {
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(s.channels * s.bits / 8);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.frames) * frameBytes;
    Bytes b;
    putId(b, "RIFF");
    // Counts what follows this field: 36 header bytes, the samples and any pad byte. Three mono
    // 8-bit frames give 36 + 3 + 1 = 40, in a file of 48 bytes.
    put32(b, 36 + dataBytes + (dataBytes & 1));
    putId(b, "WAVE");
    putId(b, "fmt ");
    put32(b, 16);
    put16(b, static_cast<std::uint32_t>(s.formatTag));
    put16(b, static_cast<std::uint32_t>(s.channels));
    put32(b, static_cast<std::uint32_t>(s.rate));
    put32(b, static_cast<std::uint32_t>(s.rate) * frameBytes);
    put16(b, frameBytes);
    put16(b, static_cast<std::uint32_t>(s.bits));
    putId(b, "data");
    put32(b, dataBytes);
    if (s.bits == 16) {
        // All channels of a frame share one value, the frame's index plus one. The mask keeps
        // samples from going negative: frame 32767 holds 0 and the count starts over.
        for (std::uint32_t i = 0; i < dataBytes / 2; ++i)
            put16(b, (i / static_cast<std::uint32_t>(s.channels) + 1) & 0x7fff);
    } else {
        for (std::uint32_t i = 0; i < dataBytes; ++i)
            b.push_back(static_cast<std::uint8_t>(128 + i % 64));
    }
    if (dataBytes & 1) b.push_back(0);
    return b;
}

Bytes MakeLibrary(const std::vector<Entry>& entries) {
    Bytes b;
    putId(b, "TSFX");
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(entries.size()));
    put32(b, 0);
    for (const Entry& e : entries) {
        std::string name = e.name;
        // A short name is padded with zeros and a long one cut; one of exactly 16 characters has
        // no zero after it.
        name.resize(16, '\0');
        for (char c : name) b.push_back(static_cast<std::uint8_t>(c));
        put32(b, static_cast<std::uint32_t>(e.wav.size()));
        b.insert(b.end(), e.wav.begin(), e.wav.end());
    }
    FixDeclaredSize(b);
    return b;
}

std::vector<Entry> StandardEntries(std::size_t count) {
    std::vector<Entry> e;
    for (std::size_t n = 0; n < count; ++n) {
        WavShape shape;
        shape.frames = 1000 * (n + 1);
        e.push_back({"s" + std::to_string(n), MakeWav(shape)});
    }
    return e;
}

// With StandardEntries, sound 0 has a WAV of 2044 bytes, so sound 1 starts at 12 + 20 + 2044 =
// 2076. Overwriting a length moves the result for later sounds, so take their offsets first.
std::size_t NameOffset(const Bytes& lib, std::size_t n) {
    std::size_t at = 12;
    for (std::size_t k = 0; k < n; ++k) at += 20 + Get32(lib, at + 16);
    return at;
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 |
           std::uint32_t{b.at(at + 2)} << 16 | std::uint32_t{b.at(at + 3)} << 24;
}

void Put16(Bytes& b, std::uint32_t v) {
    put16(b, v);
}

void Set16(Bytes& b, std::size_t at, std::uint32_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    Set16(b, at, v & 0xffff);
    Set16(b, at + 2, v >> 16);
}

void FixDeclaredSize(Bytes& b) {
    Set32(b, 8, static_cast<std::uint32_t>(b.size()));
}

void WriteFile(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // Catches a file that could not be opened too, as the write then fails as well.
    if (!f) throw std::runtime_error("cannot write " + p.string());
}

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

} // namespace tottle::test
