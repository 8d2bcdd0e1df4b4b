#include "Baked.h"
#include "Backdrop.h"
#include "Icon.h"
#include "Sky.h"
#include "TilePictures.h"
#include <QIcon>
#include <QResource>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace tottle::art {

// A picture drawn at build time into the game's resources, when there is one:
// drawing the background and the skies is most of the start-up otherwise.
// They are kept as plain pixels (see bakedPixels), so loading is a copy.
QPixmap bakedPicture(const QString& name) {
    QResource r(QStringLiteral(":/baked/%1.pix").arg(name));
    if (!r.isValid()) return QPixmap();
    // The pictures shown later are kept compressed (tools/bakeart).
    const QByteArray bytes = r.compressionAlgorithm() == QResource::NoCompression
                                 ? QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()),
                                                           static_cast<int>(r.size()))
                                 : r.uncompressedData();
    QImage img = imageFromPixels(bytes);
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
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (const BakedPicture& picture : bakedPictures()) {
        const QResource r(QStringLiteral(":/baked/%1.pix").arg(picture.name));
        Dl_info in{};
        // Only pages of the program's own file, never read-in memory.
        if (!r.isValid() || !r.data() || ::dladdr(r.data(), &in) == 0) continue;
        const auto at = reinterpret_cast<std::uintptr_t>(r.data());
        const std::uintptr_t from = (at + page - 1) / page * page;
        const std::uintptr_t to = (at + static_cast<std::uintptr_t>(r.size())) / page * page;
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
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

QImage imageFromPixels(const QByteArray& bytes) {
    qint32 head[2] = {0, 0};
    if (bytes.size() < 12 || !bytes.startsWith("TPIX")) return QImage();
    std::memcpy(head, bytes.constData() + 4, sizeof head);
    const qint64 w = head[0], h = head[1];
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || bytes.size() != 12 + w * h * 4) return QImage();
    QImage img(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(img.scanLine(y), bytes.constData() + 12 + y * w * 4,
                    static_cast<std::size_t>(w) * 4);
    return img;
}

} // namespace tottle::art
