// The quiet device: while nothing is heard its thread sleeps and no buffer is
// pulled; the books move on as the time passes, and the next sound heard
// wakes it. And the step that moves the books on without mixing, which the
// resting device uses, ends where mixing the same time would.
#include "TestFiles.h"
#include "sound/BufferBank.h"
#include "sound/DeviceProbe.h"
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

namespace tottle::test {
namespace {

PcmBuffer Buffer(const Bytes& data, std::size_t frames, int rate, int channels) {
    PcmBuffer b;
    b.frames = frames;
    b.rate = rate;
    b.channels = channels;
    b.data = data.data();
    return b;
}

void ExpectSameBooks(const BufferBank& a, const BufferBank& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) {
        const BufferState x = a.state(n), y = b.state(n);
        EXPECT_EQ(x.position, y.position) << what << ", buffer " << n;
        EXPECT_EQ(x.playing, y.playing) << what << ", buffer " << n;
        EXPECT_EQ(x.looping, y.looping) << what << ", buffer " << n;
    }
    EXPECT_EQ(a.audible(), b.audible()) << what;
}

// Random calls and spans of time, from a frame to minutes, on buffers at the
// output's rate, at half of it and at rates that do not divide it: the bank
// moved on by advance() and the bank that mixed the time keep the same books,
// and mix the same sound afterwards (the fades of cuts and starts included).
TEST(Advance, EndsWhereMixingTheSameTimeEnds) {
    const Bytes data(2 * 2 * 5000, 7);
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        BufferBank moved(2, 44100), mixed(2, 44100);
        for (BufferBank* bank : {&moved, &mixed}) {
            std::vector<PcmBuffer> v;
            v.push_back(Buffer(data, 5000, 44100, 1));
            v.push_back(Buffer(data, 4999, 22050, 1));
            v.push_back(Buffer(data, 3001, 8000, 2));
            v.push_back(Buffer(data, 777, 96000, 1));
            v.push_back(Buffer(data, 50, 32000, 1)); // shorter than a fade
            bank->replace(std::move(v));
            bank->setGain(1, 0.0f); // muted: plays on unheard
        }
        std::vector<std::int16_t> out(2 * 4096);
        for (int step = 0; step < 30; ++step) {
            const std::size_t n = random() % 5;
            std::string what = "round " + std::to_string(round) + " step " + std::to_string(step);
            switch (random() % 5) {
            case 0: moved.play(n), mixed.play(n); break;
            case 1: moved.loop(n), mixed.loop(n); break;
            case 2: moved.stop(n), mixed.stop(n); break;
            default: {
                const std::size_t spans[] = {1,   63,   64,   65,        255,
                                             256, 1000, 4999, 44100 * 7, 44100 * 100};
                const std::size_t frames = spans[random() % std::size(spans)];
                moved.advance(frames);
                mixed.render(nullptr, frames);
                what += ", " + std::to_string(frames) + " frames";
            }
            }
            ExpectSameBooks(moved, mixed, what);
        }
        std::vector<std::int16_t> a(2 * 3000), b(2 * 3000);
        moved.render(a.data(), 3000);
        mixed.render(b.data(), 3000);
        EXPECT_EQ(a, b) << "round " << round;
    }
}

// Pulls counted by the device's probe, on the audio thread.
std::atomic<long> pulls{0};
void countPull(int, int, int) {
    ++pulls;
}

// The device, through SDL's dummy driver, with the built library, as the game
// plays it: the music is sound 9.
class QuietDevice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        lib.LoadFromFile(TOTTLE_SNDFX);
        ASSERT_TRUE(audio.deviceOpen());
        audio.setSoundLibrary(&lib);
        setDeviceProbe(&countPull);
    }
    void TearDown() override { setDeviceProbe(nullptr); }

    // Waits (up to a generous limit, never for a time it measures) until the
    // device rests or runs, as `resting` says.
    bool becomes(bool resting) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (audio.deviceResting() == resting && (resting || pulls > pullsBefore)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void noteRuns() { pullsBefore = pulls.load(); }
    // No buffer is pulled while it rests: a few buffers' time passes without one.
    void expectNoPulls() {
        const long before = pulls;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(pulls, before);
        EXPECT_TRUE(audio.deviceResting());
    }

    TDGCSoundLib lib;
    TDGCAudio audio{true};
    long pullsBefore = 0;
};

TEST_F(QuietDevice, RestsWhileNothingIsHeardAndWakesForTheNextSound) {
    struct Case {
        const char* what;
        std::function<void(TDGCAudio&)> calls;
        bool resting;
        bool restsOnceOver = false; // a sound heard: once it is over, the device rests again
    };
    const Case cases[] = {
        {"the library, nothing played yet", [](TDGCAudio&) {}, true},
        {"the music on the title screen", [](TDGCAudio& a) { a.Loop(9); }, false},
        {"a game: the music stopped, a fanfare",
         [](TDGCAudio& a) {
             a.Stop(9);
             a.Play(8);
         },
         false, true},
        {"the game paused", [](TDGCAudio&) {}, true},
        {"an effect in the paused game's quiet", [](TDGCAudio& a) { a.Play(2); }, false, true},
        {"the game over: the music again", [](TDGCAudio& a) { a.Loop(9); }, false},
        {"the sound muted (M): every gain 0",
         [](TDGCAudio& a) {
             for (int n = 0; n < 10; ++n) a.setGain(n, 0.0f);
         },
         true},
        {"an effect while muted: it plays, unheard", [](TDGCAudio& a) { a.Play(5); }, true},
        {"unmuted",
         [](TDGCAudio& a) {
             for (int n = 0; n < 10; ++n) a.setGain(n, 1.0f);
         },
         false},
        {"the music off in the settings", [](TDGCAudio& a) { a.setGain(9, 0.0f); }, true},
        {"the effects heard with the music off", [](TDGCAudio& a) { a.Play(7); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        noteRuns();
        c.calls(audio);
        ASSERT_TRUE(becomes(c.resting));
        if (c.resting) expectNoPulls();
        if (c.restsOnceOver) {
            ASSERT_TRUE(becomes(true)) << "once the sound is over";
            expectNoPulls();
        }
    }
}

// Muted, the music plays on unheard while the device rests: it is further on
// when it is heard again, as a radio's would be; stopped, it stays put.
TEST_F(QuietDevice, TheMutedMusicMovesOnWhileTheDeviceRests) {
    audio.setGain(9, 0.0f);
    audio.Loop(9);
    ASSERT_TRUE(becomes(true));
    const std::size_t at = audio.bufferState(9).position;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const BufferState later = audio.bufferState(9);
    EXPECT_TRUE(later.playing);
    EXPECT_GT(later.position, at);
    EXPECT_TRUE(audio.deviceResting());

    // An effect played unheard ends by itself meanwhile.
    audio.setGain(2, 0.0f);
    audio.Play(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.bufferState(2).playing && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.bufferState(2).playing);
    EXPECT_EQ(audio.bufferState(2).position, audio.bufferState(2).length);

    audio.Stop(9);
    const std::size_t stopped = audio.bufferState(9).position;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(audio.bufferState(9).position, stopped);
    audio.setGain(9, 1.0f);
    noteRuns();
    audio.Loop(9); // heard again from where it stopped
    ASSERT_TRUE(becomes(false));
    EXPECT_GE(audio.bufferState(9).position, stopped);
}

// A player that goes while its device rests closes it, without waiting for a sound.
TEST(QuietDeviceClosing, APlayerGoesWhileItsDeviceRests) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int i = 0; i < 3; ++i) {
        auto audio = std::make_unique<TDGCAudio>(true);
        ASSERT_TRUE(audio->deviceOpen());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!audio->deviceResting() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(audio->deviceResting());
        audio.reset();
    }
}

} // namespace
} // namespace tottle::test
