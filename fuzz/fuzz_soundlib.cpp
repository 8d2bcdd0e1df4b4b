// The sound library "sndfx.sdl" read from memory: a std::runtime_error naming
// the file for a bad library, which leaves the sounds loaded before in place;
// a good one holds 10 to 64 named sounds, each a WAV within the reader's limits,
// cut from the bytes exactly where the layout puts it.
#include "FuzzCheck.h"
#include "WavCheck.h"
#include "sound/Sound.h"
#include "sound/Wav.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tottle;

namespace {

void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void putId(std::vector<std::uint8_t>& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}

// A short 8-bit mono WAV at 8000 Hz.
std::vector<std::uint8_t> tinyWav(std::uint8_t level) {
    const std::uint32_t samples = 8;
    std::vector<std::uint8_t> w;
    putId(w, "RIFF");
    put32(w, 36 + samples);
    putId(w, "WAVE");
    putId(w, "fmt ");
    put32(w, 16);
    put16(w, 1);    // PCM
    put16(w, 1);    // mono
    put32(w, 8000); // Hz
    put32(w, 8000); // bytes a second
    put16(w, 1);    // block align
    put16(w, 8);    // bits
    putId(w, "data");
    put32(w, samples);
    w.insert(w.end(), samples, level);
    return w;
}

// The library a game has loaded before the one under test comes.
const std::vector<std::uint8_t>& loadedBefore() {
    static const std::vector<std::uint8_t> lib = [] {
        std::vector<std::uint8_t> b;
        putId(b, "TSFX");
        put16(b, 1);
        put16(b, TDGCSoundLib::kMinSounds);
        put32(b, 0); // the size, set below
        for (std::size_t n = 0; n < TDGCSoundLib::kMinSounds; ++n) {
            char name[16] = {};
            std::snprintf(name, sizeof name, "before%zu", n);
            b.insert(b.end(), name, name + sizeof name);
            const std::vector<std::uint8_t> wav = tinyWav(static_cast<std::uint8_t>(n));
            put32(b, static_cast<std::uint32_t>(wav.size()));
            b.insert(b.end(), wav.begin(), wav.end());
        }
        const auto size = static_cast<std::uint32_t>(b.size());
        for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        return b;
    }();
    return lib;
}

bool holdsLoadedBefore(const TDGCSoundLib& lib) {
    if (lib.count() != TDGCSoundLib::kMinSounds) return false;
    std::size_t at = 12;
    const std::vector<std::uint8_t>& b = loadedBefore();
    for (std::size_t n = 0; n < lib.count(); ++n) {
        const LibrarySound& s = lib.sound(n);
        if (s.name != "before" + std::to_string(n)) return false;
        at += 20;
        if (b.size() - at < s.wav.size() || !std::equal(s.wav.begin(), s.wav.end(), b.data() + at))
            return false;
        at += s.wav.size();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string path = "fuzz.sdl";

    TDGCSoundLib lib;
    lib.LoadFromBytes("before.sdl", loadedBefore());
    FUZZ_CHECK(holdsLoadedBefore(lib));
    try {
        lib.LoadFromBytes(path, bytes);
    } catch (const std::runtime_error& e) {
        // Every refusal names the file and says why.
        const std::string what = e.what();
        FUZZ_CHECK(what.size() > path.size() + 2 &&
                   what.compare(0, path.size() + 2, path + ": ") == 0);
        FUZZ_CHECK(holdsLoadedBefore(lib));
        return 0;
    }

    FUZZ_CHECK(size >= 12 && std::memcmp(data, "TSFX", 4) == 0);
    FUZZ_CHECK(lib.count() >= TDGCSoundLib::kMinSounds && lib.count() <= TDGCSoundLib::kMaxSounds);
    FUZZ_CHECK(lib.count() == (std::size_t{data[6]} | std::size_t{data[7]} << 8));
    FUZZ_CHECK(fuzz::le32(data + 8) == size);
    std::size_t at = 12;
    for (std::size_t n = 0; n < lib.count(); ++n) {
        const LibrarySound& s = lib.sound(n);
        FUZZ_CHECK(!s.name.empty() && s.name.size() <= 15);
        for (char c : s.name) FUZZ_CHECK(c >= 0x20 && c < 0x7f);
        FUZZ_CHECK(size - at >= 20);
        FUZZ_CHECK(std::memcmp(data + at, s.name.data(), s.name.size()) == 0);
        for (std::size_t i = s.name.size(); i < 16; ++i) FUZZ_CHECK(data[at + i] == 0);
        FUZZ_CHECK(fuzz::le32(data + at + 16) == s.wav.size());
        at += 20;
        FUZZ_CHECK(s.wav.size() >= 44 && s.wav.size() <= TDGCSoundLib::kMaxWavBytes);
        FUZZ_CHECK(s.wav.size() <= size - at);
        FUZZ_CHECK(std::memcmp(data + at, s.wav.data(), s.wav.size()) == 0);
        // The WAV as the player will read it: it must parse, within the limits.
        WavFormat f;
        try {
            f = ParseWav(s.wav.data(), s.wav.size());
        } catch (const WavError&) {
            fuzz::checkFailed("an accepted sound's WAV is refused", __FILE__, __LINE__);
        }
        fuzz::checkAcceptedWav(s.wav.data(), s.wav.size(), f);
        at += s.wav.size();
    }
    FUZZ_CHECK(at == size);
    return 0;
}
