#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tottle::art {

// The background, the skies and the icon are drawn at build time into the
// game's resources (tools/bakeart), as ":/baked/NAME.pix". The picture of that
// name, or a null pixmap where the resources lack it.
QPixmap bakedPicture(const QString& name);

// The plain-pixel form the baked pictures are kept in, and back.
QByteArray bakedPixels(const QImage& image);
QImage imageFromPixels(const QByteArray& bytes);

} // namespace tottle::art
