/*
 * Builds the icon from baked pictures or, failing that, from the small compiled-in picture and
 * babyFace drawings.
 */
#include "Icon.h"
#include "Baked.h"
#include "Drawing.h"
#include <QPainter>
#include <QPixmap>

namespace tottle::art {

QIcon windowIcon() {
    QIcon icon;
    for (int s : BakedIconSizes) {
        QPixmap pm = bakedPicture(iconPictureName(s));
        // One missing size discards those already added, so baked and painted sizes never mix.
        if (pm.isNull()) return paintWindowIcon();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon paintWindowIcon() {
    QIcon icon;
    // The smallest size is pixel art, the larger ones a drawing.
    useCompiledInPictures();
    const QPixmap small(QStringLiteral(":/icon/wobbo16.xpm"));
    if (!small.isNull()) {
        icon.addPixmap(small);
    }
    for (int s : {24, 32, 48, 64, 128, 256}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        babyFace(p, QRectF(0, 0, s, s));
        // Painting must end before the pixmap is shared with the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace tottle::art
