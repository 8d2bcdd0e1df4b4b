// mixdown: plays a sound of a sound library through the game's own mixer and
// writes what the device would be given, for listening and for measuring.
//   mixdown LIBRARY.sdl N OUT.wav
// The sound is looped at 44100 Hz, one channel, and the second pass is
// written: it starts at the wrap, so it has no fade-in and holds the seam.
// For instance, to compare the tune with a 44100 Hz rendering of it:
//   sox -m original.wav -v -1 OUT.wav -n stat
#include "sound/BufferBank.h"
#include "sound/Sound.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffffu);
    put16(b, v >> 16);
}
void putId(std::vector<std::uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

std::vector<std::uint8_t> monoWav(const std::vector<std::int16_t>& s) {
    const auto dataBytes = static_cast<std::uint32_t>(2 * s.size());
    std::vector<std::uint8_t> b;
    putId(b, "RIFF");
    put32(b, 36 + dataBytes);
    putId(b, "WAVE");
    putId(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putId(b, "data");
    put32(b, dataBytes);
    for (std::int16_t v : s) put16(b, static_cast<std::uint16_t>(v));
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mixdown LIBRARY.sdl N OUT.wav\n");
        return 2;
    }
    try {
        tottle::TDGCSoundLib lib;
        lib.LoadFromFile(argv[1]);
        const std::size_t n = std::stoul(argv[2]);
        if (n >= lib.count()) throw std::runtime_error("no sound " + std::string(argv[2]));
        tottle::BufferBank bank(1, kRate);
        std::vector<tottle::PcmBuffer> buffers;
        buffers.push_back(tottle::BufferOf(lib, n));
        bank.replace(std::move(buffers));
        const std::size_t length = bank.state(0).length;
        std::vector<std::int16_t> pass(length);
        bank.loop(0);
        bank.render(pass.data(), length); // the first pass, with its fade-in
        bank.render(pass.data(), length);
        const std::vector<std::uint8_t> wav = monoWav(pass);
        std::FILE* f = std::fopen(argv[3], "wb");
        if (!f || std::fwrite(wav.data(), 1, wav.size(), f) != wav.size() || std::fclose(f) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::printf("%s: sound %zu (%s), %zu frames at %d Hz\n", argv[3], n,
                    lib.sound(n).name.c_str(), length, kRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mixdown: %s\n", e.what());
        return 1;
    }
    return 0;
}
