/*
 * Supplies the window's pictures: tiles from the resources, and plain colour fills for the
 * background and the sky.
 */
#include "Artwork.h"
#include <QPainter>
#include <array>

// Temporary art: replaced by the drawn artwork.
namespace tottle::art {

const QPixmap& tile(Tile t) {
    static std::array<QPixmap, TileCount> cache;
    QPixmap& pm = cache[static_cast<std::size_t>(t)];
    // Each tile is loaded on first use and then kept, so later calls return the same pixmap.
    if (pm.isNull()) {
        pm = QPixmap(QStringLiteral(":/tiles/%1.xpm").arg(QString::fromLatin1(tileName(t).data(), int(tileName(t).size()))));
        if (pm.isNull()) {
            pm = QPixmap(20, 20);
            pm.fill(QColor::fromHsv((static_cast<int>(t) * 37) % 360, 200, 220));
        }
    }
    return pm;
}

const QPixmap& background() {
    static QPixmap pm = [] {
        QPixmap p(800, 600);
        p.fill(QColor(90, 160, 230));
        QPainter g(&p);
        // The same box as PanelSpel in WindowLayout.h.
        g.fillRect(180, 20, 440, 560, Qt::black);
        return p;
    }();
    return pm;
}

QPixmap skyPicture(QSize size) {
    QPixmap p(size);
    p.fill(QColor(120, 180, 250));
    return p;
}

QIcon windowIcon() { return QIcon(tile(Tile::b43)); }

} // namespace tottle::art
