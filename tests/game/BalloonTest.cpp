#include "GameRig.h"
#include <gtest/gtest.h>

using namespace tottle;
using namespace tottle::test;

namespace {
// The player starts at row 5, column 5, in the boxed-enemy maze.
std::vector<std::string> arena(std::vector<std::string> lines = {}) {
    auto rows = boxedEnemyMaze(lines);
    if (lines.size() < 4) rows[4] = "XOOOSOOOOOOOOOOOOOOOOX";
    return rows;
}
const CellIndex P = cellAt(5, 5);

struct Loaded : GameRig {
    explicit Loaded(std::vector<std::string> rows = arena()) {
        maze(1, rows);
        start();
        tick(); // loads level 1
        sounds.clear();
    }
};
} // namespace

TEST(Throw, BeforeAnyArrowSpendsABalloonButNothingFlies) {
    Loaded r;
    r.game.throwBalloon();
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"play 4"}));
    EXPECT_EQ(r.gaugeAm.Progress(), 99);
    EXPECT_EQ(r.s().balloon(1), (BalloonSlot{P, Direction::None, 0}));
    r.tick();
    EXPECT_EQ(r.s().balloon(1), (BalloonSlot{P, Direction::None, 0}));
}

TEST(Throw, RefusedFromAShownCellOrWithNoFreeSlotButTheStepIsCancelled) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "slots 1 to 39 in flight" : "own cell shown");
        Loaded r;
        r.game.arrowKey(Direction::Right);
        if (full)
            for (int s = 1; s <= 39; ++s)
                r.s().balloon(s) = BalloonSlot{cellAt(10, 3), Direction::Down, 1};
        else
            r.cell(P).setVisible(true);
        r.game.throwBalloon();
        EXPECT_EQ(r.s().MoveRequested, 0);
        EXPECT_TRUE(r.sounds.empty());
        EXPECT_EQ(r.gaugeAm.Progress(), 100);
        EXPECT_EQ(r.s().balloon(40), BalloonSlot{}); // slot 40 is never thrown into
    }
}

TEST(Balloon, ThrownAtAWallVanishesUndrawn) {
    Loaded r(arena({"XOOOOOOOOOOOOOOOOOOOOX", "XOOOOOOOOOOOOOOOOOOOOX", "XOOOOOOOOOOOOOOOOOOOOX",
                    "XOOXSOOOOOOOOOOOOOOOOX"}));
    r.game.arrowKey(Direction::Left); // facing the wall at column 4
    r.tick();
    const Tile wall = r.cell(P - 1).Picture();
    r.game.throwBalloon();
    r.tick();
    EXPECT_EQ(r.s().balloon(1), BalloonSlot{});
    EXPECT_TRUE(r.shown(P - 1));
    EXPECT_EQ(r.cell(P - 1).Picture(), wall);
    EXPECT_FALSE(r.shown(P));
    EXPECT_EQ(r.gaugeAm.Progress(), 99);
}

TEST(Balloon, FliesOneCellATickWithItsPicture) {
    Loaded r;
    r.game.arrowKey(Direction::Right);
    r.tick();
    r.game.throwBalloon(); // from P + 1, to the right
    r.tick();
    EXPECT_TRUE(r.shown(P + 2));
    EXPECT_EQ(r.cell(P + 2).Picture(), Tile::b82);
    r.tick();
    EXPECT_FALSE(r.shown(P + 2));
    EXPECT_TRUE(r.shown(P + 3));
    EXPECT_EQ(r.s().balloon(1).Cell, P + 3);
}

TEST(Balloon, ThrownBesideAnEnemyHitsItBeforeMoving) {
    // The enemy stands right of the player, walled in but for the player's side.
    auto rows = arena();
    rows[3].replace(5, 1, "X");
    rows[4].replace(5, 2, "FX");
    rows[5].replace(5, 1, "X");
    Loaded r(rows);
    for (auto& b : r.s().Balloons) b = BalloonSlot{}; // whatever it threw while loading
    r.gauge.setProgress(50);
    r.game.arrowKey(Direction::Up); // thrown upwards, the enemy is to the right
    r.game.throwBalloon();
    r.sounds.clear();
    r.game.phaseBalloons(); // the balloon phase of the next tick
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"play 2"}));
    EXPECT_EQ(r.s().Score, 10);
    EXPECT_EQ(r.point.caption(), "10");
    EXPECT_EQ(r.field.VisaPoint().Caption(), "30");
    EXPECT_EQ(r.gauge.Progress(), 52);
    EXPECT_EQ(r.s().object(1), (ObjectSlot{'D', P + 1, Direction::None}));
    EXPECT_TRUE(r.shown(P + 1));
    EXPECT_EQ(r.cell(P + 1).Picture(), Tile::b5);
    EXPECT_EQ(r.s().balloon(1), BalloonSlot{});
    // Beside the player, the bottle is collected by the object phase.
    r.game.phaseObjects();
    EXPECT_EQ(r.s().Score, 20);
    EXPECT_EQ(r.s().object(1).Kind, 'X');
}

TEST(Balloon, AnEnemyBalloonPassingBesideThePlayerHits) {
    Loaded r;
    r.s().balloon(3) = BalloonSlot{P + 23, Direction::Up, 1}; // flying up past the player's right
    r.tick();                                                 // moves to P + 1, beside the player
    EXPECT_EQ(r.s().balloon(3).Cell, P + 1);
    EXPECT_EQ(r.cell(P + 1).Picture(), Tile::b88);
    r.tick();
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"play 1"}));
    EXPECT_EQ(r.gauge.Progress(), 95);
    EXPECT_EQ(r.s().balloon(3), BalloonSlot{});
    EXPECT_FALSE(r.shown(P + 1));
}

TEST(Balloon, TwoHitsInOneTickAndTheSecondRepeatsTheEnd) {
    Loaded r;
    r.gauge.setProgress(5);
    r.s().balloon(1) = BalloonSlot{P - 1, Direction::Right, 1};
    r.s().balloon(2) = BalloonSlot{P + 22, Direction::Up, 1};
    r.tick();
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"play 1", "play 3", "loop 9", "play 1", "play 3",
                                                  "loop 9"}));
    EXPECT_EQ(r.gameOvers, 2);
    EXPECT_EQ(r.gauge.Progress(), 0);
    EXPECT_FALSE(r.timerSpel.enabled());
}

TEST(Balloon, EnteringAnotherBalloonsCellFliesOnWithoutDrawing) {
    Loaded r;
    const CellIndex n = cellAt(12, 10);
    r.s().balloon(1) = BalloonSlot{n - 1, Direction::Right, 0};
    r.s().balloon(2) = BalloonSlot{n - 22, Direction::Down, 0};
    r.tick(); // slot 1 is drawn in n; slot 2 finds n shown by it and moves in undrawn
    ASSERT_EQ(r.s().balloon(1).Cell, n);
    EXPECT_EQ(r.s().balloon(2).Cell, n);
    EXPECT_EQ(r.cell(n).Picture(), Tile::b82);
    EXPECT_FALSE(r.shown(n - 22));
    r.tick(); // both fly on in their own directions
    EXPECT_EQ(r.s().balloon(1).Cell, n + 1);
    EXPECT_EQ(r.cell(n + 1).Picture(), Tile::b82);
    EXPECT_EQ(r.s().balloon(2).Cell, n + 22);
    EXPECT_EQ(r.cell(n + 22).Picture(), Tile::b81);
    EXPECT_FALSE(r.shown(n));
}

TEST(HalfTick, ALowGaugeBlinksAndRefillsUpToThree) {
    Loaded r;
    r.gaugeAm.setProgress(2);
    std::vector<Colour> colours;
    int refilledAt = -1;
    for (int i = 0; i < 60 && refilledAt < 0; ++i) {
        r.tick();
        colours.push_back(r.gaugeAm.ForeColor());
        if (r.gaugeAm.Progress() == 3) refilledAt = i;
    }
    ASSERT_GE(refilledAt, 0) << "no refill in 60 ticks";
    for (std::size_t i = 1; i < colours.size(); ++i) EXPECT_NE(colours[i], colours[i - 1]);
    for (int i = 0; i < 10; ++i) {
        r.tick();
        EXPECT_EQ(r.gaugeAm.ForeColor(), Colour::Blue);
        EXPECT_EQ(r.gaugeAm.Progress(), 3);
    }
}

// A fresh balloon is not drawn until it flies; an enemy may step into its cell
// meanwhile. When the balloon flies on, the enemy stays drawn.
TEST(Balloon, LeavingACellDoesNotHideTheEnemyThatSteppedIn) {
    Loaded r;
    const CellIndex b = cellAt(15, 10);
    r.s().balloon(1) = BalloonSlot{b, Direction::Right, 1}; // thrown by an enemy, not yet drawn
    ObjectSlot& e = r.s().object(2);
    e = ObjectSlot{'F', b - 22, Direction::Down};
    r.cell(b - 22).setVisible(true);
    r.cell(b - 21).setVisible(true); // walls at its sides: it walks straight down
    r.cell(b - 23).setVisible(true);
    r.game.moveEnemy(e, 1);
    ASSERT_EQ(e.Cell, b);
    r.game.phaseBalloons();
    EXPECT_EQ(r.s().balloon(1).Cell, b + 1);
    EXPECT_TRUE(r.shown(b)) << "the enemy in the balloon's old cell is still drawn";
    EXPECT_TRUE(r.shown(b + 1));
}
