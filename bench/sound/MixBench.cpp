// What the mixer costs: one device buffer (2048 frames, stereo at 44100 Hz) of
// a sound of the built library, looped, mixed as the device's callback mixes
// it. cpu_percent is the share of a core that mixing it all the time takes.
// The second argument: 1 for the samples packed, as the device's player keeps
// them, 0 for them read as they lie in the library.
#include "sound/BufferBank.h"
#include "sound/Sound.h"
#include "sound/Wav.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBufferFrames = 2048;

void MixLooped(benchmark::State& state) {
    tottle::TDGCSoundLib lib;
    lib.LoadFromFile(TOTTLE_SNDFX);
    const auto n = static_cast<std::size_t>(state.range(0));
    tottle::BufferBank bank(2, kRate);
    std::vector<tottle::PcmBuffer> buffers;
    const bool packed = state.range(1) != 0;
    for (std::size_t k = 0; k < lib.count(); ++k)
        buffers.push_back(packed ? tottle::OwnBufferOf(lib, k) : tottle::BufferOf(lib, k));
    const int rate = buffers[n].rate;
    bank.replace(std::move(buffers));
    bank.loop(n);
    std::vector<std::int16_t> out(2 * kBufferFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bank.render(out.data(), kBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations()) * kBufferFrames;
    state.counters["source_rate_hz"] = rate;
    state.counters["ns_per_frame"] = 1e9 * secs / frames;
    state.counters["cpu_percent"] = 100 * secs / (frames / kRate);
}

// The music (9) and the pop (2), packed and as they lie.
BENCHMARK(MixLooped)->Args({9, 1})->Args({9, 0})->Args({2, 1})->Args({2, 0})->Unit(
    benchmark::kMicrosecond);

} // namespace
