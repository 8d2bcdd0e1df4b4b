#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tottle {

// The format and the sample data of one PCM WAV file held in memory.
struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t dataOffset = 0; // where the samples start, from the start of the file
    std::size_t dataBytes = 0;

    int frameBytes() const { return channels * bits / 8; }
    std::size_t frames() const { return frameBytes() ? dataBytes / frameBytes() : 0; }
};

// A fault in a WAV file; the message says what is wrong, without naming a file.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the RIFF/WAVE header and its chunks: 8- or 16-bit PCM, one or two
// channels, 8000 to 96000 Hz, a data chunk inside the bytes given and at most
// five minutes long. Unknown chunks are skipped. Throws WavError.
WavFormat ParseWav(const std::uint8_t* bytes, std::size_t size);

} // namespace tottle
