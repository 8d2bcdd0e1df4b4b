#pragma once
// The rules a maze of ours keeps, over what the game reads from its file. What
// the player can reach is the game's own walk (game/MazeReach.h), the one the
// editor's fault finder uses.
#include "game/MazeReach.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tottle::mazes {

enum class Rule {
    CrLfLines,      // every line ends with CR LF
    NamedFirstLine, // "Level N - Name", N the maze's own level
    FullRows,       // 28 rows written, each exactly 22 cells
    KnownCells,     // cells are only X O space S F E D A K
    OneStart,       // exactly one S
    SolidBorder,    // the border is written as X, so no S or object sits on it
    FitsSlots,      // at most 40 objects, so each has a slot
    AllReachable,   // every enemy can be hit and every item taken (reachFromStart)
    RoomToMove,     // the start has room round it before any object is touched
    NoEnemyInSight, // early levels: no enemy looks at the start down an open line
};
std::string ruleName(Rule rule);

// Levels that must not start with an enemy in sight of the player.
inline constexpr int KindLevels = 15;
// Open cells the start must reach without touching an object.
inline constexpr int StartRoom = 6;

struct Finding {
    Rule rule;
    std::string what;
};

// All broken rules of the maze of level `level`; `bytes` is the whole file,
// `lines` what the game reads of it (readMazeFile or readMazeBytes).
std::vector<Finding> checkMaze(int level, const std::vector<std::string>& lines,
                               std::string_view bytes);
// The same for text held in memory, split as the game splits a file.
std::vector<Finding> checkMazeText(int level, std::string_view bytes);

// Enemies and items that get a slot, as the game loads the maze.
struct ObjectCounts {
    int enemies = 0;
    int items = 0;
};
ObjectCounts countObjects(const std::vector<std::string>& lines);

// The climb in difficulty over the levels in order (a multiple of ten):
// level 1 gentle (2 or 3 enemies, at least 15 items); the average enemies of
// each block of ten levels above the block before, its average items below;
// the last level with the most enemies and the fewest items of all. Empty when
// the climb holds, else what breaks it.
std::string checkClimb(const std::vector<ObjectCounts>& levels);

} // namespace tottle::mazes
