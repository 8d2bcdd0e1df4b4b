/*
 * Binds the board's cells to the field's pictures and lays them out as a grid; build() must run
 * before image(), whose pointers start null.
 */
#include "Board.h"

namespace tottle {

void Board::build() {
    for (int k = 1; k <= BoardCells; ++k)
        Cells[static_cast<std::size_t>(k)].Image = &field_.image(k);
    for (int i = 0; i < BoardRows; ++i)
        for (int j = 0; j < BoardColumns; ++j) {
            PictureItem& img = image(cellAt(i + 1, j + 1));
            img.setPicture(Tile::b1);
            img.setVisible(false);
            img.setLeft(CellPixels * j);
            img.setTop(CellPixels * i);
        }
}

} // namespace tottle
