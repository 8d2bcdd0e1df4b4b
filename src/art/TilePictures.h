#pragma once
#include "toolkit/Tiles.h"
#include <QImage>
#include <QPixmap>

namespace tottle::art {

// A 20 x 20 tile picture, from the baked atlas (or, where the resources lack
// it, from the compiled-in XPM sources).
const QPixmap& tile(Tile t);
// The 37 tiles drawn from their XPM sources one under the other, in the order
// of allTiles(): what the baker writes as the atlas.
QImage paintTileAtlas();

} // namespace tottle::art
