// Draws the game's big pictures once, at build time, so that start-up loads
// them instead of painting them: the background, the framed skies at the sizes
// the windows use, and the window icon at its sizes.
//
//   tottle-bake-art OUTDIR
//
// Run it with QT_QPA_PLATFORM=offscreen; it needs no screen. The game's fonts
// must be installed, as for the game itself.
#include "art/Backdrop.h"
#include "art/Baked.h"
#include "art/Icon.h"
#include "art/Sky.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tottle-bake-art OUTDIR\n");
        return 2;
    }
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tottle-bake-art: cannot make %s\n", argv[1]);
        return 1;
    }
    auto save = [&](const QString& name, const QPixmap& pm) {
        QFile f(out.filePath(name + QStringLiteral(".pix")));
        return !pm.isNull() && f.open(QIODevice::WriteOnly) &&
               f.write(tottle::art::bakedPixels(pm.toImage())) > 0;
    };
    bool ok = save(QStringLiteral("background"), tottle::art::paintBackground(1));
    for (QSize s : {QSize(400, 281), QSize(533, 476)})
        ok = ok && save(QStringLiteral("sky-%1x%2").arg(s.width()).arg(s.height()),
                        tottle::art::paintSkyPicture(s, 1));
    const QIcon icon = tottle::art::paintWindowIcon();
    for (int n : {16, 32, 48, 64, 128})
        ok = ok && save(QStringLiteral("icon-%1").arg(n), icon.pixmap(QSize(n, n), 1.0));
    if (!ok) {
        std::fprintf(stderr, "tottle-bake-art: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
