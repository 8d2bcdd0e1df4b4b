/*
 * Checks the arithmetic of a board of 28 rows by 22 columns, whose cells are numbered 1 to 616 in
 * reading order, so that a neighbour is just an offset of 1 or 22. Directions, gauge limits and
 * tile names are checked on plain values. The build and blocking tests need more: a Field holds
 * the images, a Board hands out those same images, and build() puts them in the state the later
 * checks count on.
 */
#include "game/Board.h"
#include "Printers.h"
#include "toolkit/Gauge.h"
#include "toolkit/Tiles.h"
#include <gtest/gtest.h>

using namespace tottle;

TEST(Board, CellPositionsAndNeighbours) {
    struct Row {
        int k, left, top, row, column;
    };
    // Cells are 20 units wide and high. For 616, 615 is 27 * 22 + 21, which gives row 28, column
    // 22, left 21 * 20 = 420 and top 27 * 20 = 540.
    for (const Row& r : {Row{1, 0, 0, 1, 1}, Row{22, 420, 0, 1, 22}, Row{23, 0, 20, 2, 1},
                         Row{24, 20, 20, 2, 2}, Row{616, 420, 540, 28, 22}}) {
        SCOPED_TRACE(r.k);
        const CellIndex k(r.k);
        EXPECT_EQ(cellLeft(k), r.left);
        EXPECT_EQ(cellTop(k), r.top);
        EXPECT_EQ(cellRow(k), r.row);
        EXPECT_EQ(cellColumn(k), r.column);
        EXPECT_EQ(cellAt(r.row, r.column), k);
    }
    using enum Direction;
    EXPECT_EQ(neighbour(CellIndex(24), Up), CellIndex(2));
    EXPECT_EQ(neighbour(CellIndex(24), Right), CellIndex(25));
    EXPECT_EQ(neighbour(CellIndex(24), Down), CellIndex(46));
    EXPECT_EQ(neighbour(CellIndex(24), Left), CellIndex(23));
    EXPECT_EQ(neighbour(CellIndex(24), None), CellIndex(24));
    // No edge test: column 1's left neighbour is the end of the row above.
    EXPECT_EQ(neighbour(CellIndex(23), Left), CellIndex(22));
    EXPECT_EQ(neighbour(CellIndex(22), Right), CellIndex(23));
}

TEST(Board, ACellIsItsNumberAndAnOffsetGivesAnother) {
    EXPECT_EQ(CellIndex(), NoCell);
    EXPECT_EQ(NoCell.number(), 0);
    EXPECT_EQ(DefaultStartCell.number(), 24);
    struct Row {
        int number;
        bool onBoard;
    };
    for (Row r : {Row{-22, false}, Row{0, false}, Row{1, true}, Row{616, true}, Row{617, false}}) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(CellIndex(r.number).number(), r.number);
        EXPECT_EQ(CellIndex(r.number).onBoard(), r.onBoard);
    }
    const CellIndex k = cellAt(5, 5);
    EXPECT_EQ(k + 1, neighbour(k, Direction::Right));
    EXPECT_EQ(k - BoardColumns, neighbour(k, Direction::Up));
    EXPECT_EQ((k + 23).number(), k.number() + 23);
    EXPECT_LT(k, k + 1);
    CellIndex next = k;
    EXPECT_EQ(++next, k + 1);
    int cells = 0;
    // The loop ends only when c has stepped past LastCell, so ++ must be able to leave the board.
    for (CellIndex c = FirstCell; c <= LastCell; ++c) ++cells;
    EXPECT_EQ(cells, BoardCells);
}

TEST(Board, DirectionsAreTheNumbersADumpPrints) {
    using enum Direction;
    EXPECT_EQ(directionNumber(None), 0);
    EXPECT_EQ(directionNumber(Up), 1);
    EXPECT_EQ(directionNumber(Right), 2);
    EXPECT_EQ(directionNumber(Down), 3);
    EXPECT_EQ(directionNumber(Left), 4);
    // n is an index from 0 here, not a directionNumber, which starts at 1 for Up.
    for (int n = 0; n < DirectionCount; ++n) {
        EXPECT_EQ(nthDirection(n), AllDirections[n]);
        EXPECT_TRUE(isDirection(AllDirections[n]));
    }
    EXPECT_FALSE(isDirection(None));
    EXPECT_FALSE(isDirection(static_cast<Direction>(5)));
}

TEST(Board, BuildPlacesEveryCellHiddenWithTheBottle) {
    Field field;
    // One image is spoiled first, so the loop below proves that build() resets old state.
    field.image(30).setVisible(true);
    field.image(30).setPicture(Tile::b22);
    Board board(field);
    board.build();
    for (CellIndex k = FirstCell; k <= LastCell; ++k) {
        const PictureItem& img = board.image(k);
        // Comparing addresses shows that the board keeps no copies: a change made through either
        // object is seen through both.
        ASSERT_EQ(&img, &field.image(k.number()));
        ASSERT_FALSE(img.Visible());
        ASSERT_EQ(img.Picture(), Tile::b1);
        ASSERT_EQ(img.Left(), cellLeft(k));
        ASSERT_EQ(img.Top(), cellTop(k));
    }
}

TEST(Board, AShownCellBlocksWhateverItShowsAndKeepsItsPictureWhenHidden) {
    Field field;
    Board board(field);
    board.build();
    const CellIndex k(100);
    EXPECT_FALSE(board.blocks(k));
    board.image(k).setVisible(true); // the start-up bottle still blocks
    EXPECT_TRUE(board.blocks(k));
    board.image(k).setPicture(Tile::b85);
    board.image(k).setVisible(false);
    board.image(k).setVisible(true);
    EXPECT_EQ(board.image(k).Picture(), Tile::b85);
    // Numbers just outside either end count as blocked, so a step off the top or bottom is refused
    // like a step into a wall.
    EXPECT_TRUE(board.blocks(NoCell));
    EXPECT_TRUE(board.blocks(CellIndex(617)));
}

TEST(Gauge, ProgressIsHeldToZeroToHundred) {
    GaugeModel g(Colour::Green, Colour::Red);
    struct Step {
        int add, expect;
    };
    g.setProgress(95);
    // Each step starts from the held value: 95 + 10 is cut to 100, 100 - 97 gives 3, 3 - 5 is
    // raised to 0.
    for (Step s : {Step{10, 100}, Step{-97, 3}, Step{-5, 0}, Step{250, 100}}) {
        g.setProgress(g.Progress() + s.add);
        EXPECT_EQ(g.Progress(), s.expect);
    }
    g.setProgress(-2147483647);
    EXPECT_EQ(g.Progress(), 0);
}

TEST(Tiles, NamesRoundTripAndFollowTheScheme) {
    for (Tile t : allTiles()) EXPECT_EQ(tileByName(tileName(t)), t);
    EXPECT_EQ(tileName(wallTile(1)), "b21");
    EXPECT_EQ(tileName(wallTile(9)), "b29");
    EXPECT_EQ(tileName(playerTile(Direction::Left, false)), "b44b");
    EXPECT_EQ(tileName(enemyTile(Direction::Right, true)), "b12");
    EXPECT_EQ(tileName(balloonTile(Direction::Up, false)), "b84");
    // The flag moves the number up by four: Down is b81 without it and b85 with it.
    EXPECT_EQ(tileName(balloonTile(Direction::Down, true)), "b85");
    // A mere prefix of b21 to b29 must not match.
    EXPECT_FALSE(tileByName("b2"));
}
