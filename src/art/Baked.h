#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace tottle::art {

// The background, the skies and the icon are drawn at build time into the
// game's resources (tools/bakeart), as ":/baked/NAME.pix". The picture of that
// name, or a null pixmap where the resources lack it.
QPixmap bakedPicture(const QString& name);

// Every picture the game loads baked, by name, with its painter: the
// background, the skies at the sizes the windows show, and the window icon at
// its baked sizes. The baker writes each as NAME.pix.
struct BakedPicture {
    QString name;
    std::function<QPixmap()> paint;
};
std::vector<BakedPicture> bakedPictures();

// The names the skies and the icon's sizes are baked under.
QString skyPictureName(QSize size);
QString iconPictureName(int size);

// Once the first frame is out, the baked pictures' pages of the binary need
// not stay in memory: what start-up copied is copied, and should a repaint
// read the background again the system maps its pages again from the
// program's file, unchanged. Lets them go; no picture changes.
void releaseBakedPages();

// A baked picture whose pixels lie plain (not compressed) in the binary,
// aligned for whole pixels: its first pixel and its size; no pixels for any
// other (compressed, missing, not such a block).
struct PlainPixels {
    const uchar* pixels = nullptr;
    QSize size;
};
PlainPixels plainBakedPixels(const QString& name);

// The plain-pixel form the baked pictures are kept in, and back.
QByteArray bakedPixels(const QImage& image);
QImage imageFromPixels(const QByteArray& bytes);
// The same picture made over bytes' own pixels, which it keeps (no copy of
// them), in RGB32 when every pixel is opaque. Null for bytes that are no
// such block.
QImage imageOverPixels(QByteArray bytes);

} // namespace tottle::art
