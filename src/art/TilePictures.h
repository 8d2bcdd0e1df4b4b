#pragma once
#include "toolkit/Tiles.h"
#include <QPixmap>

namespace tottle::art {

// A 20 x 20 tile picture, from the compiled-in XPM sources.
const QPixmap& tile(Tile t);

} // namespace tottle::art
