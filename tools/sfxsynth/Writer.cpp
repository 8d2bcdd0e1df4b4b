// Writes the sound library in the layout docs/sound-library.md describes.
#include "Writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sfx {

namespace {

// Low byte first, the order WAV needs on any host; bits above the low 16 are dropped, which put32
// relies on for its upper half.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffffu);
    put16(b, v >> 16);
}
// Reads exactly four characters and writes no terminator, so an id must have four, as "fmt " does
// with its trailing space.
void putId(std::vector<std::uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}
// Overwrites in place instead of appending: the four bytes from `at` must already be there.
void set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    putId(b, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the data. 100
    // samples give 200 data bytes, 236 here and a 244-byte file.
    put32(b, 36 + dataBytes);
    putId(b, "WAVE");
    putId(b, "fmt ");
    put32(b, 16);
    put16(b, 1);                                    // PCM
    put16(b, 1);                                    // mono
    put32(b, static_cast<std::uint32_t>(rate));     // frames a second
    put32(b, static_cast<std::uint32_t>(rate) * 2); // bytes a second
    put16(b, 2);                                    // bytes a frame
    put16(b, 16);                                   // bits a sample
    putId(b, "data");
    put32(b, dataBytes);
    for (std::int16_t v : samples) put16(b, static_cast<std::uint16_t>(v));
    return b;
}

std::vector<std::uint8_t> WavFile(const Signal& s, int rate) {
    std::vector<std::int16_t> samples;
    samples.reserve(s.size());
    // Clamping comes before the narrowing cast, which would otherwise wrap loud samples. Full
    // scale maps to 32767 and -32767, and 0.5 becomes 16384.
    for (double x : s)
        samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0)));
    return WavFile(samples, rate);
}

std::vector<std::uint8_t> LibraryFile(const std::vector<Sound>& sounds) {
    std::vector<std::uint8_t> b;
    putId(b, "TSFX");
    put16(b, 1); // version
    put16(b, static_cast<std::uint32_t>(sounds.size()));
    put32(b, 0); // the file's size, set at the end
    for (const Sound& s : sounds) {
        // Fifteen at most leaves at least one zero byte in the 16-byte name field.
        if (s.name.empty() || s.name.size() > 15)
            throw std::runtime_error("sound name '" + s.name + "' must have 1 to 15 characters");
        std::string name = s.name;
        name.resize(16, '\0');
        b.insert(b.end(), name.begin(), name.end());
        const std::vector<std::uint8_t> wav = WavFile(s.samples, s.rate);
        put32(b, static_cast<std::uint32_t>(wav.size()));
        b.insert(b.end(), wav.begin(), wav.end());
    }
    // Offset 8 follows the id (4), version (2) and count (2); the total includes this header.
    set32(b, 8, static_cast<std::uint32_t>(b.size()));
    return b;
}

} // namespace sfx
