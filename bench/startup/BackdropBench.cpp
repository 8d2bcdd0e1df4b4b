// The main window's background painted at a scale: the whole picture in
// bands on the painting threads (what a frame at that scale waits for), and
// one band's share of it, to tell the work every band repeats from the work
// of its own rows.
#include "art/Backdrop.h"
#include "toolkit/gui/Fonts.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

qreal scaleOf(const benchmark::State& state) {
    return state.range(0) / 20.0;
}

void BM_PaintBackgroundImage(benchmark::State& state) {
    const qreal scale = scaleOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(tottle::art::paintBackgroundImage(scale));
}
BENCHMARK(BM_PaintBackgroundImage)->Arg(36)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintBackgroundAtOnce(benchmark::State& state) {
    const qreal scale = scaleOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(tottle::art::paintBackground(scale));
}
BENCHMARK(BM_PaintBackgroundAtOnce)->Arg(36)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tottle::substituteGameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
