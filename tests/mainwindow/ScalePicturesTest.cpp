// Pictures for a look, not a check: the game drawn at 1, 1.8, 2.25 and 3
// with maze 1 under way, and one cell of it close up, written to the folder
// TOTTLE_SCALE_SHOTS names (docs/screenshots keeps them). 2.25 is a scale no
// screen's Auto gives (from 2 up it takes whole numbers): it shows the sharp
// drawing between whole scales above 2.
#include "MainWindowFixture.h"
#include "toolkit/Keys.h"
#include <QPainter>

namespace tottle::test {
namespace {

TEST_F(MainWindowTest, ScalePicturesForALook) {
    const QString out = qEnvironmentVariable("TOTTLE_SCALE_SHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "TOTTLE_SCALE_SHOTS names no folder";
    form->FormKeyDown(VirtualKey::F1);
    scheduler.advance(clock, clock.now() + 1500);
    QApplication::processEvents();
    for (const int t : {20, 36, 45, 60}) {
        const DrawScale s = DrawScale::ofTwentieths(t);
        const QString name = QString::fromStdString(scaleText(s));
        scale::scaleStyle(s);
        scale::apply(form.get(), s);
        form->resize(s.px(800), s.px(600));
        form->FormResize();
        QApplication::processEvents();
        const QImage shot = form->grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral("%1/game-at-%2.png").arg(out, name), "PNG"));
        // The field's cells 2 to 4 of row 1 (a wall's corner and edge), close
        // up: every pixel of them 8 times larger.
        const QRect cells(s.px(180 + 20), s.px(20), s.px(60), s.px(20));
        const QImage close = shot.copy(cells).scaled(cells.size() * 8, Qt::IgnoreAspectRatio,
                                                     Qt::FastTransformation);
        EXPECT_TRUE(close.save(QStringLiteral("%1/tile-at-%2.png").arg(out, name), "PNG"));
    }
}

} // namespace
} // namespace tottle::test
