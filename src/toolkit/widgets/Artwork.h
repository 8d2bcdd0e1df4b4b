#pragma once
#include "../Tiles.h"
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tottle::art {

// A 20 x 20 tile picture, from the compiled-in XPM sources.
const QPixmap& tile(Tile t);
// The 800 x 600 background of the main window with its drawn menu buttons,
// gauge captions, title art, key hint and read-out captions.
const QPixmap& background();
// The same as an image, painted without a copy where it can be.
const QImage& backgroundImage();
// The framed picture of a blue sky with clouds (credits, high scores, editor).
QPixmap skyPicture(QSize size);
// The game's baby, for the window icon.
QIcon windowIcon();

// The background, the skies and the icon are drawn at build time into the
// game's resources (tools/bakeart); these draw them afresh, and the three
// above fall back to them where the resources lack a picture.
QPixmap paintBackground();
QPixmap paintSkyPicture(QSize size);
QIcon paintWindowIcon();
// The plain-pixel form the baked pictures are kept in, and back.
QByteArray bakedPixels(const QImage& image);
QImage imageFromPixels(const QByteArray& bytes);

} // namespace tottle::art
