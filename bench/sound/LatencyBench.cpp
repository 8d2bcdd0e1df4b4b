// How long a Play takes to be heard: from the Play call until the first mixed
// buffer that holds the sound is handed to the device. The device probe
// runs right after each buffer is handed to SDL; it notes the
// moment the played buffer has moved. Runs on SDL's dummy driver unless
// SDL_AUDIODRIVER names another. The wait cannot be shorter than zero nor,
// with the device pulling steadily, longer than one device buffer. Two cases:
// the music heard meanwhile, so that the device pulls a buffer after another
// (the second argument 1), and nothing heard between the Plays, so that the
// device rests and the Play wakes it (0).
#define SDL_MAIN_HANDLED
#include "sound/Sound.h"

#include "sound/DeviceProbe.h"
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
    tottle::TDGCAudio* audio = nullptr;
    int sound = 0;
    int frameBytes = 4;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0};
    std::atomic<int> bufferFrames{0};
    // The device's cycle: the time between two hand-overs.
    Clock::time_point lastMix{};
    double cycleSum = 0, cycleMax = 0;
    long cycles = 0;
};
Probe probe;

std::atomic<int> deviceRate{0};

void afterMix(int frames, int rate, int) {
    deviceRate = rate;
    probe.bufferFrames = frames;
    const Clock::time_point now = Clock::now();
    if (probe.lastMix != Clock::time_point{}) {
        const double c = std::chrono::duration<double>(now - probe.lastMix).count();
        probe.cycleSum += c;
        probe.cycleMax = std::max(probe.cycleMax, c);
        ++probe.cycles;
    }
    probe.lastMix = now;
    if (!probe.armed) return;
    const tottle::BufferState s = probe.audio->bufferState(probe.sound);
    if (s.playing && s.position > 0) {
        probe.heardAt = now.time_since_epoch().count();
        probe.armed = false;
    }
}

void PlayToDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    tottle::TDGCSoundLib lib;
    lib.LoadFromFile(TOTTLE_SNDFX);
    tottle::TDGCAudio audio(true);
    if (!audio.deviceOpen()) {
        state.SkipWithError("no audio device");
        return;
    }
    audio.setSoundLibrary(&lib);
    const bool music = state.range(1) != 0;
    if (music) audio.Loop(9);
    probe.audio = &audio;
    probe.sound = static_cast<int>(state.range(0));
    probe.lastMix = {};
    probe.cycleSum = probe.cycleMax = 0;
    probe.cycles = 0;
    probe.bufferFrames = 0;
    tottle::setDeviceProbe(&afterMix);

    // Plays land at moments spread evenly over the device's cycle, not just
    // after a hand-over: the first pull tells how long a buffer is.
    if (!music) audio.Play(probe.sound);
    const Clock::time_point opened = Clock::now();
    while (probe.bufferFrames == 0 && Clock::now() - opened < std::chrono::seconds(1))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const long cycleUs = deviceRate > 0 ? 1000000L * probe.bufferFrames / deviceRate.load() : 16000;
    probe.lastMix = {};
    probe.cycleSum = probe.cycleMax = 0;
    probe.cycles = 0;
    std::uint32_t spread = 12345;
    std::vector<double> waits;
    for (auto _ : state) {
        audio.Stop(probe.sound);
        spread = spread * 1664525u + 1013904223u;
        // From rest: the device has gone to rest first (its last pull faded the cut out).
        if (!music)
            while (!audio.deviceResting())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds((spread >> 8) % cycleUs));
        probe.heardAt = 0;
        probe.armed = true;
        const Clock::time_point played = Clock::now();
        audio.Play(probe.sound);
        while (probe.heardAt == 0) {
            if (Clock::now() - played > std::chrono::seconds(1)) {
                state.SkipWithError("the device did not pull within a second");
                break;
            }
            std::this_thread::yield();
        }
        const Clock::time_point heard{Clock::duration(probe.heardAt.load())};
        const double secs = std::chrono::duration<double>(heard - played).count();
        state.SetIterationTime(std::max(secs, 0.0));
        waits.push_back(secs);
    }
    tottle::setDeviceProbe(nullptr);
    audio.Stop(probe.sound);
    const double cycleMean = probe.cycles ? probe.cycleSum / static_cast<double>(probe.cycles) : 0;

    std::sort(waits.begin(), waits.end());
    auto at = [&](double q) {
        return waits.empty() ? 0.0 : waits[static_cast<std::size_t>(q * (waits.size() - 1))];
    };
    double sum = 0;
    for (double w : waits) sum += w;
    const double worst = at(1.0);
    const int frames = probe.bufferFrames.load();
    const int rate = deviceRate.load();
    const double bufferMs = rate > 0 ? 1000.0 * frames / rate : 0.0;
    state.counters["music"] = music;
    state.counters["buffer_frames"] = frames;
    state.counters["buffer_ms"] = bufferMs;
    state.counters["rate_hz"] = rate;
    state.counters["mean_ms"] = waits.empty() ? 0.0 : 1000.0 * sum / waits.size();
    state.counters["median_ms"] = 1000.0 * at(0.5);
    state.counters["p95_ms"] = 1000.0 * at(0.95);
    state.counters["max_ms"] = 1000.0 * worst;
    state.counters["max_in_buffers"] = bufferMs > 0 ? 1000.0 * worst / bufferMs : 0.0;
    // The dummy driver sleeps about a buffer between pulls and may oversleep a
    // little; a Play is never later than the device's longest cycle. (From
    // rest a cycle counts the rest too.)
    state.counters["cycle_mean_ms"] = 1000.0 * cycleMean;
    state.counters["cycle_max_ms"] = 1000.0 * probe.cycleMax;
    state.counters["max_in_cycles"] = probe.cycleMax > 0 ? worst / probe.cycleMax : 0.0;
}

// The pop (2), when the player's balloon hits, and the player's throw (4),
// with the music heard and from rest.
BENCHMARK(PlayToDevice)
    ->Args({2, 1})
    ->Args({4, 1})
    ->Args({2, 0})
    ->Args({4, 0})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
