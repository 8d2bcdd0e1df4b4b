#pragma once
#include "toolkit/DrawScale.h"
#include <QPixmap>

namespace tottle {

// A pixel picture (a tile) at s. At a whole scale every pixel is an exact
// block; between whole scales it is enlarged by the next whole number with
// exact blocks and then brought down to its size smoothly, once, so that its
// rows and columns stay even and its edges sharp.
QPixmap pixelArt(const QPixmap& picture, DrawScale s);

} // namespace tottle
