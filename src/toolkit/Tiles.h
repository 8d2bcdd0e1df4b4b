#pragma once
#include "Direction.h"
#include <array>
#include <optional>
#include <string_view>

namespace tottle {

// The 37 tile pictures. In the figures' tiles the last digit is the direction
// faced (Direction::Up 1 .. Direction::Left 4) and the suffix b the second frame.
enum class Tile : unsigned char {
    b1,
    b5,
    b9,
    b10, // bottle, flowers, banknotes, balloons
    b21,
    b22,
    b23,
    b24,
    b25,
    b26,
    b27,
    b28,
    b29, // the nine framed walls
    b41,
    b42,
    b43,
    b44,
    b41b,
    b42b,
    b43b,
    b44b, // the player
    b11,
    b12,
    b13,
    b14,
    b11b,
    b12b,
    b13b,
    b14b, // an enemy
    b81,
    b82,
    b83,
    b84, // player's balloon: down, right, left, up
    b85,
    b86,
    b87,
    b88, // enemy's balloon: down, right, left, up
};

inline constexpr int TileCount = 37;

std::string_view tileName(Tile t);
std::optional<Tile> tileByName(std::string_view name);
const std::array<Tile, TileCount>& allTiles();

// The m-th wall tile, m from 1 to 9 (b21 .. b29).
Tile wallTile(int m);
// A figure's tile for a direction Up .. Left and frame (first set when firstSet).
Tile playerTile(Direction dir, bool firstSet);
Tile enemyTile(Direction dir, bool firstSet);
// A flying balloon's tile for a direction Up .. Left.
Tile balloonTile(Direction dir, bool fromEnemy);

} // namespace tottle
