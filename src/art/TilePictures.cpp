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

namespace {

// A copy of the tile's pixels, taken from where they lie in the baked atlas:
// one tile under the other, so each tile's rows lie together and only they
// are read (no copy of the whole atlas is kept). The atlas read whole where
// its pixels are not plain in the binary; a null image where it is missing.
QImage bakedTile(Tile t) {
    const int i = static_cast<int>(t);
    constexpr qsizetype TileBytes = qsizetype{CellPixels} * CellPixels * 4;
    const PlainPixels plain = plainBakedPixels(QStringLiteral("tiles"));
    if (plain.pixels && plain.size == QSize(CellPixels, CellPixels * TileCount))
        return QImage(plain.pixels + TileBytes * i, CellPixels, CellPixels, CellPixels * 4,
                      QImage::Format_ARGB32_Premultiplied)
            .copy();
    const QImage atlas = bakedPicture(QStringLiteral("tiles")).toImage();
    if (atlas.height() != CellPixels * TileCount) return QImage();
    return atlas.copy(0, CellPixels * i, CellPixels, CellPixels);
}

QPixmap makeTile(Tile t) {
    QImage one = bakedTile(t);
    if (one.isNull()) one = tileFromSource(t);
    QPixmap pm = QPixmap::fromImage(std::move(one));
    if (pm.isNull()) {
        // Never expected: a plain square so that the game stays playable.
        pm = QPixmap(CellPixels, CellPixels);
        pm.fill(QColor(0xff, 0x00, 0xff));
    }
    return pm;
}

// The tiles at their own size, kept once asked for at it.
QPixmap& keptTile(Tile t) {
    static std::array<QPixmap, TileCount> cache;
    return cache[static_cast<std::size_t>(t)];
}

} // namespace

const QPixmap& tile(Tile t) {
    QPixmap& pm = keptTile(t);
    if (pm.isNull()) pm = makeTile(t);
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
    if (pm.isNull()) {
        // Made from the tile at its own size, which is kept only where it is
        // drawn at that size too.
        const QPixmap& kept = keptTile(t);
        pm = pixelArt(kept.isNull() ? makeTile(t) : kept, s);
    }
    return pm;
}

} // namespace tottle::art
