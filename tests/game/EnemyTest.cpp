#include "GameRig.h"
#include <gtest/gtest.h>

using namespace tottle;
using namespace tottle::test;

namespace {
// The boxed-enemy maze with the player at row 2, column 2; tests place their
// own enemy in slot 2.
struct Arena : GameRig {
    Arena() {
        maze(1, boxedEnemyMaze({"XSOOOOOOOOOOOOOOOOOOOX"}));
        start();
        tick();
        sounds.clear();
    }
    ObjectSlot& enemy(CellIndex k, Direction dir) {
        ObjectSlot& e = s().object(2);
        e = ObjectSlot{'F', k, dir};
        cell(k).setPicture(Tile::b11);
        cell(k).setVisible(true);
        return e;
    }
    void wall(CellIndex k) { cell(k).setVisible(true); }
};
const CellIndex C = cellAt(12, 10); // the enemies' cell in most cases
using enum Direction;
} // namespace

TEST(Enemy, TurnsIntoSideOpeningsByTheTable) {
    // A vertical mover (up) with the cell ahead free; which sides are free,
    // the slot's draw r, and the direction it then walks.
    struct Case {
        bool right, left;
        int r;
        Direction walks;
    };
    const Case cases[] = {
        {true, true, 1, Right},  {true, true, 2, Left},  {true, true, 3, Left},
        {true, false, 1, Right}, {true, false, 2, Up},   {true, false, 3, Up},
        {false, true, 1, Left},  {false, true, 3, Left}, {false, false, 1, Up},
        {false, false, 2, Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right " << c.right << " left " << c.left << " r " << c.r);
        Arena f;
        ObjectSlot& e = f.enemy(C, Up);
        if (!c.right) f.wall(C + 1);
        if (!c.left) f.wall(C - 1);
        f.game.moveEnemy(e, c.r);
        EXPECT_EQ(e.Dir, c.walks);
        EXPECT_EQ(e.Cell, neighbour(C, c.walks));
        EXPECT_FALSE(f.shown(C));
        EXPECT_TRUE(f.shown(e.Cell));
        EXPECT_EQ(f.cell(e.Cell).Picture(), enemyTile(c.walks, f.s().AnimFrame == 1));
    }
    // A horizontal mover turns up (r = 1) or down.
    for (int r : {1, 2}) {
        Arena f;
        ObjectSlot& e = f.enemy(C, Right);
        f.game.moveEnemy(e, r);
        EXPECT_EQ(e.Dir, r == 1 ? Up : Down);
    }
}

TEST(Enemy, AtACorridorEndOnlyTheWayDownIsTaken) {
    // The top end of a vertical corridor: walls left, right and above.
    for (Direction dir : AllDirections) {
        SCOPED_TRACE(directionNumber(dir));
        Arena f;
        ObjectSlot& e = f.enemy(C, dir);
        f.wall(C - 1);
        f.wall(C + 1);
        f.wall(C - 22);
        f.game.moveEnemy(e, 1);
        if (dir == Up) {
            EXPECT_EQ(e.Cell, C); // refused: a new direction is drawn
            EXPECT_TRUE(isDirection(e.Dir));
        } else {
            EXPECT_EQ(e.Cell, C + 22);
            EXPECT_EQ(e.Dir, Down);
        }
    }
}

TEST(Enemy, BoxedInNeverMovesButDrawsANewDirection) {
    Arena f;
    ObjectSlot& e = f.enemy(C, Up);
    for (Direction d : AllDirections) f.wall(neighbour(C, d));
    SplitMix64 expect(f.rng.state());
    for (int i = 0; i < 8; ++i) {
        f.game.moveEnemy(e, 1 + i % 3);
        EXPECT_EQ(e.Cell, C);
        EXPECT_EQ(directionNumber(e.Dir), static_cast<int>(expect.Random(4)) + 1);
    }
    EXPECT_EQ(f.cell(C).Picture(), Tile::b11); // only a step changes the picture
}

TEST(Enemy, TwoHeadingForOneCellTheLowerSlotGoesFirst) {
    Arena f;
    // A vertical corridor: C - 22 (slot 2, going down), C free, C + 22 (slot 3, going up).
    for (CellIndex k : {C - 22, C, C + 22}) {
        f.wall(k - 1);
        f.wall(k + 1);
    }
    ObjectSlot& a = f.enemy(C - 22, Down);
    ObjectSlot& b = f.s().object(3);
    b = ObjectSlot{'F', C + 22, Up};
    f.wall(C + 22);
    f.game.moveEnemy(a, 2);
    f.game.moveEnemy(b, 2);
    EXPECT_EQ(a.Cell, C);
    EXPECT_EQ(b.Cell, C + 22); // refused: the cell is now shown
}

TEST(Enemy, FirstStepsOnTheSecondTickOfANewGame) {
    GameRig g;
    auto rows = openMaze({"XSOOOOOOOOOOOOOOOOOOOX"});
    rows[12].replace(9, 1, "F");
    g.maze(1, rows);
    g.start();
    g.tick();
    const CellIndex loaded = g.s().object(1).Cell;
    EXPECT_EQ(g.s().HalfTick, 0);
    g.tick(); // HalfTick back to 1: enemies move (every neighbour is free)
    EXPECT_EQ(g.s().HalfTick, 1);
    EXPECT_NE(g.s().object(1).Cell, loaded);
    const CellIndex moved = g.s().object(1).Cell;
    g.tick();
    EXPECT_EQ(g.s().object(1).Cell, moved); // not on the ticks between
}

TEST(Enemy, MayStepIntoThePlayersCell) {
    Arena f;
    const CellIndex p = f.s().PlayerCell; // row 2, column 2: the cell below it is free
    ObjectSlot& e = f.enemy(p + 22, Up);
    f.wall(p + 21);
    f.wall(p + 23);
    f.game.moveEnemy(e, 1);
    EXPECT_EQ(e.Cell, p);
    EXPECT_EQ(f.gauge.Progress(), 100);
}

TEST(Enemy, AimsAlongADrawnAxisAndThrowsOnlyIntoAFreeCell) {
    Arena f;
    const CellIndex p = f.s().PlayerCell; // row 2, column 2
    // In the player's row: the axis is drawn; vertical gives up (equal Top), horizontal left.
    const CellIndex e = cellAt(2, 10);
    for (int trial = 0; trial < 6; ++trial) {
        ObjectSlot& slot = f.enemy(e, Right);
        SplitMix64 peek(f.rng.state());
        const bool vertical = peek.Random(2) == 1;
        ASSERT_TRUE(f.game.aimEnemy(slot));
        EXPECT_EQ(slot.Dir, vertical ? Up : Left);
    }
    // Not in line: no draw, no turn.
    ObjectSlot& off = f.enemy(cellAt(9, 9), Right);
    const auto before = f.rng.state();
    EXPECT_FALSE(f.game.aimEnemy(off));
    EXPECT_EQ(f.rng.state(), before);
    EXPECT_EQ(off.Dir, Right);
    // Facing a shown cell: nothing is thrown and the free slot stays free.
    ObjectSlot& walled = f.enemy(cellAt(2, 10), Left);
    f.wall(cellAt(2, 9));
    f.game.enemyThrow(walled);
    EXPECT_EQ(f.s().balloon(1), BalloonSlot{});
    EXPECT_TRUE(f.sounds.empty());
    // Facing a free cell: the balloon goes into the first free slot, drawn later.
    ObjectSlot& free = f.enemy(cellAt(2, 14), Left);
    f.game.enemyThrow(free);
    EXPECT_EQ(f.s().balloon(1), (BalloonSlot{cellAt(2, 13), Left, 1}));
    EXPECT_FALSE(f.shown(cellAt(2, 13)));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"play 0"}));
    (void)p;
}

TEST(Enemy, NoThrowWhileThirtyNineBalloonsFly) {
    Arena f;
    for (int s = 1; s <= 39; ++s) f.s().balloon(s) = BalloonSlot{cellAt(20, 3), Down, 0};
    ObjectSlot& e = f.enemy(cellAt(2, 14), Left);
    f.game.enemyThrow(e);
    EXPECT_EQ(f.s().balloon(40), BalloonSlot{});
    EXPECT_TRUE(f.sounds.empty());
}
