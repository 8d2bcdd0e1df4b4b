#pragma once
#include <QImage>
#include <QPixmap>

namespace tottle::art {

// The 800 x 600 background of the main window with its drawn menu buttons,
// gauge captions, title art, key hint and read-out captions: the baked one
// from the game's resources, painted afresh where they lack it.
const QPixmap& background();
// The same as an image, painted without a copy where it can be.
const QImage& backgroundImage();

// Paints the background afresh (the baker's work, tools/bakeart), scale times
// larger: 800·scale × 600·scale pixels of the same drawing. Scale 1 is the
// picture the game shows; below 1 the picture is null.
QPixmap paintBackground(qreal scale);

// The same picture as paintBackground(scale), as an image of plain pixels
// (Format_RGB32), painted in bands of rows on several threads. Null for a
// scale below 1.
QImage paintBackgroundImage(qreal scale);

// Begins painting paintBackgroundImage(scale) on threads of its own while the
// caller goes on (once: a second call while one is kept does nothing).
void paintBackgroundAhead(qreal scale);
// paintBackgroundImage(scale): the one painted ahead when it is of that scale,
// waited for, else painted now. What was painted ahead is let go either way.
QImage takeBackgroundImage(qreal scale);
// Lets go of what was painted ahead, once it is done, if no frame took it.
void forgetBackgroundAhead();

} // namespace tottle::art
