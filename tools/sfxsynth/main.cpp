// sfxsynth: makes the game's sound library.
//   sfxsynth OUTPUT.sdl [--report] [--full-rate-tune TUNE.wav]
// The same program makes the same bytes on every run: the only randomness is
// the seeded noise of Dsp.h. --report prints each sound's length and levels as a
// Markdown table, the one docs/sound-library.md shows. --full-rate-tune also
// writes the tune as it is before the library keeps it at half the rate.
#include "Sounds.h"
#include "Writer.h"
#include "files/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

double dbfs(double x) {
    return x > 0 ? 20.0 * std::log10(x) : -999.0;
}

// Saved whole, so a failed run never leaves half a library; throws FileError.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    tottle::saveFileWhole(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The levels of each sound as written into the library (16-bit samples read
// as sox reads them, a sample over 32768), as the Markdown table that
// docs/sound-library.md shows.
void printReport(const std::vector<sfx::Sound>& sounds) {
    std::printf("| n | name | length (s) | max amp | min amp | RMS amp | peak dBFS | RMS dBFS |\n");
    std::printf("|---|------|-----------:|--------:|--------:|--------:|----------:|---------:|\n");
    for (std::size_t n = 0; n < sounds.size(); ++n) {
        const sfx::Signal& s = sounds[n].samples;
        double hi = 0, lo = 0, sum = 0;
        for (double x : s) {
            const double v =
                static_cast<double>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0)) / 32768.0;
            hi = std::max(hi, v);
            lo = std::min(lo, v);
            sum += v * v;
        }
        const double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
        std::printf("| %zu | %s | %.3f | %.3f | %.3f | %.3f | %.2f | %.2f |\n", n,
                    sounds[n].name.c_str(), static_cast<double>(s.size()) / sounds[n].rate, hi, lo,
                    rms, dbfs(std::max(hi, -lo)), dbfs(rms));
    }
}

} // namespace

int main(int argc, char** argv) {
    bool report = false;
    const char* fullRateTune = nullptr;
    bool ok = argc >= 2;
    for (int i = 2; ok && i < argc; ++i) {
        if (std::strcmp(argv[i], "--report") == 0)
            report = true;
        else if (std::strcmp(argv[i], "--full-rate-tune") == 0 && i + 1 < argc)
            fullRateTune = argv[++i];
        else
            ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: sfxsynth OUTPUT.sdl [--report] [--full-rate-tune TUNE.wav]\n");
        return 2;
    }
    try {
        const std::vector<sfx::Sound> sounds = sfx::MakeAllSounds();
        writeFile(argv[1], sfx::LibraryFile(sounds));
        if (fullRateTune) {
            const sfx::Sound tune = sfx::FullRateTune();
            writeFile(fullRateTune, sfx::WavFile(tune.samples, tune.rate));
        }
        if (report) printReport(sounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxsynth: %s\n", e.what());
        return 1;
    }
    return 0;
}
