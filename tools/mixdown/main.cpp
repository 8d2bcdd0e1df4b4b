// mixdown: plays a sound of a sound library through the game's own mixer and
// writes what the device would be given, for listening and for measuring.
//   mixdown LIBRARY.sdl N OUT.wav
// The sound is looped at 44100 Hz, one channel, and the second pass is
// written: it starts at the wrap, so it has no fade-in and holds the seam.
// For instance, to compare the tune with a 44100 Hz rendering of it:
//   sox -m original.wav -v -1 OUT.wav -n stat
#include "Writer.h"
#include "files/Files.h"
#include "sound/BufferBank.h"
#include "sound/Sound.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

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
        const std::vector<std::uint8_t> wav = sfx::WavFile(pass, kRate);
        tottle::saveFileWhole(
            argv[3], std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
        std::printf("%s: sound %zu (%s), %zu frames at %d Hz\n", argv[3], n,
                    lib.sound(n).name.c_str(), length, kRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mixdown: %s\n", e.what());
        return 1;
    }
    return 0;
}
