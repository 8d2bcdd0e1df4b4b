/*
 * Plays random keys through levels 1 to 50, 2000 ticks each, and checks the whole game state after
 * every tick. The key generator has a fixed seed, so each run presses the same keys. A game that
 * ends early is started again on the block's own level until the block is over.
 */
#include "GameRig.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace tottle;
using namespace tottle::test;

namespace {
// The invariants that must hold after every tick, whatever the maze and the keys.
void checkInvariants(GameRig& r, long tick) {
    const GameState& s = r.s();
    SCOPED_TRACE(testing::Message() << "tick " << tick << " level " << s.LevelNo);
    for (const ObjectSlot& o : s.Objects) {
        ASSERT_GE(o.Cell.number(), 0);
        ASSERT_LE(o.Cell.number(), BoardCells);
        // Other slots may hold cell 0 and are not checked for a direction; an enemy needs a real
        // cell and a direction from 1 to 4.
        if (o.Kind == 'F') {
            ASSERT_GE(o.Cell.number(), 1);
            ASSERT_TRUE(r.shown(o.Cell))
                << "a living enemy is drawn in its cell " << o.Cell.number();
            ASSERT_GE(directionNumber(o.Dir), 1);
            ASSERT_LE(directionNumber(o.Dir), 4);
        }
    }
    for (const BalloonSlot& b : s.Balloons) {
        ASSERT_GE(b.Cell.number(), 0);
        ASSERT_LE(b.Cell.number(), BoardCells);
        ASSERT_GE(directionNumber(b.Dir), 0);
        ASSERT_LE(directionNumber(b.Dir), 4);
    }
    ASSERT_GE(s.PlayerCell.number(), 1);
    ASSERT_LE(s.PlayerCell.number(), BoardCells);
    ASSERT_EQ(r.field.f1().Left(), cellLeft(s.PlayerCell));
    ASSERT_EQ(r.field.f1().Top(), cellTop(s.PlayerCell));
    for (const GaugeModel* g : {&r.gauge, &r.gaugeAm}) {
        ASSERT_GE(g->Progress(), 0);
        ASSERT_LE(g->Progress(), 100);
    }
    ASSERT_EQ(r.point.caption(), std::to_string(s.Score));
    ASSERT_EQ(r.levelText.caption(), std::to_string(s.LevelNo));
}
} // namespace

// Random play over every shipped maze in turn, restarting after each game over.
TEST(Soak, HundredThousandTicksOfRandomPlayKeepTheInvariants) {
    GameRig r(20261220);
    r.game.mazeFolder = TOTTLE_MAZE_DIR;
    ASSERT_TRUE(std::filesystem::exists(std::string(TOTTLE_MAZE_DIR) + "/b50.qwe"));
    std::mt19937 keys(7);
    const long Ticks = 100000, PerMaze = Ticks / 50;
    int level = 0;
    // The level is set after `start()`, which begins at level 1. The caption must follow by hand,
    // since `checkInvariants` compares it with `LevelNo`.
    auto startAt = [&](int lvl) {
        r.start();
        r.s().LevelNo = lvl;
        r.levelText.setCaption(std::to_string(lvl));
    };
    long games = 0;
    for (long t = 0; t < Ticks; ++t) {
        if (t % PerMaze == 0) startAt(++level);
        if (!r.timerSpel.enabled()) { // game over: play again from the same maze
            ++games;
            startAt(std::min(level, 50));
        }
        // 0 to 3 walk, 4 throws and 5 to 9 press nothing, so about half the ticks have no command.
        const int k = static_cast<int>(keys() % 10);
        r.session.keyDown(k < 4    ? walkCommand(nthDirection(k))
                          : k == 4 ? Command::Throw
                                   : Command::None);
        r.tick();
        ASSERT_TRUE(r.fileError.empty()) << r.fileError;
        checkInvariants(r, t);
        // A failed ASSERT leaves only `checkInvariants`, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    RecordProperty("games", static_cast<int>(games));
}
