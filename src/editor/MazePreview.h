#pragma once
#include "game/Maze.h"
#include <QWidget>

namespace tottle {

// The maze drawn small beside its text, 10 pixels a cell, as the level loader
// builds it: the objects in their tiles, the player at the start, every wall
// in one wall tile (the game draws its wall tiles at random), the passages in
// the field's olive.
class MazePreview : public QWidget {
public:
    static constexpr int CellSize = 10;
    explicit MazePreview(QWidget* parent);
    void setMaze(const DecodedMaze& m);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<std::optional<Tile>, BoardCells + 1> cells_{}; // 1-based; none: a passage
    CellIndex start_ = DefaultStartCell;
};

} // namespace tottle
