/*
 * Checks a WAV file held in memory and tells its format and where its samples lie, without copying
 * them. ParseWav() walks the chunks from byte 12, passes the fmt chunk to readFmt() and notes the
 * place of the data chunk. The fmt chunk has to come first, because the data length is checked
 * against its frame size. A fault at any step ends the parse with a WavError.
 */
#include "sound/Wav.h"
#include "files/Quote.h"

#include <algorithm>
#include <cstring>

namespace tottle {

namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
constexpr std::size_t kMaxSeconds = 300;

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool is(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// A chunk's four bytes, as a message quotes a file's bytes.
std::string chunkName(const std::uint8_t* p) {
    return excerpt(std::string_view(reinterpret_cast<const char*>(p), 4));
}

void readFmt(const std::uint8_t* p, std::uint32_t size, WavFormat& f) {
    if (size < 16) throw WavError("fmt chunk too short (" + std::to_string(size) + " bytes)");
    const int tag = u16(p);
    f.channels = u16(p + 2);
    // Capped before the cast so that a huge rate cannot turn negative; the capped value still
    // fails the range check below.
    f.rate = static_cast<int>(std::min<std::uint32_t>(u32(p + 4), 1u << 30));
    const std::uint32_t byteRate = u32(p + 8);
    const int blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (tag != 1) throw WavError("not PCM (format tag " + std::to_string(tag) + ")");
    if (f.channels < 1 || f.channels > 2)
        throw WavError(std::to_string(f.channels) + " channels (1 or 2 allowed)");
    if (f.bits != 8 && f.bits != 16)
        throw WavError(std::to_string(f.bits) + " bits per sample (8 or 16 allowed)");
    if (f.rate < kMinRate || f.rate > kMaxRate)
        throw WavError("sample rate " + std::to_string(f.rate) + " Hz out of range");
    // The derived fields must agree with the basic ones: 16-bit stereo at 44100 Hz needs a block
    // align of 4 and a byte rate of 176400.
    if (blockAlign != f.frameBytes() ||
        byteRate != static_cast<std::uint32_t>(f.rate) * static_cast<std::uint32_t>(blockAlign))
        throw WavError("fmt chunk inconsistent (block align or byte rate)");
}

} // namespace

WavFormat ParseWav(const std::uint8_t* bytes, std::size_t size) {
    if (size < 12 || !is(bytes, "RIFF") || !is(bytes + 8, "WAVE"))
        throw WavError("not a RIFF/WAVE file");
    // The stored size leaves out the first 8 bytes, so a 44-byte file holds 36. The sum is 64-bit
    // because a 32-bit one could wrap.
    const std::uint64_t riffEnd = std::uint64_t{u32(bytes + 4)} + 8;
    if (riffEnd != size)
        throw WavError("RIFF size " + std::to_string(riffEnd) + " does not match the stored " +
                       std::to_string(size) + " bytes");

    WavFormat f;
    bool haveFmt = false;
    bool haveData = false;
    std::size_t at = 12;
    // When the last chunk's pad byte is missing, at ends one past size; the loop condition stops
    // there, before size - at could wrap.
    while (at < size) {
        if (size - at < 8) throw WavError("truncated chunk header at byte " + std::to_string(at));
        const std::uint8_t* head = bytes + at;
        const std::uint32_t len = u32(head + 4);
        if (len > size - at - 8)
            throw WavError("chunk '" + chunkName(head) + "' runs past the end of the file");
        if (is(head, "fmt ")) {
            if (haveFmt) throw WavError("two fmt chunks");
            readFmt(head + 8, len, f);
            haveFmt = true;
        } else if (is(head, "data")) {
            if (!haveFmt) throw WavError("data chunk before the fmt chunk");
            if (haveData) throw WavError("two data chunks");
            if (len == 0) throw WavError("empty data chunk");
            // readFmt() has accepted the format by now, so frameBytes() is 1, 2 or 4 and never a
            // zero divisor.
            if (len % f.frameBytes() != 0)
                throw WavError("data chunk not a whole number of sample frames");
            f.dataOffset = at + 8;
            f.dataBytes = len;
            haveData = true;
        }
        // Chunks are padded to an even length; a missing pad after the last one is tolerated.
        at += 8 + std::size_t{len} + (len & 1u);
    }
    if (!haveFmt) throw WavError("no fmt chunk");
    if (!haveData) throw WavError("no data chunk");
    // Compared in frames, so no fraction of a second is lost: at 8000 Hz the limit is 2400000
    // frames.
    if (f.frames() > kMaxSeconds * static_cast<std::size_t>(f.rate))
        throw WavError("longer than " + std::to_string(kMaxSeconds) + " seconds");
    return f;
}

} // namespace tottle
