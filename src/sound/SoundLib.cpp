// Reading the sound library "sndfx.sdl" (docs/sound-library.md has the layout).
#include "sound/Sound.h"
#include "sound/Wav.h"

#include "files/Files.h"

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace tottle {

namespace {

constexpr char kMagic[4] = {'T', 'S', 'F', 'X'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kNameBytes = 16;
// An entry starts with its name and a 32-bit WAV length, 20 bytes together; the WAV itself follows
// directly.
constexpr std::size_t kEntryHeadBytes = kNameBytes + 4;
// 12 bytes of RIFF header, 24 for the smallest fmt chunk and 8 for a data chunk's header make 44,
// before any sample.
constexpr std::uint32_t kMinWavBytes = 44;

// Puts the low byte first whatever the host's byte order, and needs no alignment of p.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t u32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The whole file, refused before reading when it is larger than a library can
// be, or when it is not a regular file (a named pipe must not hang start-up).
// The buffer the file was read into is the one the library keeps.
PageBytes readAll(const FilePath& file) {
    PageBytes bytes;
    FileRead read = readRegularFile(file, TDGCSoundLib::kMaxFileBytes, BeyondLimit::Refuse, bytes);
    // Tested before the general failure so that an oversized file is reported with both its size
    // and the limit.
    if (read.tooLarge)
        throw std::runtime_error(file.shown() + ": oversized (" + std::to_string(read.size) +
                                 " bytes, a sound library has at most " +
                                 std::to_string(TDGCSoundLib::kMaxFileBytes) + ")");
    if (!read.ok) throw std::runtime_error(read.error);
    return bytes;
}

// A name is 1 to 15 printable ASCII characters, padded with NULs to 16 bytes.
std::string readName(const std::uint8_t* p, const std::string& what) {
    std::size_t len = 0;
    while (len < kNameBytes && p[len] != 0) ++len;
    if (len == 0) throw std::runtime_error(what + ": empty name");
    if (len == kNameBytes) throw std::runtime_error(what + ": name not terminated");
    // Bytes after the first NUL must be NUL too, so "ab", NUL, "c" is refused rather than silently
    // read as "ab".
    for (std::size_t i = 0; i < kNameBytes; ++i) {
        const bool ok = i < len ? (p[i] >= 0x20 && p[i] < 0x7f) : p[i] == 0;
        if (!ok) throw std::runtime_error(what + ": bad byte in the name");
    }
    return std::string(reinterpret_cast<const char*>(p), len);
}

} // namespace

// The memory a sound takes once converted to the playing rate, channel count and 16-bit samples.
// The frame count is rounded up, so a partial last frame counts as a whole one, and a rate of 0
// gives 0 instead of a division by zero.
std::uint64_t TDGCSoundLib::DecodedBytes(const WavFormat& f) {
    const std::uint64_t frames = f.frames();
    const std::uint64_t played =
        f.rate > 0 ? (frames * kPlayRate + static_cast<std::uint64_t>(f.rate) - 1) /
                         static_cast<std::uint64_t>(f.rate)
                   : 0;
    return played * kPlayChannels * sizeof(std::int16_t);
}

void TDGCSoundLib::LoadFromFile(const std::string& path, const std::string& shownAs) {
    const FilePath file(path, shownAs);
    parse(file.shown(), std::make_shared<const PageBytes>(readAll(file)));
}

// Copies the caller's bytes, so the vector may go away afterwards. The emptiness test keeps a
// possibly null data() out of memcpy; parse() then refuses the empty buffer as a truncated header.
void TDGCSoundLib::LoadFromBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    PageBytes own;
    own.resize(bytes.size());
    if (!bytes.empty()) std::memcpy(own.data(), bytes.data(), bytes.size());
    parse(path, std::make_shared<const PageBytes>(std::move(own)));
}

// The pointer returned aims at the first byte but shares ownership of the whole buffer, so a
// holder keeps the bytes alive even after another load has replaced bytes_. It is null while no
// buffer is held.
std::shared_ptr<const void> TDGCSoundLib::bytes() const {
    return bytes_ ? std::shared_ptr<const void>(bytes_, bytes_->data()) : nullptr;
}

// Checks the whole library into local variables and replaces the members only at the end, so a
// load that throws leaves the previous sounds and their buffer in place.
void TDGCSoundLib::parse(const std::string& path, std::shared_ptr<const PageBytes> bytes) {
    const std::size_t size = bytes->size();
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes->data());

    auto fail = [&](const std::string& fault) { throw std::runtime_error(path + ": " + fault); };

    // Repeats the limit of readAll() because LoadFromBytes() comes here without passing it.
    if (size > kMaxFileBytes)
        fail("oversized (" + std::to_string(size) + " bytes, a sound library has at most " +
             std::to_string(kMaxFileBytes) + ")");
    // Compares only the bytes present: a short file that starts wrongly has a bad magic, while one
    // that merely stops early is reported as a truncated header.
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        if (b[i] != static_cast<std::uint8_t>(kMagic[i])) fail("not a sound library (bad magic)");
    if (size < kHeaderBytes) fail("truncated header (" + std::to_string(size) + " bytes)");
    const std::uint16_t version = u16(b + 4);
    if (version != kVersion)
        fail("unsupported version " + std::to_string(version) + " (the game reads version " +
             std::to_string(kVersion) + ")");
    const std::size_t count = u16(b + 6);
    if (count < kMinSounds)
        fail("too few sounds (" + std::to_string(count) + ", the game needs " +
             std::to_string(kMinSounds) + ")");
    if (count > kMaxSounds)
        fail("too many sounds (" + std::to_string(count) + ", at most " +
             std::to_string(kMaxSounds) + ")");
    const std::uint32_t declared = u32(b + 8);
    if (declared > size)
        fail("truncated (" + std::to_string(size) + " of " + std::to_string(declared) + " bytes)");
    if (declared < size)
        fail("malformed: " + std::to_string(size - declared) + " bytes past the declared end");

    std::vector<LibrarySound> sounds;
    sounds.reserve(count);
    std::uint64_t decoded = 0; // bytes the sounds stand for as 16-bit stereo at the device's rate
    std::size_t at = kHeaderBytes;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string which = "sound " + std::to_string(n);
        // at never passes size, so the subtraction cannot wrap; comparing with what is left also
        // avoids a sum that could overflow.
        if (size - at < kEntryHeadBytes) fail("truncated in the entry of " + which);
        LibrarySound s;
        s.name = readName(b + at, path + ": " + which);
        const std::string what = which + " (" + s.name + ")";
        const std::uint32_t len = u32(b + at + kNameBytes);
        at += kEntryHeadBytes;
        if (len < kMinWavBytes || len > kMaxWavBytes)
            fail(what + ": WAV length " + std::to_string(len) + " out of range");
        if (len > size - at)
            fail("truncated in the WAV of " + what + " (" + std::to_string(len) +
                 " bytes declared, " + std::to_string(size - at) + " left)");
        try {
            // ParseWav() is called to check the WAV and to size it; the format it returns is not
            // kept. The total is tested after each sound, so the message names the one that
            // crossed the limit.
            decoded += DecodedBytes(ParseWav(b + at, len));
        } catch (const WavError& e) {
            // A WavError names neither file nor sound, so both are added here.
            fail(what + ": bad WAV: " + e.what());
        }
        if (decoded > kMaxDecodedBytes)
            fail("too large once made ready to play (more than " +
                 std::to_string(kMaxDecodedBytes >> 20) + " MiB by " + what + ")");
        // A view into the buffer, not a copy: it is valid only while the buffer lives, which is
        // why bytes_ is stored beside sounds_.
        s.wav = std::span<const std::uint8_t>(b + at, len);
        at += len;
        sounds.push_back(std::move(s));
    }
    if (at != size) fail("malformed: " + std::to_string(size - at) + " bytes after the last sound");
    // The old views go before the buffer they point into is released. Moving the shared pointer
    // does not move the bytes, so the new views stay valid.
    sounds_ = std::move(sounds);
    bytes_ = std::move(bytes);
}

} // namespace tottle
