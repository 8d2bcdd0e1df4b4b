#pragma once
// What the player can reach in a decoded maze: the one walk that the editor's
// fault finder and the maze tests both use.
#include "Maze.h"
#include <array>

namespace tottle {

// How far the player gets in a decoded maze, as the rules play it. From the
// start he walks through open cells. He takes an item (and a bottle where an
// enemy was hit) from a cell next to it, and its cell opens. He hits an enemy
// with a balloon thrown up, down, left or right from an open cell he can
// stand on: the balloon flies on through open cells, and hits every enemy it
// comes next to on its way, its first cell included. A hit enemy becomes a
// bottle with flowers, which blocks until it is taken. Objects without a slot
// stay walls.
struct MazeReach {
    std::array<bool, BoardCells + 1> walked{}; // 1-based: cells he can stand on
    std::array<bool, SlotCount> done{};        // by slot: the enemy can be hit, the item taken
};
MazeReach reachFromStart(const DecodedMaze& m);

} // namespace tottle
