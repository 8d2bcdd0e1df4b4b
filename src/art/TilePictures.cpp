#include "TilePictures.h"
#include "Baked.h"
#include "Drawing.h"
#include "toolkit/Grid.h"
#include "toolkit/gui/PixelArt.h"
#include <QColor>
#include <QPainter>
#include <QString>
#include <array>

namespace tottle::art {

namespace {

QImage tileFromSource(Tile t) {
    useCompiledInPictures();
    const std::string_view name = tileName(t);
    return QImage(QStringLiteral(":/tiles/%1.xpm")
                      .arg(QString::fromLatin1(name.data(), static_cast<int>(name.size()))));
}

} // namespace

// The XPM sources are read once, at build time: reading them in the game
// would load Qt's image plug-ins at start-up. The game takes its tiles from
// the baked atlas, one tile under the other in the order of allTiles().
QImage paintTileAtlas() {
    QImage atlas(CellPixels, CellPixels * TileCount, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter p(&atlas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < allTiles().size(); ++i)
        p.drawImage(0, CellPixels * static_cast<int>(i), tileFromSource(allTiles()[i]));
    return atlas;
}

const QPixmap& tile(Tile t) {
    static std::array<QPixmap, TileCount> cache;
    QPixmap& pm = cache[static_cast<std::size_t>(t)];
    if (pm.isNull()) {
        static const QImage atlas = bakedPicture(QStringLiteral("tiles")).toImage();
        const int i = static_cast<int>(t);
        QImage one = atlas.height() == CellPixels * TileCount
                         ? atlas.copy(0, CellPixels * i, CellPixels, CellPixels)
                         : tileFromSource(t);
        pm = QPixmap::fromImage(std::move(one));
        if (pm.isNull()) {
            // Never expected: a plain square so that the game stays playable.
            pm = QPixmap(CellPixels, CellPixels);
            pm.fill(QColor(0xff, 0x00, 0xff));
        }
    }
    return pm;
}

const QPixmap& tile(Tile t, DrawScale s) {
    if (s.isOne()) return tile(t);
    static DrawScale madeAt;
    static std::array<QPixmap, TileCount> cache;
    if (madeAt != s) {
        madeAt = s;
        cache.fill(QPixmap());
    }
    QPixmap& pm = cache[static_cast<std::size_t>(t)];
    if (pm.isNull()) pm = pixelArt(tile(t), s);
    return pm;
}

} // namespace tottle::art
