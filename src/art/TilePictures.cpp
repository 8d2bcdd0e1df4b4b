#include "TilePictures.h"
#include "Drawing.h"
#include <QColor>
#include <QString>
#include <array>

namespace tottle::art {

const QPixmap& tile(Tile t) {
    static std::array<QPixmap, TileCount> cache;
    useCompiledInPictures();
    QPixmap& pm = cache[static_cast<std::size_t>(t)];
    if (pm.isNull()) {
        const std::string_view name = tileName(t);
        pm = QPixmap(QStringLiteral(":/tiles/%1.xpm")
                         .arg(QString::fromLatin1(name.data(), static_cast<int>(name.size()))));
        if (pm.isNull()) {
            // Never expected: a plain square so that the game stays playable.
            pm = QPixmap(20, 20);
            pm.fill(QColor(0xff, 0x00, 0xff));
        }
    }
    return pm;
}

} // namespace tottle::art
