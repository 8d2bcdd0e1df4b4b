#pragma once
#include <QPixmap>
#include <QSize>

namespace tottle::art {

// The framed picture of a blue sky with clouds (credits, high scores, editor):
// the baked one of that size from the game's resources, else painted afresh.
QPixmap skyPicture(QSize size);

// Paints the sky afresh (the baker's work, tools/bakeart).
QPixmap paintSkyPicture(QSize size);

} // namespace tottle::art
