#pragma once
#include "toolkit/WindowLayout.h"
#include <QPixmap>
#include <QSize>

namespace tottle::art {

// The sizes the windows show the sky at, which the game has baked: the credits
// panel (the high-score panel shows its picture too) and the editor window.
inline constexpr QSize BakedSkySizes[] = {
    QSize(layout::PanelCredit.w, layout::PanelCredit.h),
    QSize(layout::FormMaze.w, layout::FormMaze.h),
    QSize(layout::FormMazePreview.w, layout::FormMazePreview.h)};

// The framed picture of a blue sky with clouds (credits, high scores, editor):
// the baked one of that size from the game's resources, else painted afresh.
QPixmap skyPicture(QSize size);

// How wide the frame around a sky of that size is, in its own units: what
// lies further in lies on the sky.
qreal skyFrameWidth(QSize size);

// Paints the sky afresh (the baker's work, tools/bakeart), scale times larger:
// size·scale pixels of the same drawing as at size. Null for an empty size or
// a scale below 1.
QPixmap paintSkyPicture(QSize size, qreal scale);

// The sky at size, scale times larger: the baked one at 1, painted afresh at
// any other scale (never an enlarged copy); asked for again at the same size
// and scale, the same picture, not painted again.
QPixmap skyPictureAt(QSize size, qreal scale);

} // namespace tottle::art
