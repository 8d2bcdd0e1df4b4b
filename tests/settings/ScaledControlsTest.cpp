// Drawn s times larger, the Settings window's drop-down arrows and check
// boxes are the ones drawn at 1, s times larger: not the few pixels the
// toolkit's style draws at any size.
#include "settings/SettingsWindow.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <gtest/gtest.h>
#include <string>

using namespace tottle;

namespace {

bool darker(QRgb c, int than) {
    return qGray(c) < than;
}

// The box around the pixels of area darker than `than`.
QRect darkBox(const QImage& img, const QRect& area, int than) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (darker(img.pixel(x, y), than)) box |= QRect(x, y, 1, 1);
    return box;
}

struct Looks {
    QSize arrow;   // the drop-down arrow
    int frame = 0; // the check box square's edge, across
    QSize tick;    // the check mark
};

Looks looksAt(TFormSettings& form, int s) {
    scale::scaleStyle(scale::Scale::whole(s));
    form.applyScale(scale::Scale::whole(s));
    QApplication::processEvents();
    Looks l;
    // The arrow lies in the right end of the box, inside its frame.
    const QImage combo = form.findChild<QComboBox*>(QStringLiteral("Comboscale"))->grab().toImage();
    const QRect end(combo.width() - 19 * s, 3 * s, 16 * s, combo.height() - 6 * s);
    l.arrow = darkBox(combo, end, 160).size();
    // The square lies at the left, in the middle of the check box's height.
    QCheckBox* box = form.findChild<QCheckBox*>(QStringLiteral("Checkmusic"));
    const QImage check = box->grab().toImage();
    const int side = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    const QRect square(0, (check.height() - side) / 2, side, side);
    for (int x = square.left(); x <= square.right(); ++x, ++l.frame)
        if (!darker(check.pixel(x, square.center().y()), 235)) break;
    l.tick = darkBox(check, square.adjusted(l.frame, l.frame, -l.frame, -l.frame), 100).size();
    return l;
}

TEST(ScaledControls, TheArrowsAndTheCheckBoxesAreDrawnAtTheScale) {
    TFormSettings form;
    form.show();
    const Looks one = looksAt(form, 1);
    ASSERT_GT(one.arrow.width(), 0);
    ASSERT_GT(one.frame, 0);
    ASSERT_GT(one.tick.width(), 0);
    for (int s = 2; s <= scale::MaxFactor; ++s) {
        SCOPED_TRACE(std::to_string(s) + "x");
        const Looks l = looksAt(form, s);
        // Antialiased edges may round a pixel either way at each side.
        EXPECT_NEAR(l.arrow.width(), one.arrow.width() * s, s + 1);
        EXPECT_NEAR(l.arrow.height(), one.arrow.height() * s, s + 1);
        EXPECT_EQ(l.frame, one.frame * s);
        EXPECT_NEAR(l.tick.width(), one.tick.width() * s, s + 1);
        EXPECT_NEAR(l.tick.height(), one.tick.height() * s, s + 1);
    }
    looksAt(form, 1);
}

} // namespace
