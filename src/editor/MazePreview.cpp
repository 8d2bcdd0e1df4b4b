/*
 * Draws a decoded maze in small and turns mouse movements into strokes over its cells. setMaze
 * stores what paintEvent draws, while the mouse handlers find the cell under the pointer and pass
 * it through goTo to the painting callbacks. Painting does not touch the stored cells: the picture
 * changes when setMaze is called again. button_ and last_ carry a stroke from one event to the
 * next.
 */
#include "MazePreview.h"
#include "art/TilePictures.h"
#include "game/MazeReach.h"
#include "toolkit/widgets/Scale.h"
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace tottle {

MazePreview::MazePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Preview"));
    // Qt no longer clears the area before paintEvent, which must therefore cover all of it itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void MazePreview::setMaze(const DecodedMaze& m) {
    for (CellIndex k = FirstCell; k <= LastCell; ++k) {
        const auto i = static_cast<std::size_t>(k.number());
        const MazeCell& c = m.cells[i];
        // A cell that is not visible stays empty, an object keeps its own picture, and any other
        // visible cell gets the one wall tile.
        cells_[i] = !c.visible                     ? std::nullopt
                    : isObjectLetter(m.letters[i]) ? c.picture
                                                   : std::optional<Tile>(Tile::b22);
    }
    start_ = m.start;
    update();
}

void MazePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.scale(scale::of(this).value(), scale::of(this).value());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRect(0, 0, BoardColumns * CellSize, BoardRows * CellSize),
               QColor(0x80, 0x80, 0x00));
    auto draw = [&](CellIndex k, Tile t) {
        const QRect r((cellColumn(k) - 1) * CellSize, (cellRow(k) - 1) * CellSize, CellSize,
                      CellSize);
        p.drawPixmap(r, art::tile(t));
    };
    for (CellIndex k = FirstCell; k <= LastCell; ++k)
        if (const auto& t = cells_[static_cast<std::size_t>(k.number())]) draw(k, *t);
    // Drawn last, so the start lies over whatever its cell holds.
    draw(start_, Tile::b43);
}

int MazePreview::cellAt(QPointF at) const {
    const double unit = CellSize * scale::of(this).value();
    // floor, not a plain cast: at scale 1, x = -4 gives -0.4, which a cast would turn into column
    // 0 although it is off the maze.
    const int column = static_cast<int>(std::floor(at.x() / unit));
    const int row = static_cast<int>(std::floor(at.y() / unit));
    if (column < 0 || column >= BoardColumns || row < 0 || row >= BoardRows) return -1;
    return row * BoardColumns + column;
}

void MazePreview::mousePressEvent(QMouseEvent* e) {
    const Qt::MouseButton b = e->button();
    // A second button pressed during a stroke is ignored, and its release does not end the stroke
    // either.
    if (button_ != Qt::NoButton || (b != Qt::LeftButton && b != Qt::RightButton)) return;
    const int cell = cellAt(e->position());
    if (cell < 0 || !painting_.begin) return;
    button_ = b;
    // With no last cell, goTo reports the pressed cell alone instead of drawing a line to it.
    last_ = -1;
    painting_.begin(b == Qt::RightButton);
    goTo(cell);
}

void MazePreview::mouseMoveEvent(QMouseEvent* e) {
    if (button_ == Qt::NoButton || !(e->buttons() & button_)) return;
    const int cell = cellAt(e->position());
    if (cell < 0) {
        last_ = -1; // off the maze: back on it, the stroke goes on from there
        return;
    }
    goTo(cell);
}

void MazePreview::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != button_) return;
    button_ = Qt::NoButton;
    last_ = -1;
    if (painting_.end) painting_.end();
}

// A quick move skips cells: the stroke goes through every cell on the
// straight way there.
void MazePreview::goTo(int cell) {
    if (cell == last_ || !painting_.to) return;
    if (last_ < 0) {
        last_ = cell;
        painting_.to(cell);
        return;
    }
    const int r0 = last_ / BoardColumns, c0 = last_ % BoardColumns;
    const int r1 = cell / BoardColumns, c1 = cell % BoardColumns;
    // The longer axis sets the number of steps, so no cell is skipped. From row 0, column 0 to row
    // 1, column 3 there are 3 steps, through (0,1), (1,2) and (1,3).
    const int steps = std::max(std::abs(r1 - r0), std::abs(c1 - c0));
    for (int i = 1; i <= steps; ++i) {
        const int r = r0 + static_cast<int>(std::lround((r1 - r0) * i / double(steps)));
        const int c = c0 + static_cast<int>(std::lround((c1 - c0) * i / double(steps)));
        const int on = r * BoardColumns + c;
        if (on == last_) continue;
        last_ = on;
        painting_.to(on);
    }
}

} // namespace tottle
