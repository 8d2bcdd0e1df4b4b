#pragma once
#include "toolkit/DrawScale.h"
#include "toolkit/Tiles.h"
#include <QColor>
#include <QImage>
#include <QPixmap>

namespace tottle::art {

// The playing field where no tile lies.
inline constexpr QColor FieldOlive(0x80, 0x80, 0x00);

// A 20 x 20 tile picture, from the baked atlas (or, where the resources lack
// it, from the compiled-in XPM sources).
const QPixmap& tile(Tile t);
// The tile at a cell's pixel size at s, sharp (toolkit/gui/PixelArt.h). The
// tiles of one scale are kept, made as they are first asked for.
const QPixmap& tile(Tile t, DrawScale s);
// The 37 tiles drawn from their XPM sources one under the other, in the order
// of allTiles(): what the baker writes as the atlas.
QImage paintTileAtlas();

} // namespace tottle::art
