#include "game/Maze.h"
#include "Printers.h"
#include "TempFolder.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tottle;
using tottle::test::TempFolder;
namespace fs = std::filesystem;

TEST(MazeLines, AllThreeLineEndsSplitAlike) {
    const std::vector<std::string> expect = {"first", "XSO", "", "XX"};
    for (const char* text : {"first\r\nXSO\r\n\r\nXX\r\n", "first\nXSO\n\nXX\n",
                             "first\rXSO\r\rXX\r", "first\r\nXSO\n\rXX"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(splitLines(text), expect);
    }
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
}

TEST(MazeDecode, DrawsInReadingOrder) {
    // Row 2: a wall, S, F, E, then walls to the end; row 3 all walls, and the
    // rows missing after it repeat it.
    std::vector<std::string> lines = {"title", "XXXX", "XSFEXXXXXXXXXXXXXXXXXX",
                                      "XXXXXXXXXXXXXXXXXXXXXX"};
    SplitMix64 expect(42);
    SplitMix64 rng(42);
    DecodedMaze m = decodeMaze(lines, rng);
    // Reading order: row 1 (22 walls), then row 2: wall (col 1), S, F, E, 18 walls...
    for (int j = 1; j <= 22; ++j) {
        Tile w = wallTile(static_cast<int>(expect.Random(9)) + 1);
        EXPECT_EQ(m.cells[static_cast<std::size_t>(j)].picture, w) << "row 1 column " << j;
    }
    Tile first = wallTile(static_cast<int>(expect.Random(9)) + 1);
    EXPECT_EQ(m.cells[23].picture, first);
    const auto enemyDir = static_cast<Direction>(static_cast<int>(expect.Random(4)) + 1);
    EXPECT_EQ(m.objects[0], (ObjectSlot{'F', CellIndex(25), enemyDir}));
    EXPECT_EQ(m.objects[1], (ObjectSlot{'E', CellIndex(26), Direction::None}));
    EXPECT_EQ(m.cells[25].picture, Tile::b11);
    Tile next = wallTile(static_cast<int>(expect.Random(9)) + 1);
    EXPECT_EQ(m.cells[27].picture, next);
    EXPECT_EQ(m.start, CellIndex(24));
    EXPECT_FALSE(m.cells[24].visible);
    EXPECT_EQ(m.objectCount, 2);
    EXPECT_EQ(m.objects[2].Kind, 'Q');
}

TEST(MazeDecode, ObjectsAfterTheFortiethAreDrawnButGetNoSlot) {
    std::vector<std::string> lines = {"title", "X"};
    for (int r = 0; r < 3; ++r) lines.push_back("XEEEEEEEEEEEEEEEEEEEEX"); // 20 a row
    lines.push_back("XOSOOOOOOOOOOOOOOOOOOX");
    for (int r = 0; r < 22; ++r) lines.push_back("XOOOOOOOOOOOOOOOOOOOOX");
    SplitMix64 rng(1);
    DecodedMaze m = decodeMaze(lines, rng);
    EXPECT_EQ(m.objectCount, 40);
    EXPECT_EQ(m.extraObjects, 20);
    EXPECT_EQ(m.objects[39].Cell, cellAt(3, 21));
    const MazeCell& extra = m.cells[static_cast<std::size_t>(cellAt(4, 2).number())];
    EXPECT_TRUE(extra.visible);
    EXPECT_EQ(extra.picture, Tile::b1);
}

TEST(MazeRead, RefusesWhatIsNotARegularFileAndNamesIt) {
    TempFolder d;
    fs::create_directory(d.path() / "b1.qwe");
    ::mkfifo((d.path() / "b2.qwe").c_str(), 0600); // must not hang
    for (const char* name : {"b1.qwe", "b2.qwe", "b3.qwe"}) {
        MazeRead r = readMazeFile(d.file(name));
        EXPECT_FALSE(r.ok) << name;
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    }
}

TEST(MazeRead, ReadsOnlyTheLinesTheMazeNeeds) {
    TempFolder d;
    std::string text = std::string(1 << 19, 'T') + "\r\n"; // a long first line
    for (int i = 0; i < 40; ++i) text += "XOOOOOOOOOOOOOOOOOOOOX" + std::string(500, 'z') + "\n";
    d.write("b1.qwe", text);
    MazeRead r = readMazeFile(d.file("b1.qwe"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines.size(), MazeLinesRead);
    EXPECT_EQ(r.lines[1].substr(0, 22), "XOOOOOOOOOOOOOOOOOOOOX");
    EXPECT_LE(r.lines[0].size(), 256u);
}

// A file without line breaks is read only to its first mebibyte, as if it
// ended there: the rows beyond that are missing, and the load never waits.
TEST(MazeRead, NothingBeyondTheFirstMebibyteIsRead) {
    TempFolder d;
    // The first line fills the limit.
    d.write("b1.qwe", std::string(MazeReadLimit - 1, 'T') + "\nXSOOOOOOOOOOOOOOOOOOOX\n");
    MazeRead r = readMazeFile(d.file("b1.qwe"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines.size(), 1u);
    // One byte fewer before it, and the row is there.
    d.write("b1.qwe", std::string(MazeReadLimit - 2, 'T') + "\nXS");
    r = readMazeFile(d.file("b1.qwe"));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], "X");
}
