#pragma once
#include "toolkit/Direction.h"
#include "toolkit/Grid.h"
#include <compare>
#include <cstdint>

namespace tottle {

// CellIndex: one cell of the board, 1 to BoardCells, row by row, BoardColumns to
// a row, cell 1 at the top left (the grid is in toolkit/Grid.h); 0 is no cell, as
// a slot holds once its object or balloon is gone. These numbers are what a dump
// prints. A cell and an offset give another: k + 1 is the next cell in reading
// order, k - BoardColumns the one above.
class CellIndex {
public:
    constexpr CellIndex() = default;
    constexpr explicit CellIndex(std::int32_t number) : number_(number) {}

    constexpr std::int32_t number() const { return number_; }
    constexpr bool onBoard() const { return number_ >= 1 && number_ <= BoardCells; }

    constexpr auto operator<=>(const CellIndex&) const = default;
    constexpr CellIndex& operator++() {
        ++number_;
        return *this;
    }
    friend constexpr CellIndex operator+(CellIndex k, std::int32_t n) {
        return CellIndex(k.number_ + n);
    }
    friend constexpr CellIndex operator-(CellIndex k, std::int32_t n) {
        return CellIndex(k.number_ - n);
    }

private:
    std::int32_t number_ = 0;
};

inline constexpr CellIndex NoCell{};
inline constexpr CellIndex FirstCell{1};
inline constexpr CellIndex LastCell{BoardCells};

constexpr int cellRow(CellIndex k) {
    return (k.number() - 1) / BoardColumns + 1;
}
constexpr int cellColumn(CellIndex k) {
    return (k.number() - 1) % BoardColumns + 1;
}
constexpr CellIndex cellAt(int row, int column) {
    return CellIndex((row - 1) * BoardColumns + column);
}
constexpr int cellLeft(CellIndex k) {
    return CellPixels * ((k.number() - 1) % BoardColumns);
}
constexpr int cellTop(CellIndex k) {
    return CellPixels * ((k.number() - 1) / BoardColumns);
}

// The neighbour of k in direction dir; k itself for None or any other value. No
// edge test: the wall border keeps every mover inside.
constexpr CellIndex neighbour(CellIndex k, Direction dir) {
    switch (dir) {
    case Direction::Up: return k - BoardColumns;
    case Direction::Right: return k + 1;
    case Direction::Down: return k + BoardColumns;
    case Direction::Left: return k - 1;
    case Direction::None: break;
    }
    return k;
}

// Where the player starts when a maze has no S: the first cell inside the wall
// border, row 2, column 2.
inline constexpr CellIndex DefaultStartCell = cellAt(2, 2);

} // namespace tottle
