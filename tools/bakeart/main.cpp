// Draws the game's pictures once, at build time, with the painters of src/art.
//
//   tottle-bake-art OUTDIR
//       the pictures the game loads from its resources instead of painting them
//       at start-up (art/Baked.h): the background, the framed skies at the sizes
//       the windows show, the window icon at its sizes; OUTDIR/NAME.pix each
//   tottle-bake-art --icons OUTDIR SIZE...
//       the game's icon, the baby of the window icon, for the desktop's icon
//       theme: OUTDIR/tottle-N.png for every size N given
//
// Run it with QT_QPA_PLATFORM=offscreen; it needs no screen. The game's fonts
// must be installed, as for the game itself.
#include "art/Baked.h"
#include "art/Icon.h"
#include "toolkit/gui/Fonts.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace {

int bakePictures(const char* dir) {
    const QDir out(QString::fromLocal8Bit(dir));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tottle-bake-art: cannot make %s\n", dir);
        return 1;
    }
    for (const tottle::art::BakedPicture& picture : tottle::art::bakedPictures()) {
        const QPixmap pm = picture.paint();
        QFile f(out.filePath(picture.name + QStringLiteral(".pix")));
        if (pm.isNull() || !f.open(QIODevice::WriteOnly) ||
            f.write(tottle::art::bakedPixels(pm.toImage())) <= 0) {
            std::fprintf(stderr, "tottle-bake-art: cannot write the pictures into %s\n", dir);
            return 1;
        }
    }
    return 0;
}

int drawIcons(const char* dir, char** sizes, int count) {
    const QString outDir = QString::fromLocal8Bit(dir);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tottle-bake-art: cannot make %s\n", dir);
        return 1;
    }
    const QIcon icon = tottle::art::paintWindowIcon();
    if (icon.isNull()) {
        std::fprintf(stderr, "tottle-bake-art: the window icon is empty\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int n = QString::fromLatin1(sizes[i]).toInt(&ok);
        if (!ok || n < 1 || n > 1024) {
            std::fprintf(stderr, "tottle-bake-art: bad size %s\n", sizes[i]);
            return 2;
        }
        // The icon's own picture of that size when it has one, else the
        // nearest larger one scaled down; always exactly n x n.
        QImage img = icon.pixmap(QSize(n, n), 1.0).toImage();
        if (img.size() != QSize(n, n))
            img = img.scaled(n, n, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (img.size() != QSize(n, n)) {
            QImage square(n, n, QImage::Format_ARGB32);
            square.fill(Qt::transparent);
            QPainter(&square).drawImage((n - img.width()) / 2, (n - img.height()) / 2, img);
            img = square;
        }
        img = img.convertToFormat(QImage::Format_ARGB32);
        const QString file = QDir(outDir).filePath(QStringLiteral("tottle-%1.png").arg(n));
        if (!img.save(file, "PNG")) {
            std::fprintf(stderr, "tottle-bake-art: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool icons = argc >= 4 && QByteArray(argv[1]) == "--icons";
    if (!icons && (argc != 2 || argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: tottle-bake-art OUTDIR\n"
                             "       tottle-bake-art --icons OUTDIR SIZE...\n");
        return 2;
    }
    tottle::substituteGameFonts(); // as the game does before it paints
    return icons ? drawIcons(argv[2], argv + 3, argc - 3) : bakePictures(argv[1]);
}
