/*
 * Enlarges a picture in one step or two, and returns it unchanged at scale one or when it is null.
 */
#include "PixelArt.h"

namespace tottle {

QPixmap pixelArt(const QPixmap& picture, DrawScale s) {
    if (s.isOne() || picture.isNull()) return picture;
    const QSize target(s.px(picture.width()), s.px(picture.height()));
    // Rounded up: at 1.25 this is 2.
    const int whole = (s.twentieths() + DrawScale::One - 1) / DrawScale::One;
    QPixmap big =
        picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (big.size() == target) return big;
    return big.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tottle
