/*
 * Converts tiles to names and back, and picks the tile for a wall, a figure or a balloon. Nearly
 * all of it is arithmetic on Tile's values, so the enum's order must not change without the table
 * of names and the functions below. Numbers and directions out of range are brought to the nearest
 * valid one.
 */
#include "Tiles.h"

namespace tottle {
namespace {
// In Tile's order: tileName uses the tile's value as the index, and tileByName casts the index
// back.
constexpr std::array<std::string_view, TileCount> names = {
    "b1",   "b5",  "b9",  "b10", "b21", "b22",  "b23",  "b24",  "b25",  "b26",
    "b27",  "b28", "b29", "b41", "b42", "b43",  "b44",  "b41b", "b42b", "b43b",
    "b44b", "b11", "b12", "b13", "b14", "b11b", "b12b", "b13b", "b14b", "b81",
    "b82",  "b83", "b84", "b85", "b86", "b87",  "b88"};

// A direction's place from Up, 0 to 3; outside Up .. Left the nearest of them.
int dirIndex(Direction dir) {
    const std::int32_t n = directionNumber(dir), up = directionNumber(Direction::Up),
                       left = directionNumber(Direction::Left);
    return (n < up ? up : (n > left ? left : n)) - up;
}
} // namespace

std::string_view tileName(Tile t) {
    return names[static_cast<std::size_t>(t)];
}

std::optional<Tile> tileByName(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Tile>(i);
    return std::nullopt;
}

const std::array<Tile, TileCount>& allTiles() {
    static const std::array<Tile, TileCount> all = [] {
        std::array<Tile, TileCount> a{};
        for (int i = 0; i < TileCount; ++i) a[i] = static_cast<Tile>(i);
        return a;
    }();
    return all;
}

Tile wallTile(int m) {
    // Kept within the nine walls, so 0 gives b21 and 12 gives b29.
    if (m < 1) m = 1;
    if (m > 9) m = 9;
    return static_cast<Tile>(static_cast<int>(Tile::b21) + m - 1);
}

Tile playerTile(Direction dir, bool firstSet) {
    // A frame's four tiles stand together in the order of the directions, so b41 plus 1 for right
    // is b42.
    int base = static_cast<int>(firstSet ? Tile::b41 : Tile::b41b);
    return static_cast<Tile>(base + dirIndex(dir));
}

Tile enemyTile(Direction dir, bool firstSet) {
    int base = static_cast<int>(firstSet ? Tile::b11 : Tile::b11b);
    return static_cast<Tile>(base + dirIndex(dir));
}

Tile balloonTile(Direction dir, bool fromEnemy) {
    // up, right, down, left
    static constexpr Tile own[DirectionCount] = {Tile::b84, Tile::b82, Tile::b81, Tile::b83};
    // Balloon tiles run down, right, left, up in Tile, unlike the directions, so they need a table
    // instead of a sum.
    static constexpr Tile enemy[DirectionCount] = {Tile::b88, Tile::b86, Tile::b85, Tile::b87};
    return (fromEnemy ? enemy : own)[dirIndex(dir)];
}

} // namespace tottle
