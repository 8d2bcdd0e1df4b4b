#include "MazePreview.h"
#include "art/TilePictures.h"
#include "game/MazeReach.h"
#include "toolkit/widgets/Scale.h"
#include <QPainter>

namespace tottle {

MazePreview::MazePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Preview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MazePreview::setMaze(const DecodedMaze& m) {
    for (CellIndex k = FirstCell; k <= LastCell; ++k) {
        const auto i = static_cast<std::size_t>(k.number());
        const MazeCell& c = m.cells[i];
        cells_[i] = !c.visible                     ? std::nullopt
                    : isObjectLetter(m.letters[i]) ? c.picture
                                                   : std::optional<Tile>(Tile::b22);
    }
    start_ = m.start;
    update();
}

void MazePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.scale(scale::factor(), scale::factor());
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
    draw(start_, Tile::b43);
}

} // namespace tottle
