#include "Baked.h"
#include "Backdrop.h"
#include "Icon.h"
#include "Sky.h"
#include "TilePictures.h"
#include "toolkit/Memory.h"
#include <QIcon>
#include <QResource>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <utility>

namespace tottle::art {

// A picture drawn at build time into the game's resources, when there is one:
// drawing the background and the skies is most of the start-up otherwise.
// They are kept as plain pixels (see bakedPixels), so loading is a copy.
QPixmap bakedPicture(const QString& name) {
    QResource r(QStringLiteral(":/baked/%1.pix").arg(name));
    if (!r.isValid()) return QPixmap();
    // The pictures shown later are kept compressed (tools/bakeart): unpacked,
    // their pixels are the picture's own, with no second copy.
    if (r.compressionAlgorithm() != QResource::NoCompression) {
        QImage img = imageOverPixels(r.uncompressedData());
        return img.isNull() ? QPixmap() : QPixmap::fromImage(std::move(img));
    }
    QImage img = imageFromPixels(QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()),
                                                         static_cast<int>(r.size())));
    return img.isNull() ? QPixmap() : QPixmap::fromImage(std::move(img));
}

std::vector<BakedPicture> bakedPictures() {
    std::vector<BakedPicture> all;
    all.push_back({QStringLiteral("background"), [] { return paintBackground(1); }});
    all.push_back({QStringLiteral("tiles"), [] { return QPixmap::fromImage(paintTileAtlas()); }});
    for (QSize s : BakedSkySizes)
        all.push_back({skyPictureName(s), [s] { return paintSkyPicture(s, 1); }});
    for (int n : BakedIconSizes)
        all.push_back(
            {iconPictureName(n), [n] { return paintWindowIcon().pixmap(QSize(n, n), 1.0); }});
    return all;
}

void releaseBakedPages() {
    for (const BakedPicture& picture : bakedPictures()) {
        const QResource r(QStringLiteral(":/baked/%1.pix").arg(picture.name));
        Dl_info in{};
        // Only pages of the program's own file, never read-in memory.
        if (!r.isValid() || !r.data() || ::dladdr(r.data(), &in) == 0) continue;
        adviseWholePages(r.data(), static_cast<std::size_t>(r.size()), MADV_DONTNEED);
    }
}

QString skyPictureName(QSize size) {
    return QStringLiteral("sky-%1x%2").arg(size.width()).arg(size.height());
}

QString iconPictureName(int size) {
    return QStringLiteral("icon-%1").arg(size);
}

QByteArray bakedPixels(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray out("TPIX", 4);
    const qint32 head[2] = {img.width(), img.height()};
    out.append(reinterpret_cast<const char*>(head), sizeof head);
    for (int y = 0; y < img.height(); ++y)
        out.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    return out;
}

namespace {

// The width and height of a block of pixels that bakedPixels made, else 0, 0.
QSize pixelsSize(const QByteArray& bytes) {
    qint32 head[2] = {0, 0};
    if (bytes.size() < 12 || !bytes.startsWith("TPIX")) return QSize();
    std::memcpy(head, bytes.constData() + 4, sizeof head);
    const qint64 w = head[0], h = head[1];
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || bytes.size() != 12 + w * h * 4) return QSize();
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

} // namespace

PlainPixels plainBakedPixels(const QString& name) {
    const QResource r(QStringLiteral(":/baked/%1.pix").arg(name));
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression) return {};
    const QSize size = pixelsSize(QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()),
                                                          static_cast<int>(r.size())));
    const uchar* px = r.data() + 12;
    if (size.isEmpty() || reinterpret_cast<std::uintptr_t>(px) % alignof(quint32) != 0) return {};
    return {px, size};
}

QImage imageOverPixels(QByteArray bytes) {
    const QSize size = pixelsSize(bytes);
    if (size.isEmpty()) return QImage();
    auto* kept = new QByteArray(std::move(bytes));
    uchar* px = reinterpret_cast<uchar*>(kept->data()) + 12;
    if (reinterpret_cast<std::uintptr_t>(px) % alignof(quint32) != 0) {
        QImage img = imageFromPixels(*kept);
        delete kept;
        return img;
    }
    // An opaque picture (every alpha full) says so: a pixmap takes it as it
    // is, where it would copy one that might hold see-through pixels.
    bool opaque = true;
    const auto* p = reinterpret_cast<const quint32*>(px);
    for (qsizetype i = 0, n = qsizetype(size.width()) * size.height(); i < n && opaque; ++i)
        opaque = qAlpha(p[i]) == 255;
    return QImage(
        px, size.width(), size.height(), size.width() * 4,
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
        [](void* b) { delete static_cast<QByteArray*>(b); }, kept);
}

QImage imageFromPixels(const QByteArray& bytes) {
    const QSize size = pixelsSize(bytes);
    if (size.isEmpty()) return QImage();
    const qint64 w = size.width();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(img.scanLine(y), bytes.constData() + 12 + y * w * 4,
                    static_cast<std::size_t>(w) * 4);
    return img;
}

} // namespace tottle::art
