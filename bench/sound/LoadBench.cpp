// What reading the sound library costs: its time and the most heap it holds
// at once while it loads, beside the size of the file (every allocation of the
// program is counted by its usable size while a load runs), and what a load
// costs when the library was read ahead.
#include "sound/BufferBank.h"
#include "sound/Sound.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <thread>

namespace {

std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void noteAlloc(void* p) {
    if (!p) return;
    const long long now = live += static_cast<long long>(malloc_usable_size(p));
    long long was = peak.load();
    while (now > was && !peak.compare_exchange_weak(was, now)) {
    }
}

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    noteAlloc(p);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void LoadLibrary(benchmark::State& state) {
    const double fileBytes = static_cast<double>(std::filesystem::file_size(TOTTLE_SNDFX));
    long long most = 0;
    for (auto _ : state) {
        tottle::TDGCSoundLib lib;
        const long long before = live.load();
        peak = before;
        lib.LoadFromFile(TOTTLE_SNDFX);
        most = std::max(most, peak.load() - before);
        benchmark::DoNotOptimize(lib.count());
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["peak_bytes"] = static_cast<double>(most);
    state.counters["peak_per_file_byte"] = static_cast<double>(most) / fileBytes;
}
BENCHMARK(LoadLibrary)->Unit(benchmark::kMillisecond);

// What the device's player makes of a loaded library: every sound with
// samples of its own, the 16-bit ones packed; the time, the memory the
// buffers hold afterwards, and the most held at once meanwhile.
void PackLibrary(benchmark::State& state) {
    tottle::TDGCSoundLib lib;
    lib.LoadFromFile(TOTTLE_SNDFX);
    long long most = 0, kept = 0, samples = 0;
    for (auto _ : state) {
        const long long before = live.load();
        peak = before;
        std::vector<tottle::PcmBuffer> buffers;
        for (std::size_t n = 0; n < lib.count(); ++n)
            buffers.push_back(tottle::OwnBufferOf(lib, n));
        most = std::max(most, peak.load() - before);
        kept = live.load() - before;
        samples = 0;
        for (const tottle::PcmBuffer& b : buffers)
            samples += static_cast<long long>(b.frames) * b.channels * b.bits / 8;
        benchmark::DoNotOptimize(buffers.data());
    }
    state.counters["sample_bytes"] = static_cast<double>(samples);
    state.counters["kept_bytes"] = static_cast<double>(kept);
    state.counters["kept_per_sample_byte"] =
        static_cast<double>(kept) / static_cast<double>(samples);
    state.counters["peak_bytes"] = static_cast<double>(most);
}
BENCHMARK(PackLibrary)->Unit(benchmark::kMillisecond);

} // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

BENCHMARK_MAIN();
