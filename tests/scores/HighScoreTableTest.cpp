/*
 * Checks the high-score table on its own, without the game: how results rank, where a new one goes
 * in, what the default rows hold, and how lines, numbers and names are written or read. Each test
 * builds its own table or list of cases, so no state is shared and the order of the tests does not
 * matter. The insertion tests start from a sorted table or from the defaults and compare scores
 * and lines together, because the table keeps them in two parallel arrays that must move in step.
 */
#include "scores/HighScoreTable.h"
#include <gtest/gtest.h>

namespace tottle {
namespace {

// result is the new game and entry the row it is held against. The roles are not symmetric, as the
// first two cases show by swapping the same pair.
struct RankCase {
    HighScore result, entry;
    bool better;
};

TEST(HighScoreRanking, HigherLevelOrSameLevelAndMorePoints) {
    // Points count only between equal levels, so {2, -5} still beats {1, 0}.
    const RankCase cases[] = {
        {{5, 10}, {4, 1000}, true}, // a level beats any number of points
        {{4, 1000}, {5, 10}, false}, {{3, 351}, {3, 350}, true},
        {{3, 350}, {3, 350}, false}, // equal is not better
        {{3, 349}, {3, 350}, false}, {{1, 1}, {1, 0}, true},
        {{2, -5}, {1, 0}, true},
    };
    for (const RankCase& c : cases)
        EXPECT_EQ(isBetter(c.result, c.entry), c.better)
            << c.result.Level << "/" << c.result.Points << " vs " << c.entry.Level << "/"
            << c.entry.Points;
}

// Every default row is {1, 0}, so a result of {1, 0} only ties with row nine and stays out, while
// {1, 5} gets in.
TEST(HighScoreRanking, ResultMustBeatEntryNine) {
    const HighScoreTable t = HighScoreTable::defaults();
    EXPECT_FALSE(t.enters({1, 0}));
    EXPECT_TRUE(t.enters({1, 5}));
    EXPECT_TRUE(t.enters({2, 0}));
    HighScoreTable full = t;
    // Only row nine changes, so {7, 700} would beat the eight rows above it. Its refusal shows
    // that enters() asks row nine alone.
    full.HighScores[8] = {7, 700};
    EXPECT_FALSE(full.enters({7, 700}));
    EXPECT_TRUE(full.enters({7, 701}));
}

// A sorted table of distinct results, lines named after their entries.
HighScoreTable sortedTable() {
    HighScoreTable t;
    // Rows four and five share level 9, so points must decide between them.
    const HighScore e[9] = {{20, 900}, {15, 500}, {12, 300}, {9, 400}, {9, 100},
                            {6, 50},   {4, 20},   {2, 10},   {1, 5}};
    for (int i = 0; i < 9; ++i) {
        t.HighScores[static_cast<std::size_t>(i)] = e[i];
        t.lines[static_cast<std::size_t>(i)] = "entry " + std::to_string(i + 1);
    }
    return t;
}

// Places count from 1, and a tie goes below: {12, 300} equals row three and lands at 4, {9, 100}
// equals row five and lands at 6.
TEST(HighScoreInsert, NewEntryGoesBelowEveryEntryItDoesNotBeat) {
    struct Case {
        HighScore result;
        int place;
    } cases[] = {
        {{21, 0}, 1}, {{12, 300}, 4}, {{9, 101}, 5}, {{9, 100}, 6}, {{1, 6}, 9}, {{5, 10}, 7},
    };
    for (const Case& c : cases) {
        HighScoreTable t = sortedTable();
        const HighScoreTable before = t;
        EXPECT_EQ(t.insert(c.result, "new"), c.place) << c.result.Level << "/" << c.result.Points;
        // Entry and line move together; the old entry 9 drops out; the rest keep order.
        std::size_t from = 0;
        // from walks the old rows and waits while i is at the new entry. For place 4, i = 0 to 2
        // match old rows 0 to 2, and i = 4 to 8 match old rows 3 to 7, so old row 8 is never
        // expected.
        for (std::size_t i = 0; i < 9; ++i) {
            if (static_cast<int>(i) + 1 == c.place) {
                EXPECT_EQ(t.HighScores[i], c.result);
                EXPECT_EQ(t.lines[i], "new");
                continue;
            }
            EXPECT_EQ(t.HighScores[i], before.HighScores[from]);
            EXPECT_EQ(t.lines[i], before.lines[from]);
            ++from;
        }
    }
}

TEST(HighScoreInsert, FirstGameWithoutFilePassesAllDefaults) {
    HighScoreTable t = HighScoreTable::defaults();
    EXPECT_EQ(t.insert({3, 350}, "Ace line"), 1);
    EXPECT_EQ(t.HighScores[0], (HighScore{3, 350}));
    EXPECT_EQ(t.lines[0], "Ace line");
    // The scores below the top are all alike, so only the lines prove the shift: row i now holds
    // the design line of row i - 1.
    for (int i = 2; i <= 9; ++i) {
        EXPECT_EQ(t.HighScores[static_cast<std::size_t>(i - 1)], (HighScore{1, 0}));
        EXPECT_EQ(t.lines[static_cast<std::size_t>(i - 1)], HighScoreTable::designItem(i - 1));
    }
}

TEST(HighScoreInsert, PassRunsOverAllPairsOfAnUnsortedTable) {
    // A hand-edited table: the new entry stops below (9, 0), and the pass goes
    // on to the top, carrying (9, 0) and its line up one pair at a time.
    HighScoreTable t = HighScoreTable::defaults();
    t.HighScores[3] = {9, 0};
    t.lines[3] = "nine";
    // The place returned is where the new entry stopped, not where the pass ended.
    EXPECT_EQ(t.insert({2, 0}, "two"), 5);
    EXPECT_EQ(t.HighScores[0], (HighScore{9, 0}));
    EXPECT_EQ(t.lines[0], "nine");
    EXPECT_EQ(t.HighScores[4], (HighScore{2, 0}));
    EXPECT_EQ(t.lines[4], "two");
    // The old top line is now second: each step swaps neighbours, so nothing above the new entry
    // is lost.
    EXPECT_EQ(t.lines[1], HighScoreTable::designItem(1));
}

// Item i has 15 - i blanks and 2i - 1 dots, which centres every row on column 15: 14 blanks and 1
// dot for item 1, 6 and 17 for item 9.
TEST(HighScoreDesign, TriangleOfDots) {
    EXPECT_EQ(HighScoreTable::designItem(1), "              .");
    EXPECT_EQ(HighScoreTable::designItem(9), "      .................");
    const HighScoreTable t = HighScoreTable::defaults();
    for (const HighScore& e : t.HighScores) EXPECT_EQ(e, (HighScore{1, 0}));
}

// The fill follows the value, not the length of its text. Points from 10 up are filled to five
// columns, so 45 gets three extra blanks and 123456 none; level -1 gets the same two blanks as
// level 3.
TEST(HighScoreLine, Examples) {
    struct Case {
        std::int32_t level, points;
        const char* name;
        const char* line;
    } cases[] = {
        {3, 350, "Ace", "3   Level   350 Points  Ace"},
        {12, 1234, "Pip", "12  Level  1234 Points  Pip"},
        {51, 10000, "Zed", "51  Level 10000 Points  Zed"},
        {2, 45, "Kid", "2   Level    45 Points  Kid"},
        {4, 0, "Oz", "4   Level 0 Points  Oz"},
        {4, 9, "", "4   Level 9 Points  "}, // 0 to 9: no fill; empty name
        {9, 10, "", "9   Level    10 Points  "},
        {10, 999, "", "10  Level   999 Points  "},
        {99, 1000, "", "99  Level  1000 Points  "},
        {100, 123456, "", "100 Level 123456 Points  "},
        {-1, -20, "", "-1   Level -20 Points  "},
    };
    for (const Case& c : cases) EXPECT_EQ(tableLine(c.level, c.points, c.name), c.line);
}

// The value 70 sets the fill and "070" is what gets written, so the line is one column wider than
// with "70".
TEST(HighScoreLine, PointsAreWrittenAsTheScoreLabelShowsThem) {
    EXPECT_EQ(tableLine(5, 70, "070", "Al"), "5   Level    070 Points  Al");
}

TEST(HighScoreLine, LongestPartBeforeTheNameLeavesRoomForTheName) {
    const std::string before = tableLine(51, 99999, "");
    EXPECT_EQ(before.size(), 24u);
    EXPECT_LE(before.size() + MaxNameLength, 30u); // the list shows 30 columns
}

// A text is taken whole or not at all: "3a" does not give 3, and a number past the 32-bit range is
// not clipped to its edge.
TEST(HighScoreNumbers, WholeLineDecimal) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"350", 350},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"3a", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// The literals are split after some escapes because a following b, c or 5 would be read as another
// hex digit. The length 5 keeps the final NUL in the string.
TEST(HighScoreName, LineBreaksAndControlsAreTakenOut) {
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {"Pip", "Pip"},
        {"", ""},
        {" Sp ace ", " Sp ace "},
        {"P\r\ni\np\r", "Pip"},
        {std::string("A\x1A") + "B", "AB"},
        {std::string("T\tab\0", 5), "Tab"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB"}, // UTF-8 stays
        {"a\xE2\x80\xA8"
         "b\xC2\x85"
         "c",
         "abc"}, // U+2028, U+0085
        {"\xE2\x82\xAC"
         "5",
         "\xE2\x82\xAC"
         "5"}, // the euro sign stays
    };
    // The euro sign begins with the same byte as U+2028, so the whole sequence must decide what is
    // taken out.
    for (const Case& c : cases) EXPECT_EQ(cleanName(c.typed), c.kept);
}

} // namespace
} // namespace tottle
