// Writes the game's icon, the baby's face of the window icon, as PNG files for
// the desktop's icon theme: OUTDIR/tottle-N.png for every size N given.
//
//   tottle-icons OUTDIR 16 32 48 ...
//
// Run it with QT_QPA_PLATFORM=offscreen; it needs no screen.
#include "art/Icon.h"
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tottle-icons OUTDIR SIZE...\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tottle-icons: cannot make %s\n", argv[1]);
        return 1;
    }
    const QIcon icon = tottle::art::windowIcon();
    if (icon.isNull()) {
        std::fprintf(stderr, "tottle-icons: the window icon is empty\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int n = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || n < 1 || n > 1024) {
            std::fprintf(stderr, "tottle-icons: bad size %s\n", argv[i]);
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
            std::fprintf(stderr, "tottle-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
