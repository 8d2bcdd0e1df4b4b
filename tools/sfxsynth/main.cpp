// sfxsynth: makes the game's sound library.
//   sfxsynth OUTPUT.sdl [--report]
// The same program makes the same bytes on every run: the only randomness is
// the seeded noise of Dsp.h. --report prints each sound's length and levels.
#include "Sounds.h"
#include "Writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

double dbfs(double x) {
    return x > 0 ? 20.0 * std::log10(x) : -999.0;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Written aside and renamed, so a failed run never leaves half a library.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--report") != 0)) {
        std::fprintf(stderr, "usage: sfxsynth OUTPUT.sdl [--report]\n");
        return 2;
    }
    try {
        const std::vector<sfx::Sound> sounds = sfx::MakeAllSounds();
        if (!writeFile(argv[1], sfx::LibraryFile(sounds))) {
            std::fprintf(stderr, "sfxsynth: cannot write %s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        if (argc == 3) {
            std::printf(" n  name          seconds  peak dBFS  RMS dBFS\n");
            for (std::size_t n = 0; n < sounds.size(); ++n) {
                const sfx::Signal& s = sounds[n].samples;
                std::printf("%2zu  %-12s %8.3f %10.2f %9.2f\n", n, sounds[n].name.c_str(),
                            sfx::seconds(s.size()), dbfs(sfx::peak(s)), dbfs(sfx::rms(s)));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxsynth: %s\n", e.what());
        return 1;
    }
    return 0;
}
