// A cell painted into a maze text: the letter in its line and column, the
// rest of the maze reading as it did, and changes that say exactly what was
// done to the text.
#include "editor/MazePaint.h"
#include "toolkit/Random.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace tottle;

namespace {

using Lines = std::vector<std::string>;

// What each cell is as the game reads it: its maze letter, every other
// character being a wall like X.
std::array<char, BoardCells + 1> readings(const Lines& lines) {
    SplitMix64 rng(0);
    std::array<char, BoardCells + 1> cells = decodeMaze(lines, rng).letters;
    for (char& c : cells)
        if (!isMazeLetter(c)) c = 'X';
    return cells;
}

// The changes made to the text as a text area makes them, one after the
// other: the check that they say what paintCell did.
Lines applied(Lines lines, const std::vector<TextChange>& changes) {
    for (const TextChange& c : changes) {
        const auto i = static_cast<std::size_t>(c.line - 1);
        if (lines.size() <= i) lines.resize(i + 1);
        std::string& l = lines[i];
        EXPECT_GE(c.column, 1);
        EXPECT_LE(static_cast<std::size_t>(c.column - 1), l.size()) << "past the line's end";
        l.replace(static_cast<std::size_t>(c.column - 1), static_cast<std::size_t>(c.replaced),
                  c.text);
    }
    return lines;
}

Lines openRows() {
    Lines lines{"Title", std::string(22, 'X')};
    for (int r = 2; r <= 27; ++r) lines.push_back("X" + std::string(20, 'O') + "X");
    lines.push_back(std::string(22, 'X'));
    return lines;
}

TEST(MazePaint, TheLetterGoesIntoItsLineAndColumn) {
    struct Case {
        const char* name;
        Lines lines;
        int row, column;
        char letter;
        Lines after;
        std::vector<TextChange> changes;
    };
    const Lines open = openRows();
    auto with = [&](std::initializer_list<std::pair<int, std::string>> set) {
        Lines l = open;
        for (const auto& [line, text] : set) {
            if (l.size() < static_cast<std::size_t>(line)) l.resize(static_cast<std::size_t>(line));
            l[static_cast<std::size_t>(line - 1)] = text;
        }
        return l;
    };
    const std::string openRow = "X" + std::string(20, 'O') + "X";
    const Case cases[] = {
        {"a whole line",
         open,
         5,
         10,
         'F',
         with({{6, "XOOOOOOOOFOOOOOOOOOOOX"}}),
         {{6, 10, 1, "F"}}},
        // Row 2's missing cells repeat row 1, the top wall: it gains walls.
        {"a short line",
         with({{3, "XSO"}}),
         2,
         8,
         'E',
         with({{3, "XSOXXXXE"}}),
         {{3, 4, 0, "XXXXE"}}},
        {"just past a short line's end",
         with({{3, "XSO"}}),
         2,
         4,
         'K',
         with({{3, "XSOK"}}),
         {{3, 4, 0, "K"}}},
        // Row 6 repeats row 5: it keeps its passage where row 5 gets the wall.
        {"above a short line",
         with({{7, "X"}}),
         5,
         6,
         'X',
         with({{6, "XOOOOXOOOOOOOOOOOOOOOX"}, {7, "XOOOOO"}}),
         {{7, 2, 0, "OOOOO"}, {6, 6, 1, "X"}}},
        {"a line longer than the maze",
         with({{4, openRow + "tail"}}),
         3,
         21,
         'D',
         with({{4, "X" + std::string(19, 'O') + "DXtail"}}),
         {{4, 21, 1, "D"}}},
        // Rows missing at the end repeat the last line: the new line and the
        // one after it hold what they read.
        {"rows missing at the end",
         Lines(open.begin(), open.begin() + 4),
         6,
         3,
         'A',
         [&] {
             Lines l(open.begin(), open.begin() + 4);
             l.resize(7);
             l[6] = "XOA";
             l.push_back("XOO");
             return l;
         }(),
         {{8, 1, 0, "XOO"}, {7, 1, 0, "XOA"}}},
        {"a character read as a wall",
         with({{4, "XOOxOOOOOOOOOOOOOOOOOX"}}),
         3,
         4,
         'X',
         with({{4, "XOOXOOOOOOOOOOOOOOOOOX"}}),
         {{4, 4, 1, "X"}}},
        {"a passage on a space",
         with({{4, "X    OOOOOOOOOOOOOOOOX"}}),
         3,
         3,
         'O',
         with({{4, "X    OOOOOOOOOOOOOOOOX"}}),
         {}},
        {"the letter it holds",
         with({{4, "XOOFOOOOOOOOOOOOOOOOOX"}}),
         3,
         4,
         'F',
         with({{4, "XOOFOOOOOOOOOOOOOOOOOX"}}),
         {}},
        {"the letter a short line repeats",
         with({{4, "XOOFOOOOOOOOOOOOOOOOOX"}, {5, "X"}}),
         4,
         4,
         'F',
         with({{4, "XOOFOOOOOOOOOOOOOOOOOX"}, {5, "X"}}),
         {}},
        {"the top wall", open, 1, 5, 'F', open, {}},
        {"the bottom wall", open, 28, 5, 'F', open, {}},
        {"the left wall", open, 9, 1, 'O', open, {}},
        {"the right wall", open, 9, 22, 'O', open, {}},
        {"a second S: the first becomes a passage",
         with({{3, "XSOOOOOOOOOOOOOOOOOOOX"}}),
         6,
         9,
         'S',
         with({{3, "XOOOOOOOOOOOOOOOOOOOOX"}, {7, "XOOOOOOOSOOOOOOOOOOOOX"}}),
         {{3, 2, 1, "O"}, {7, 9, 1, "S"}}},
        // An S repeated by the short line below is one more start: both go.
        {"an S a short line repeats",
         with({{3, "XSOOOOOOOOOOOOOOOOOOOX"}, {4, "X"}}),
         10,
         10,
         'S',
         with({{3, "XOOOOOOOOOOOOOOOOOOOOX"}, {4, "XO"}, {11, "XOOOOOOOOSOOOOOOOOOOOX"}}),
         {{4, 2, 0, "S"}, {3, 2, 1, "O"}, {4, 2, 1, "O"}, {11, 10, 1, "S"}}},
        {"the S itself",
         with({{3, "XSOOOOOOOOOOOOOOOOOOOX"}}),
         2,
         2,
         'S',
         with({{3, "XSOOOOOOOOOOOOOOOOOOOX"}}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = c.lines;
        const std::vector<TextChange> changes = paintCell(lines, cellAt(c.row, c.column), c.letter);
        EXPECT_EQ(lines, c.after);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(applied(c.lines, changes), c.after);
    }
}

std::string shippedMaze(int level) {
    std::ifstream in(std::string(TOTTLE_MAZE_DIR) + "/" + mazeFileName(level), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whatever the text, a painted cell changes only what it reads, and the
// changes made to the text give the same lines.
TEST(MazePaint, EveryOtherCellReadsAsBefore) {
    std::vector<std::pair<std::string, Lines>> texts;
    for (int level = 1; level <= 50; level += 7)
        texts.emplace_back("maze " + std::to_string(level), splitLines(shippedMaze(level), 29));
    texts.emplace_back("short lines", Lines{"Short", "XX", "XS", "XOOOFOOOOO", "XO", "", "XOOOO"});
    texts.emplace_back("only a title", Lines{"Title"});
    texts.emplace_back("no lines at all", Lines{""});
    texts.emplace_back("odd letters", Lines{"Odd", "XXXXXX", "Xsfoa1#\tSODEAK\xE9", "\x01S  SS"});
    SplitMix64 rng(24);
    for (const auto& [name, start] : texts) {
        SCOPED_TRACE(name);
        Lines lines = start;
        for (int i = 0; i < 400; ++i) {
            const CellIndex k(static_cast<std::int32_t>(rng.Random(BoardCells)) + 1);
            const char letter = PaintLetters[rng.Random(std::size(PaintLetters))];
            const Lines before = lines;
            const auto was = readings(lines);
            const std::vector<TextChange> changes = paintCell(lines, k, letter);
            ASSERT_EQ(applied(before, changes), lines);
            const auto now = readings(lines);
            for (CellIndex j = FirstCell; j <= LastCell; ++j) {
                const auto cell = static_cast<std::size_t>(j.number());
                if (j == k && !isBorderCell(k)) {
                    const char got = now[cell];
                    EXPECT_TRUE(got == letter || (letter == 'O' && got == ' ')) << j.number();
                } else if (letter == 'S' && was[cell] == 'S' && !isBorderCell(k)) {
                    EXPECT_EQ(now[cell], 'O') << "one start: " << j.number();
                } else {
                    ASSERT_EQ(now[cell], was[cell]) << "cell " << j.number() << " after painting "
                                                    << letter << " into " << k.number();
                }
            }
            ASSERT_LE(lines.size(), MazeLinesRead);
        }
    }
}

} // namespace
