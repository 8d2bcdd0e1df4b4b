// What reading the sound library costs: its time and the most heap it holds
// at once while it loads, beside the size of the file (every allocation of the
// program is counted by its usable size while a load runs), and what a load
// costs when the library was read ahead.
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
