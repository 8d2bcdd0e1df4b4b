// Each rule catches the maze that breaks it, and only that rule does: small
// mazes made from one open hall, each with one thing wrong.
#include "MazeRules.h"
#include "Hall.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace tottle::mazes {
namespace {

using test::box;
using test::hall;
using test::Lines;
using test::set;

// `broken` is empty for a maze that should pass. The default level 3 is within `KindLevels`, so
// the sight rule applies unless a case names a later level.
struct Case {
    const char* name;
    std::function<void(Lines&)> edit;
    std::optional<Rule> broken;
    int level = 3;
    const char* eol = "\r\n";
};

// An edit must leave the other nine rules intact. The lowercase cell is therefore inside the
// border, where it cannot break SolidBorder too, and the boxed-in start has a bottle as its way
// out, since one that can be taken keeps the rest of the maze reachable.
const Case cases[] = {
    {"WellMade", [](Lines&) {}, std::nullopt},
    {"LfLineEnds", [](Lines&) {}, Rule::CrLfLines, 3, "\n"},
    {"BlankFirstLine", [](Lines& l) { l[0] = ""; }, Rule::NamedFirstLine},
    {"FirstLineNamesAnotherLevel", [](Lines& l) { l[0] = "Level 4 - Test Hall"; },
     Rule::NamedFirstLine},
    {"FirstLineWithoutAName", [](Lines& l) { l[0] = "Level 3 - "; }, Rule::NamedFirstLine},
    {"ShortRow", [](Lines& l) { l[10].resize(15); }, Rule::FullRows},
    {"MissingRows", [](Lines& l) { l.resize(24); }, Rule::FullRows},
    {"LowercaseCell", [](Lines& l) { set(l, 8, 8, 'e'); }, Rule::KnownCells},
    {"TwoStarts", [](Lines& l) { set(l, 5, 15, 'S'); }, Rule::OneStart},
    {"NoStart", [](Lines& l) { set(l, 2, 2, ' '); }, Rule::OneStart},
    {"StartOnTheBorder", [](Lines& l) { set(l, 1, 5, 'S'); }, Rule::SolidBorder},
    {"ItemOnTheBorder", [](Lines& l) { set(l, 12, 22, 'E'); }, Rule::SolidBorder},
    {"FortyOneObjects",
     [](Lines& l) { // 39 bottles more: the last one gets no slot
         // Fills columns 2 to 21 of row 24 and 2 to 20 of row 25; with the hall's own enemy and
         // bottle that makes 41.
         for (int i = 0; i < 39; ++i) set(l, 24 + i / 20, 2 + i % 20, 'E');
     },
     Rule::FitsSlots},
    {"ItemWalledIn", [](Lines& l) { box(l, 8, 16, 'E'); }, Rule::AllReachable},
    {"EnemyWalledIn", [](Lines& l) { box(l, 8, 16, 'F'); }, Rule::AllReachable},
    {"StartBoxedIn",
     [](Lines& l) { // two cells of room, the way out past a bottle
         set(l, 2, 4, 'X');
         set(l, 3, 2, 'X');
         set(l, 3, 3, 'E');
     },
     Rule::RoomToMove},
    {"EnemyInSightOnAnEarlyLevel", [](Lines& l) { set(l, 2, 15, 'F'); }, Rule::NoEnemyInSight},
    {"EnemyInSightOnALateLevel", [](Lines& l) { set(l, 2, 15, 'F'); }, std::nullopt, 40},
    {"EnemyBehindAWall",
     [](Lines& l) {
         set(l, 2, 15, 'F');
         set(l, 2, 9, 'X');
     },
     std::nullopt},
};

// GoogleTest finds this by its argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BrokenMaze : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenMaze, BreaksOnlyItsRule) {
    const Case& c = GetParam();
    // The title carries the case's own level, so NamedFirstLine holds unless the edit changes it.
    Lines lines = hall("Level " + std::to_string(c.level) + " - Test Hall", ' ');
    c.edit(lines);
    std::string text;
    for (const std::string& line : lines) text += line + c.eol;
    std::vector<std::string> broken;
    std::string why;
    for (const Finding& f : checkMazeText(c.level, text)) {
        broken.push_back(ruleName(f.rule));
        why += f.what + "\n";
    }
    // Comparing whole lists fails a case both when its rule is missed and when a second rule is
    // reported.
    const std::vector<std::string> want =
        c.broken ? std::vector<std::string>{ruleName(*c.broken)} : std::vector<std::string>{};
    EXPECT_EQ(broken, want) << why;
}

// The case names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenMaze, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fifty levels whose enemies rise and items fall, one level of it then spoilt.
TEST(MazeClimb, CatchesALevelSetThatDoesNotClimb) {
    auto rising = [] {
        std::vector<ObjectCounts> levels;
        // Runs from 2 enemies and 22 items on level 1 to 26 enemies and 6 items on level 50.
        for (int i = 0; i < 50; ++i) levels.push_back({2 + i / 2, 22 - i / 3});
        return levels;
    };
    const struct {
        const char* name;
        std::function<void(std::vector<ObjectCounts>&)> spoil;
        bool holds;
    } climbs[] = {
        {"Rising", [](auto&) {}, true},
        {"CrowdedFirstLevel", [](auto& l) { l[0].enemies = 6; }, false},
        {"FewItemsOnLevelOne", [](auto& l) { l[0].items = 8; }, false},
        {"FlatBlock",
         [](auto& l) {
             // Levels 21 to 30 copy levels 11 to 20, so both blocks average 9 enemies, and an
             // equal average is not a climb.
             for (int i = 20; i < 30; ++i) l[i].enemies = l[i - 10].enemies;
         },
         false},
        {"ItemsPileUp",
         [](auto& l) {
             // The block before has 13 to 16 items a level, so an average of 20 goes up instead of
             // down.
             for (int i = 30; i < 40; ++i) l[i].items = 20;
         },
         false},
        {"EasyLastLevel", [](auto& l) { l[49].enemies = 10; }, false},
        {"NotWholeBlocks", [](auto& l) { l.pop_back(); }, false},
    };
    for (const auto& c : climbs) {
        // A new set for each case, so that one spoilt level does not carry over to the next.
        std::vector<ObjectCounts> levels = rising();
        c.spoil(levels);
        EXPECT_EQ(checkClimb(levels).empty(), c.holds) << c.name << ": " << checkClimb(levels);
    }
}

} // namespace
} // namespace tottle::mazes
