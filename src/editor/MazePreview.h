#pragma once
#include "game/Maze.h"
#include <QWidget>
#include <functional>

namespace tottle {

// The maze drawn small beside its text, 10 pixels a cell, as the level loader
// builds it: the objects in their tiles, the player at the start, every wall
// in one wall tile (the game draws its wall tiles at random), the passages in
// the field's olive. The mouse paints on it.
class MazePreview : public QWidget {
public:
    static constexpr int CellSize = 10;
    explicit MazePreview(QWidget* parent);
    void setMaze(const DecodedMaze& m);

    // A stroke of the mouse: a press of the left button (or the right, which
    // erases) begins it on a cell, a move with the button held goes on to
    // each cell on the way, the release ends it. Cells from 0 to 615, row by
    // row, as the board's cells less one.
    struct Painting {
        std::function<void(bool erase)> begin;
        std::function<void(int cell)> to;
        std::function<void()> end;
    };
    void setPainting(Painting p) { painting_ = std::move(p); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(class QMouseEvent* e) override;
    void mouseMoveEvent(class QMouseEvent* e) override;
    void mouseReleaseEvent(class QMouseEvent* e) override;

private:
    int cellAt(QPointF at) const; // -1 outside
    void goTo(int cell);
    std::array<std::optional<Tile>, BoardCells + 1> cells_{}; // 1-based; none: a passage
    CellIndex start_ = DefaultStartCell;
    Painting painting_;
    Qt::MouseButton button_ = Qt::NoButton; // the button of the stroke under way
    int last_ = -1;                         // the cell it reached last
};

} // namespace tottle
