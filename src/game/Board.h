#pragma once
#include "toolkit/Direction.h"
#include "toolkit/Field.h"
#include "toolkit/Grid.h"
#include <array>

namespace tottle {

// CellIndex: 1 to BoardCells, row by row, BoardColumns to a row, cell 1 at the
// top left (the grid is in toolkit/Grid.h).
using CellIndex = int;

constexpr int cellRow(CellIndex k) {
    return (k - 1) / BoardColumns + 1;
}
constexpr int cellColumn(CellIndex k) {
    return (k - 1) % BoardColumns + 1;
}
constexpr CellIndex cellAt(int row, int column) {
    return (row - 1) * BoardColumns + column;
}
constexpr int cellLeft(CellIndex k) {
    return CellPixels * ((k - 1) % BoardColumns);
}
constexpr int cellTop(CellIndex k) {
    return CellPixels * ((k - 1) / BoardColumns);
}

// The neighbour of k in direction dir; k itself for None or any other value. No
// edge test: the wall border keeps every mover inside.
constexpr CellIndex neighbour(CellIndex k, int dir) {
    switch (dir) {
    case Direction::Up: return k - BoardColumns;
    case Direction::Right: return k + 1;
    case Direction::Down: return k + BoardColumns;
    case Direction::Left: return k - 1;
    }
    return k;
}

// Where the player starts when a maze has no S: the first cell inside the wall
// border, row 2, column 2.
inline constexpr CellIndex DefaultStartCell = cellAt(2, 2);

struct Cell {
    PictureItem* Image = nullptr;
};

// Cells[1] .. Cells[BoardCells], each bound to its picture Image1 .. Image616.
class Board {
public:
    explicit Board(Field& field) : field_(field) {}
    // Binds the cells and gives each its starting picture, visibility and place.
    void build();

    PictureItem& image(CellIndex k) const { return *Cells[static_cast<std::size_t>(k)].Image; }
    // The blocking rule: a cell blocks exactly when its picture is visible. A
    // cell outside the board blocks too, so no mover can ever leave it.
    bool blocks(CellIndex k) const { return k < 1 || k > BoardCells || image(k).Visible(); }
    Field& field() const { return field_; }

    std::array<Cell, BoardCells + 1> Cells{};

private:
    Field& field_;
};

} // namespace tottle
