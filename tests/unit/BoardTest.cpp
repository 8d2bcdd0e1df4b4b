/*
 * Checks the numbering and placing of board cells, the state the board is built in and what
 * blocks, then the limits of the gauge and the names of the tiles. Board works on the pictures of
 * a Field handed to it, so the tests set up or inspect the same objects from either side.
 */
#include "game/Board.h"
#include "toolkit/Gauge.h"
#include "toolkit/Tiles.h"
#include <gtest/gtest.h>

using namespace tottle;

TEST(Board, CellPositionsAndNeighbours) {
    struct Row {
        CellIndex k;
        int left, top, row, column;
    };
    // Cells count from 1 along rows of 22, each 20 by 20. For cell 24, 23 / 22 gives the second
    // row and the remainder 1 the second column, so left and top are both 20.
    for (const Row& r : {Row{1, 0, 0, 1, 1}, Row{22, 420, 0, 1, 22}, Row{23, 0, 20, 2, 1},
                         Row{24, 20, 20, 2, 2}, Row{616, 420, 540, 28, 22}}) {
        SCOPED_TRACE(r.k);
        EXPECT_EQ(cellLeft(r.k), r.left);
        EXPECT_EQ(cellTop(r.k), r.top);
        EXPECT_EQ(cellRow(r.k), r.row);
        EXPECT_EQ(cellColumn(r.k), r.column);
        EXPECT_EQ(cellAt(r.row, r.column), r.k);
    }
    // Directions are 1 up, 2 right, 3 down and 4 left; up and down move by 22 cells.
    EXPECT_EQ(neighbour(24, 1), 2);
    EXPECT_EQ(neighbour(24, 2), 25);
    EXPECT_EQ(neighbour(24, 3), 46);
    EXPECT_EQ(neighbour(24, 4), 23);
    // No edge test: column 1's left neighbour is the end of the row above.
    EXPECT_EQ(neighbour(23, 4), 22);
    EXPECT_EQ(neighbour(22, 2), 23);
}

TEST(Board, BuildPlacesEveryCellHiddenWithTheBottle) {
    Field field;
    // One cell is altered beforehand to show that build() resets visibility and picture.
    field.image(30).setVisible(true);
    field.image(30).setPicture(Tile::b22);
    Board board(field);
    board.build();
    for (CellIndex k = 1; k <= BoardCells; ++k) {
        const PictureItem& img = board.image(k);
        ASSERT_EQ(&img, &field.image(k));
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
    EXPECT_FALSE(board.blocks(100));
    board.image(100).setVisible(true); // the start-up bottle still blocks
    EXPECT_TRUE(board.blocks(100));
    board.image(100).setPicture(Tile::b85);
    board.image(100).setVisible(false);
    board.image(100).setVisible(true);
    EXPECT_EQ(board.image(100).Picture(), Tile::b85);
    // 0 and 617 lie just outside the cells 1 to 616 and count as blocked.
    EXPECT_TRUE(board.blocks(0));
    EXPECT_TRUE(board.blocks(617));
}

TEST(Gauge, ProgressIsHeldToZeroToHundred) {
    GaugeModel g(Colour::Green, Colour::Red);
    struct Step {
        int add, expect;
    };
    g.setProgress(95);
    // Each step adds to the held value: 95 + 10 stops at 100, 100 - 97 is 3, 3 - 5 stops at 0, and
    // 0 + 250 stops at 100.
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
    EXPECT_EQ(tileName(playerTile(4, false)), "b44b");
    EXPECT_EQ(tileName(enemyTile(2, true)), "b12");
    EXPECT_EQ(tileName(balloonTile(1, false)), "b84");
    EXPECT_EQ(tileName(balloonTile(3, true)), "b85");
    // The start of a valid name such as b21 is not itself a name.
    EXPECT_FALSE(tileByName("b2"));
}
