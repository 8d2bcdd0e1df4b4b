// The library the build makes: the game's ten sounds, each a clean WAV, at an
// even loudness, without clipping or clicks, and the music a seamless loop.
#include "sound/Sound.h"
#include "sound/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tottle {
namespace {

constexpr std::size_t kMusic = 9;

class BuiltLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lib_ = new TDGCSoundLib;
        lib_->LoadFromFile(TOTTLE_SNDFX);
    }
    static void TearDownTestSuite() { delete lib_; }

    static std::vector<double> samples(std::size_t n, WavFormat* format = nullptr) {
        const std::span<const std::uint8_t> w = lib_->sound(n).wav;
        const WavFormat f = ParseWav(w.data(), w.size());
        if (format) *format = f;
        std::vector<double> s;
        for (std::size_t i = 0; i < f.frames(); ++i) {
            const std::uint8_t* p = w.data() + f.dataOffset + 2 * i;
            s.push_back(static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0);
        }
        return s;
    }
    static double rmsDb(const std::vector<double>& s) {
        double sum = 0;
        for (double x : s) sum += x * x;
        return 10.0 * std::log10(sum / static_cast<double>(s.size()));
    }

    static TDGCSoundLib* lib_;
};
TDGCSoundLib* BuiltLibrary::lib_ = nullptr;

TEST_F(BuiltLibrary, HoldsTheGamesSoundsAsPlainWavs) {
    ASSERT_GE(lib_->count(), 10u);
    for (std::size_t n = 0; n < lib_->count(); ++n) {
        WavFormat f;
        const std::vector<double> s = samples(n, &f);
        EXPECT_EQ(f.channels, 1) << n;
        EXPECT_EQ(f.bits, 16) << n;
        // The effects at the device's rate; the tune, with next to nothing
        // above 10 kHz, at half of it.
        EXPECT_EQ(f.rate, n == kMusic ? 22050 : 44100) << n;
        const double secs = static_cast<double>(s.size()) / f.rate;
        if (n == kMusic)
            EXPECT_GE(secs, 20.0);
        else
            EXPECT_TRUE(secs >= 0.1 && secs <= 1.5) << "sound " << n << ": " << secs << " s";
    }
}

TEST_F(BuiltLibrary, EffectsNeitherClipNorClick) {
    for (std::size_t n = 0; n < kMusic; ++n) {
        const std::vector<double> s = samples(n);
        double peak = 0;
        for (double x : s) peak = std::max(peak, std::abs(x));
        EXPECT_LT(peak, 0.95) << "sound " << n;
        EXPECT_LT(std::abs(s.front()), 0.002) << "sound " << n << " starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.002) << "sound " << n << " ends with a click";
    }
}

TEST_F(BuiltLibrary, EffectsAreEquallyLoudAndTheMusicQuieter) {
    double lo = 0, hi = -200;
    for (std::size_t n = 0; n < kMusic; ++n) {
        const double db = rmsDb(samples(n));
        lo = std::min(lo, db);
        hi = std::max(hi, db);
    }
    EXPECT_LT(hi - lo, 1.0) << "effects range from " << lo << " to " << hi << " dB";
    const double music = rmsDb(samples(kMusic));
    EXPECT_LT(music, lo - 2.0);
    EXPECT_GT(music, lo - 8.0);
}

// Looped, the last sample runs into the first: that step must be no bigger
// than the music's ordinary steps, or the loop point would click.
TEST_F(BuiltLibrary, TheMusicLoopsWithoutASeam) {
    const std::vector<double> s = samples(kMusic);
    std::vector<double> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double median = steps[steps.size() / 2];
    EXPECT_LE(std::abs(s.front() - s.back()), std::max(median, 1.0 / 32768))
        << "first " << s.front() << ", last " << s.back();
}

} // namespace
} // namespace tottle
