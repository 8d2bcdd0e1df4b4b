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
    ObjectSlot& enemy(int k, int dir) {
        ObjectSlot& e = s().object(2);
        e = ObjectSlot{'F', k, dir};
        cell(k).setPicture(Tile::b11);
        cell(k).setVisible(true);
        return e;
    }
    void wall(int k) { cell(k).setVisible(true); }
};
const int C = at(12, 10); // the enemies' cell in most cases
} // namespace

TEST(Enemy, TurnsIntoSideOpeningsByTheTable) {
    // A vertical mover (up) with the cell ahead free; which sides are free,
    // the slot's draw r, and the direction it then walks.
    struct Case {
        bool right, left;
        int r, walks;
    };
    const Case cases[] = {
        {true, true, 1, 2},   {true, true, 2, 4},   {true, true, 3, 4},  {true, false, 1, 2},
        {true, false, 2, 1},  {true, false, 3, 1},  {false, true, 1, 4}, {false, true, 3, 4},
        {false, false, 1, 1}, {false, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right " << c.right << " left " << c.left << " r " << c.r);
        Arena f;
        ObjectSlot& e = f.enemy(C, 1);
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
        ObjectSlot& e = f.enemy(C, 2);
        f.game.moveEnemy(e, r);
        EXPECT_EQ(e.Dir, r == 1 ? 1 : 3);
    }
}

TEST(Enemy, AtACorridorEndOnlyTheWayDownIsTaken) {
    // The top end of a vertical corridor: walls left, right and above.
    for (int dir = 1; dir <= 4; ++dir) {
        SCOPED_TRACE(dir);
        Arena f;
        ObjectSlot& e = f.enemy(C, dir);
        f.wall(C - 1);
        f.wall(C + 1);
        f.wall(C - 22);
        f.game.moveEnemy(e, 1);
        if (dir == 1) {
            EXPECT_EQ(e.Cell, C); // refused: a new direction is drawn
            EXPECT_GE(e.Dir, 1);
            EXPECT_LE(e.Dir, 4);
        } else {
            EXPECT_EQ(e.Cell, C + 22);
            EXPECT_EQ(e.Dir, 3);
        }
    }
}

TEST(Enemy, BoxedInNeverMovesButDrawsANewDirection) {
    Arena f;
    ObjectSlot& e = f.enemy(C, 1);
    for (int d = 1; d <= 4; ++d) f.wall(neighbour(C, d));
    SplitMix64 expect(f.rng.state());
    for (int i = 0; i < 8; ++i) {
        f.game.moveEnemy(e, 1 + i % 3);
        EXPECT_EQ(e.Cell, C);
        EXPECT_EQ(e.Dir, static_cast<int>(expect.Random(4)) + 1);
    }
    EXPECT_EQ(f.cell(C).Picture(), Tile::b11); // only a step changes the picture
}

TEST(Enemy, TwoHeadingForOneCellTheLowerSlotGoesFirst) {
    Arena f;
    // A vertical corridor: C - 22 (slot 2, going down), C free, C + 22 (slot 3, going up).
    for (int k : {C - 22, C, C + 22}) {
        f.wall(k - 1);
        f.wall(k + 1);
    }
    ObjectSlot& a = f.enemy(C - 22, 3);
    ObjectSlot& b = f.s().object(3);
    b = ObjectSlot{'F', C + 22, 1};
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
    const int loaded = g.s().object(1).Cell;
    EXPECT_EQ(g.s().HalfTick, 0);
    g.tick(); // HalfTick back to 1: enemies move (every neighbour is free)
    EXPECT_EQ(g.s().HalfTick, 1);
    EXPECT_NE(g.s().object(1).Cell, loaded);
    const int moved = g.s().object(1).Cell;
    g.tick();
    EXPECT_EQ(g.s().object(1).Cell, moved); // not on the ticks between
}

TEST(Enemy, MayStepIntoThePlayersCell) {
    Arena f;
    const int p = f.s().PlayerCell; // row 2, column 2: the cell below it is free
    ObjectSlot& e = f.enemy(p + 22, 1);
    f.wall(p + 21);
    f.wall(p + 23);
    f.game.moveEnemy(e, 1);
    EXPECT_EQ(e.Cell, p);
    EXPECT_EQ(f.gauge.Progress(), 100);
}

TEST(Enemy, AimsAlongADrawnAxisAndThrowsOnlyIntoAFreeCell) {
    Arena f;
    const int p = f.s().PlayerCell; // row 2, column 2
    // In the player's row: the axis is drawn; vertical gives up (equal Top), horizontal left.
    const int e = at(2, 10);
    for (int trial = 0; trial < 6; ++trial) {
        ObjectSlot& slot = f.enemy(e, 2);
        SplitMix64 peek(f.rng.state());
        const bool vertical = peek.Random(2) == 1;
        ASSERT_TRUE(f.game.aimEnemy(slot));
        EXPECT_EQ(slot.Dir, vertical ? 1 : 4);
    }
    // Not in line: no draw, no turn.
    ObjectSlot& off = f.enemy(at(9, 9), 2);
    const auto before = f.rng.state();
    EXPECT_FALSE(f.game.aimEnemy(off));
    EXPECT_EQ(f.rng.state(), before);
    EXPECT_EQ(off.Dir, 2);
    // Facing a shown cell: nothing is thrown and the free slot stays free.
    ObjectSlot& walled = f.enemy(at(2, 10), 4);
    f.wall(at(2, 9));
    f.game.enemyThrow(walled);
    EXPECT_EQ(f.s().balloon(1), BalloonSlot{});
    EXPECT_TRUE(f.sounds.empty());
    // Facing a free cell: the balloon goes into the first free slot, drawn later.
    ObjectSlot& free = f.enemy(at(2, 14), 4);
    f.game.enemyThrow(free);
    EXPECT_EQ(f.s().balloon(1), (BalloonSlot{at(2, 13), 4, 1}));
    EXPECT_FALSE(f.shown(at(2, 13)));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"play 0"}));
    (void)p;
}

TEST(Enemy, NoThrowWhileThirtyNineBalloonsFly) {
    Arena f;
    for (int s = 1; s <= 39; ++s) f.s().balloon(s) = BalloonSlot{at(20, 3), 3, 0};
    ObjectSlot& e = f.enemy(at(2, 14), 4);
    f.game.enemyThrow(e);
    EXPECT_EQ(f.s().balloon(40), BalloonSlot{});
    EXPECT_TRUE(f.sounds.empty());
}
