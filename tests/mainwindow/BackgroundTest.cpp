// The main window's background drawn larger: the very picture painted at the
// scale, and what repaints under a label drawn from the small piece of it that
// is kept, not from a kept copy of the whole picture.
#include "mainwindow/BackgroundPicture.h"
#include "toolkit/DrawScale.h"
#include <QApplication>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace tottle::test {
namespace {

bool samePixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return false;
    for (int row = 0; row < x.height(); ++row)
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row),
                        static_cast<std::size_t>(x.width()) * 4) != 0)
            return false;
    return true;
}

TEST(BackgroundPicture, AtAScaleShowsThePictureAndKeepsOnlyThePiecesUnderTheLabels) {
    const QRect points(669, 459, 108, 31), level(686, 495, 75, 28);
    for (const int t : {36, 45, 60}) {
        const DrawScale s = DrawScale::ofTwentieths(t);
        SCOPED_TRACE(s.value());
        QWidget window;
        auto* back = new BackgroundPicture(&window);
        back->keepUnder({points, level});
        scale::apply(&window, s);
        ASSERT_EQ(back->size(), QSize(s.px(800), s.px(600)));
        const QImage picture = art::paintBackgroundImage(s.value());
        EXPECT_TRUE(samePixels(back->grab().toImage(), picture));
        const qsizetype kept = back->keptBytes();
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 2 * 1024 * 1024);
        // A label's place repainted, and one beyond the pieces.
        const QRect underLabel(s.px(points.x() + 3), s.px(points.y() + 2), s.px(50), s.px(20));
        EXPECT_TRUE(samePixels(back->grab(underLabel).toImage(), picture.copy(underLabel)));
        const QRect elsewhere(s.px(20), s.px(100), s.px(120), s.px(90));
        EXPECT_TRUE(samePixels(back->grab(elsewhere).toImage(), picture.copy(elsewhere)));
        EXPECT_EQ(back->keptBytes(), kept);
    }
}

} // namespace
} // namespace tottle::test
