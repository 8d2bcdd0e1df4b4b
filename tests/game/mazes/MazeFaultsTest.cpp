// The editor's fault finder: each fault at its line and column on a small
// maze with one thing wrong, a clean maze without any, and the shipped mazes
// without any.
#include "game/MazeFaults.h"
#include "Hall.h"
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace tottle {
namespace {

using test::box;
using test::hall;
using test::Lines;
using test::set;

std::string text(const Lines& l) {
    std::string s;
    for (const std::string& line : l) s += line + "\r\n";
    return s;
}

// What a fault must say: its place and words its text holds.
struct Expected {
    int line, column;
    const char* says;
};

struct Case {
    const char* name;
    void (*edit)(Lines&);
    std::vector<Expected> faults;
};

const Case cases[] = {
    {"Clean", [](Lines&) {}, {}},
    {"NoStart",
     [](Lines& l) { set(l, 2, 2, 'O'); },
     {{0, 0, "There is no S: the baby starts at line 3, column 2."}}},
    {"NoStartOnAWall", [](Lines& l) { set(l, 2, 2, 'X'); }, {{0, 0, "which is not open"}}},
    {"TwoStarts",
     [](Lines& l) { set(l, 5, 9, 'S'); },
     {{3, 2, "the last one (line 6, column 9); this one is only a passage"}}},
    {"ThreeStarts",
     [](Lines& l) { set(l, 5, 9, 'S'), set(l, 3, 4, 'S'); },
     {{3, 2, "(line 6, column 9)"}, {4, 4, "(line 6, column 9)"}}},
    {"MoreThan40Objects",
     [](Lines& l) {
         for (int i = 0; i < 41; ++i) set(l, 24 + i / 20, 2 + i % 20, 'A');
     },
     {{26, 20, "Object 41 of 43 is beyond the 40 a maze may hold"},
      {26, 21, "Object 42 of 43"},
      {27, 2,
       "Object 43 of 43 is beyond the 40 a maze may hold: this balloons item (A) only "
       "blocks like a wall; it can never be taken."}}},
    {"AnEnemyBeyondThe40th",
     [](Lines& l) {
         for (int i = 0; i < 39; ++i) set(l, 22 + i / 20, 2 + i % 20, 'K');
         set(l, 25, 5, 'F');
     },
     {{24, 20, "extra-score item (K) only blocks"},
      {26, 5,
       "Object 42 of 42 is beyond the 40 a maze may hold: this enemy only blocks like a "
       "wall; it never moves or throws, and the maze is cleared without it."}}},
    {"ShortRow",
     [](Lines& l) { l[10].resize(15); },
     {{11, 16, "This line holds 15 of 22 cells: columns 16 to 22 repeat line 10 above."}}},
    {"OneCellShort",
     [](Lines& l) { l[10].resize(21); },
     {{11, 22, "This line holds 21 of 22 cells: column 22 repeats line 10 above."}}},
    {"ShortSecondRow",
     [](Lines& l) { l[2] = "XS"; },
     {{3, 3, "columns 3 to 22 repeat line 2, the top wall, and so are walls."}}},
    {"ShortBorderRow",
     [](Lines& l) { l[28] = "XXX"; },
     {{29, 4, "This line holds 3 of 22 cells: the bottom wall is wall all along"}}},
    {"ShortTopRow", [](Lines& l) { l[1] = "X"; }, {{2, 2, "the top wall is wall all along"}}},
    {"EmptyRowLine",
     [](Lines& l) { l[6].clear(); },
     {{7, 1, "This line holds 0 of 22 cells: columns 1 to 22 repeat line 6 above."}}},
    {"LongRow",
     [](Lines& l) { l[3] += "XO"; },
     {{4, 23, "This line is 24 characters long: what follows column 22 is never read."}}},
    {"MissingRows",
     [](Lines& l) { l.resize(20); },
     {{20, 23,
       "Lines 21 to 28 (maze rows 20 to 27) are missing: they repeat line 20, down to the "
       "bottom wall."}}},
    {"OneRowMissing",
     [](Lines& l) { l.resize(27); },
     {{27, 23, "Line 28 (maze row 27) is missing: it repeats line 27."}}},
    // Without its last line the bottom wall is wall all the same: no fault.
    {"BottomWallMissing", [](Lines& l) { l.resize(28); }, {}},
    {"OnlyTheTopWall",
     [](Lines& l) { l.resize(2); },
     {{0, 0, "no S"},
      {0, 0, "no enemy"},
      {2, 23,
       "Lines 3 to 28 (maze rows 2 to 27) are missing: they repeat line 2, the top wall, and so "
       "are walls."}}},
    {"OnlyTheTitle",
     [](Lines& l) { l.resize(1); },
     {{0, 0, "no S"},
      {0, 0, "no enemy"},
      {1, 20, "Lines 2 to 28 (maze rows 1 to 27) are missing: they are all wall."}}},
    {"CharactersReadAsWalls",
     [](Lines& l) { set(l, 5, 7, 's'), set(l, 6, 3, '3'), set(l, 7, 9, '#'), set(l, 8, 4, '\t'); },
     {{6, 7, "\"s\" is read as a wall: only X, O, space, S, F, E, D, A and K"},
      {7, 3, "\"3\" is read as a wall"},
      {8, 9, "\"#\" is read as a wall"},
      {9, 4, "A tab is read as a wall"}}},
    {"Latin1AndControls",
     [](Lines& l) { set(l, 5, 7, '\xE9'), set(l, 6, 3, '\x01'); },
     {{6, 7, "\"\xC3\xA9\" is read as a wall"}, {7, 3, "The character 0x01 is read as a wall"}}},
    {"NotXOnTheBorder",
     [](Lines& l) { set(l, 10, 1, 'O'), set(l, 1, 5, 'F'); },
     {{2, 5, "\"F\" on the border is read as a wall: the border is always wall."},
      {11, 1, "\"O\" on the border"}}},
    {"EnemyWalledIn",
     [](Lines& l) { box(l, 8, 16, 'F'); },
     {{9, 16, "This enemy can never be hit: no balloon thrown from where the baby can walk"}}},
    {"BottleWalledIn",
     [](Lines& l) { box(l, 8, 16, 'D'); },
     {{9, 16, "This bottle with flowers (D) can never be taken"}}},
    // Behind a bottle the baby can take, an enemy can be hit: no fault.
    {"EnemyBehindABottle", [](Lines& l) { box(l, 8, 16, 'F'), set(l, 9, 16, 'E'); }, {}},
    // A short line repeats a walled-in bottle: the fault points at the letter
    // that both come from, once.
    {"RepeatedByAShortLine",
     [](Lines& l) { box(l, 26, 10, 'E'), l[27].resize(3); },
     {{27, 10, "This energy bottle (E) can never be taken"},
      {28, 4, "columns 4 to 22 repeat line 27 above"}}},
    // The S a short line repeats is the same letter: no second start.
    {"StartRepeatedByAShortLine",
     [](Lines& l) { l[3] = "X"; },
     {{4, 2, "columns 2 to 22 repeat line 3 above"}}},
    {"NoEnemy",
     [](Lines& l) { set(l, 14, 12, 'O'); },
     {{0, 0, "There is no enemy: the maze is cleared as soon as it starts."}}},
    {"LinesAfterThe29th",
     [](Lines& l) { l.push_back(""), l.push_back("notes"); },
     {{31, 1, "This line and those after it are never read"}}},
};

// A fault names a place of the text as "line N" (and "column N"), with the
// maze's row only as "(maze row N)" beside a line, never as "row N" alone.
bool namesPlacesByLine(std::string text) {
    for (const char* maze : {"maze rows ", "maze row "})
        for (std::size_t at; (at = text.find(maze)) != std::string::npos;)
            text.erase(at, std::string(maze).size());
    return !std::regex_search(text, std::regex("\\b[Rr]ows? [0-9]"));
}

class FaultFinder : public ::testing::TestWithParam<Case> {};

TEST_P(FaultFinder, SaysWhatIsWrongAndWhere) {
    const Case& c = GetParam();
    Lines l = hall("Level 3 - Test Hall", 'O');
    c.edit(l);
    const std::vector<MazeFault> found = findMazeFaults(text(l));
    std::string all;
    for (const MazeFault& f : found)
        all += std::to_string(f.line) + ":" + std::to_string(f.column) + " " + f.text + "\n";
    ASSERT_EQ(found.size(), c.faults.size()) << all;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].line, c.faults[i].line) << all;
        EXPECT_EQ(found[i].column, c.faults[i].column) << all;
        EXPECT_NE(found[i].text.find(c.faults[i].says), std::string::npos) << all;
        EXPECT_EQ(found[i].text.find('\n'), std::string::npos) << "one line each";
        EXPECT_TRUE(namesPlacesByLine(found[i].text)) << found[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Mazes, FaultFinder, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same text with LF or CR line ends, or none after the last line, has the
// same faults; an empty text has a few and no crash.
TEST(FaultFinder, LineEndsDoNotMatter) {
    Lines l = hall("Level 3 - Test Hall", 'O');
    box(l, 8, 16, 'F');
    std::string crlf = text(l), lf, cr;
    for (const std::string& line : l) lf += line + "\n", cr += line + "\r";
    EXPECT_EQ(findMazeFaults(lf), findMazeFaults(crlf));
    EXPECT_EQ(findMazeFaults(cr), findMazeFaults(crlf));
    EXPECT_EQ(findMazeFaults(crlf.substr(0, crlf.size() - 2)), findMazeFaults(crlf));
    EXPECT_FALSE(findMazeFaults("").empty());
}

std::string fileBytes(int level) {
    std::ifstream in(std::string(TOTTLE_MAZE_DIR) + "/" + mazeFileName(level), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FaultFinder, NoShippedMazeHasAFault) {
    for (int level = 1; level <= 50; ++level) {
        const std::string bytes = fileBytes(level);
        ASSERT_FALSE(bytes.empty()) << level;
        for (const MazeFault& f : findMazeFaults(bytes))
            ADD_FAILURE() << "maze " << level << ", line " << f.line << ", column " << f.column
                          << ": " << f.text;
    }
}

} // namespace
} // namespace tottle
