#pragma once
#include <QPixmap>
#include <QSize>

namespace tottle::art {

// The framed picture of a blue sky with clouds (credits, high scores, editor):
// the baked one of that size from the game's resources, else painted afresh.
QPixmap skyPicture(QSize size);

// Paints the sky afresh (the baker's work, tools/bakeart), scale times larger:
// size·scale pixels of the same drawing as at size. Null for an empty size or
// a scale below 1.
QPixmap paintSkyPicture(QSize size, int scale);

} // namespace tottle::art
