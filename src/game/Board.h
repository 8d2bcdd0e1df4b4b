#pragma once
#include "CellIndex.h"
#include "toolkit/Field.h"
#include <array>

namespace tottle {

struct Cell {
    PictureItem* Image = nullptr;
};

// Cells[1] .. Cells[BoardCells], each bound to its picture Image1 .. Image616.
class Board {
public:
    explicit Board(Field& field) : field_(field) {}
    // Binds the cells and gives each its starting picture, visibility and place.
    void build();

    PictureItem& image(CellIndex k) const {
        return *Cells[static_cast<std::size_t>(k.number())].Image;
    }
    // The blocking rule: a cell blocks exactly when its picture is visible. A
    // cell outside the board blocks too, so no mover can ever leave it.
    bool blocks(CellIndex k) const { return !k.onBoard() || image(k).Visible(); }
    Field& field() const { return field_; }

    std::array<Cell, BoardCells + 1> Cells{};

private:
    Field& field_;
};

} // namespace tottle
