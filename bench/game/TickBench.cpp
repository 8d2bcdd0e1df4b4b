/*
 * Times the game's tick in two ways. One repeats a tick on a crowded board that is put back from a
 * snapshot with the clock stopped; the other plays whole runs from fixed seeds, with the set-up of
 * the rig inside the measured time.
 */
#include "GameRig.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

using namespace tottle;
using namespace tottle::test;

namespace {
// A full maze: 40 enemies in an open hall and 39 balloons in flight.
struct FullMaze : GameRig {
    GameState snapshot;
    std::array<std::pair<bool, Tile>, BoardCells + 1> cells{};
    FullMaze() {
        std::vector<std::string> rows(1, std::string(22, 'X'));
        rows.push_back("XSOOOOOOOOOOOOOOOOOOOX");
        for (int r = 3; r <= 27; ++r) {
            std::string row = "X" + std::string(20, 'O') + "X";
            // Eight rows (3, 6 to 24) times five places (2, 6, 10, 14, 18) make the 40 enemies.
            if (r % 3 == 0 && r <= 24)
                for (int c = 2; c <= 21; c += 4) row[static_cast<std::size_t>(c)] = 'F';
            rows.push_back(row);
        }
        rows.push_back(std::string(22, 'X'));
        maze(1, rows);
        start();
        tick();
        // The remainders by 20 and 19 repeat together only after 380 steps, so the 39 balloons get
        // distinct cells.
        for (int s = 1; s <= 39; ++s)
            this->s().balloon(s) =
                BalloonSlot{cellAt(2 + s % 20, 2 + s % 19), nthDirection(s % 4), s % 2};
        snapshot = s();
        for (CellIndex k = FirstCell; k <= LastCell; ++k)
            cells[static_cast<std::size_t>(k.number())] = {shown(k), cell(k).Picture()};
    }
    void restore() {
        // The state alone is not enough: each cell's visibility and picture are kept apart from it
        // and must go back too.
        s() = snapshot;
        for (CellIndex k = FirstCell; k <= LastCell; ++k) {
            cell(k).setVisible(cells[static_cast<std::size_t>(k.number())].first);
            cell(k).setPicture(cells[static_cast<std::size_t>(k.number())].second);
        }
    }
};
} // namespace

static void BM_TickFullMaze(benchmark::State& state) {
    FullMaze m;
    int n = 0;
    for (auto _ : state) {
        // The first restore comes before tick 8, so seven ticks run on the fresh board and eight
        // after each restore.
        if (++n % 8 == 0) { // keep the maze full: enemies and balloons back in place
            state.PauseTiming();
            m.restore();
            state.ResumeTiming();
        }
        m.game.TimerSpelTimer();
    }
    state.counters["objects"] = 40;
    state.counters["balloons"] = 39;
}
BENCHMARK(BM_TickFullMaze);

// A simulated game of 10,000 ticks with random keys over the shipped mazes.
static void BM_Game10000Ticks(benchmark::State& state) {
    for (auto _ : state) {
        GameRig r(5);
        r.game.mazeFolder = TOTTLE_MAZE_DIR;
        std::mt19937 keys(3);
        r.start();
        for (int t = 0; t < 10000; ++t) {
            // A game that has ended leaves the timer off; starting again keeps the remaining ticks
            // at work.
            if (!r.timerSpel.enabled()) r.start();
            // 0 to 3 walk, 4 throws and 5 to 9 press nothing, so about half the ticks have no
            // command.
            const int k = static_cast<int>(keys() % 10);
            r.session.keyDown(k < 4    ? walkCommand(nthDirection(k))
                              : k == 4 ? Command::Throw
                                       : Command::None);
            r.tick();
        }
        benchmark::DoNotOptimize(r.s().Score);
    }
}
BENCHMARK(BM_Game10000Ticks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
