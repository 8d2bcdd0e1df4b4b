/*
 * Checks what the player gains from objects in neighbouring cells, and what happens once a level
 * has no enemy left. The Items rig has already run its loading tick when a test begins, so
 * anything beside the start is collected by then; tests that need control put an object into a
 * slot afterwards and run a tick or call the pick-up directly. Scores, captions, gauges and sounds
 * are then read back from the rig.
 */
#include "GameRig.h"
#include <gtest/gtest.h>

using namespace tottle;
using namespace tottle::test;

namespace {
// The player at row 5, column 5 between items, in the boxed-enemy maze.
struct Items : GameRig {
    // row5 replaces the whole row, so it must have its S in column 5 for P to be the player's
    // cell.
    explicit Items(const std::string& row5) {
        auto rows = boxedEnemyMaze();
        rows[4] = row5;
        maze(1, rows);
        start();
        tick(); // loads and already collects what lies beside the start
    }
};
const CellIndex P = cellAt(5, 5);
} // namespace

TEST(Items, EachKindGivesItsPointsSoundAndGauges) {
    struct Case {
        char kind;
        const char* text;
        int score, sound, energy, balloons;
    };
    // Both gauges start at 50 in the replay, so E adds 10 energy, A adds 25 balloons, D adds 2 to
    // each and K changes neither.
    for (const Case& c : {Case{'E', "20", 20, 6, 60, 50}, Case{'A', "15", 15, 5, 50, 75},
                          Case{'K', "50", 50, 7, 50, 50}, Case{'D', "10", 10, 3, 52, 52}}) {
        SCOPED_TRACE(c.kind);
        Items r("XOOO" + std::string("S") + c.kind + "OOOOOOOOOOOOOOOX");
        // The load tick collected it at once; replay with lower gauges.
        GameRig& g = r;
        (void)g;
        Items again("XOOOSOOOOOOOOOOOOOOOOX");
        again.gauge.setProgress(50);
        again.gaugeAm.setProgress(50);
        // Slot 1 holds the maze's boxed enemy, so the item goes into slot 2.
        ObjectSlot& slot = again.s().object(2);
        slot = ObjectSlot{c.kind, P + 1, Direction::None};
        again.cell(P + 1).setVisible(true);
        again.sounds.clear();
        again.game.pickUpItem(slot);
        EXPECT_EQ(again.s().Score, c.score);
        EXPECT_EQ(again.point.caption(), std::to_string(c.score));
        EXPECT_EQ(again.field.VisaPoint().Caption(), c.text);
        EXPECT_EQ(again.sounds, (std::vector<std::string>{"play " + std::to_string(c.sound)}));
        EXPECT_EQ(again.gauge.Progress(), c.energy);
        EXPECT_EQ(again.gaugeAm.Progress(), c.balloons);
        EXPECT_EQ(slot, (ObjectSlot{'X', NoCell, Direction::None}));
        EXPECT_FALSE(again.shown(P + 1));
        EXPECT_EQ(r.s().Score, c.score); // collected on the loading tick too
    }
}

TEST(Items, TwoAtOnceInSlotOrderWithTheHigherSlotsText) {
    Items r("XOOKSAOOOOOOOOOOOOOOOX");
    // K gives 50 and A gives 15. K stands further left, is decoded first and gets the lower slot,
    // so A writes the shared caption last.
    EXPECT_EQ(r.s().Score, 65);
    EXPECT_EQ(r.field.VisaPoint().Caption(), "15");
    std::vector<std::string> picks;
    for (auto& s : r.sounds)
        if (s == "play 7" || s == "play 5") picks.push_back(s);
    EXPECT_EQ(picks, (std::vector<std::string>{"play 7", "play 5"}));
}

TEST(Items, EnergyAtFullKeepsTheGaugeAndGivesThePoints) {
    Items r("XOOESOOOOOOOOOOOOOOOOX");
    EXPECT_EQ(r.gauge.Progress(), 100);
    EXPECT_EQ(r.s().Score, 20);
}

TEST(Items, AFlowerBottleInThePlayersOwnCellWaits) {
    Items r("XOOOSOOOOOOOOOOOOOOOOX");
    ObjectSlot& d = r.s().object(2);
    d = ObjectSlot{'D', P, Direction::None};
    // Only neighbouring cells are searched, so the bottle under the player stays until the step
    // right makes P the cell to the left.
    r.tick();
    EXPECT_EQ(d.Kind, 'D');
    r.game.arrowKey(Direction::Right);
    r.tick(); // now beside it
    EXPECT_EQ(d.Kind, 'X');
    EXPECT_EQ(r.s().Score, 10);
}

TEST(LevelCleared, NoEnemyLeftRaisesTheLevelAndBothGauges) {
    GameRig g;
    // The E lies far from the start and stays uncollected, which shows that leftover items do not
    // hold up the level.
    g.maze(1, openMaze({"XSOOOOOOOOOOOOOOOOOOEX"}));
    g.maze(2, openMaze({"XOSOOOOOOOOOOOOOOOOOOX"}));
    g.start();
    g.gauge.setProgress(50);
    g.gaugeAm.setProgress(40);
    g.tick();
    EXPECT_EQ(g.s().LevelNo, 2);
    EXPECT_EQ(g.levelText.caption(), "2");
    EXPECT_EQ(g.gauge.Progress(), 70);
    EXPECT_EQ(g.gaugeAm.Progress(), 60);
    EXPECT_EQ(g.sounds.back(), "play 8");
    EXPECT_EQ(g.s().Score, 0);
    EXPECT_EQ(g.s().LoadLevel, 1);
    g.tick();
    EXPECT_EQ(g.s().PlayerCell, cellAt(2, 3)); // level 2 is loaded on the next tick
}

TEST(LevelCleared, TheTickRunsToItsEndWhenTheEnergyRunsOut) {
    Items r("XOOOSOOOOOOOOOOOOOOOOX");
    r.gauge.setProgress(5);
    // The balloon is already beside the player, so it hits in this tick and takes the last 5
    // energy.
    r.s().balloon(1) = BalloonSlot{P - 22, Direction::Down, 1};
    ObjectSlot& k = r.s().object(2);
    k = ObjectSlot{'K', P + 1, Direction::None};
    r.cell(P + 1).setVisible(true);
    r.s().object(1).Kind = 'X'; // the last enemy is gone too
    // No second maze is supplied: the level number rises in this tick, but loading would wait for
    // the next.
    r.tick();
    EXPECT_EQ(r.gameOvers, 1);
    EXPECT_EQ(r.s().Score, 50);  // the item was still collected
    EXPECT_EQ(r.s().LevelNo, 2); // and the level still cleared
    EXPECT_EQ(r.levelText.caption(), "2");
}
