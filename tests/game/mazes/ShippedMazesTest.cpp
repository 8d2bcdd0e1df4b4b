// Every maze the game ships keeps the rules, and together they climb in
// difficulty from level 1 to level 50.
#include "MazeRules.h"
#include "game/Maze.h"
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace tottle::mazes {
namespace {

// Reads the maze files from level 1 to Levels through readMazeFile and checks them one at a time
// against the rules, then as a set. The parameterised suite makes each level a test of its own, so
// one broken maze does not hide the next. The climb and the names need the whole set, so those
// tests loop over the levels and stop at the first file that cannot be read.
constexpr int Levels = 50;

std::string mazePath(int level) {
    return std::string(TOTTLE_MAZE_DIR) + "/" + mazeFileName(level);
}

std::string bytesOf(const std::string& path) {
    // Binary, so that the line endings reach the checks as they stand in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string describe(const std::vector<Finding>& findings) {
    std::string s;
    for (const Finding& f : findings) s += ruleName(f.rule) + ": " + f.what + "\n";
    return s;
}

class ShippedMaze : public ::testing::TestWithParam<int> {};

TEST_P(ShippedMaze, KeepsEveryRule) {
    const int level = GetParam();
    const MazeRead read = readMazeFile(mazePath(level));
    ASSERT_TRUE(read.ok) << read.error;
    // Compared as text, so that a failure prints each finding.
    EXPECT_EQ(describe(checkMaze(level, read.lines, bytesOf(mazePath(level)))), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedMaze, ::testing::Range(1, Levels + 1),
                         [](const auto& info) { return "b" + std::to_string(info.param); });

TEST(ShippedMazes, DifficultyClimbs) {
    std::vector<ObjectCounts> counts;
    for (int level = 1; level <= Levels; ++level) {
        const MazeRead read = readMazeFile(mazePath(level));
        ASSERT_TRUE(read.ok) << read.error;
        counts.push_back(countObjects(read.lines));
    }
    EXPECT_EQ(checkClimb(counts), "");
}

TEST(ShippedMazes, EachLevelHasItsOwnName) {
    std::set<std::string> names;
    for (int level = 1; level <= Levels; ++level) {
        const MazeRead read = readMazeFile(mazePath(level));
        ASSERT_TRUE(read.ok && !read.lines.empty()) << read.error;
        const std::string& first = read.lines[0];
        // Kept from " - " on, so titles that differ only before it count as the same name; a line
        // without it counts whole.
        names.insert(first.substr(first.find(" - ") == std::string::npos ? 0 : first.find(" - ")));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Levels));
}

} // namespace
} // namespace tottle::mazes
