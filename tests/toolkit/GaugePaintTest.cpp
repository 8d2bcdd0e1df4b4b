// The bar gauge paints its edge with plain fills; the picture must be the one
// a translucent pen drew, pixel for pixel, at every progress and size.
#include "toolkit/widgets/BarGauge.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tottle;

namespace {

// The gauge as it was first drawn: fills, then a translucent black pen.
QImage withPen(QSize size, int progress, QColor fore, QColor back, QImage::Format format) {
    QImage img(size, format);
    img.fill(Qt::white);
    QPainter p(&img);
    const QRect r(QPoint(0, 0), size);
    p.fillRect(r, back);
    const int w = r.width() * progress / 100;
    if (w > 0) p.fillRect(QRect(0, 0, w, r.height()), fore);
    p.setPen(QColor(0, 0, 0, BarGauge::EdgeAlpha));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return img;
}

QImage withFills(QSize size, int progress, QColor fore, QColor back, QImage::Format format) {
    QImage img(size, format);
    img.fill(Qt::white);
    QPainter p(&img);
    BarGauge::paint(p, size, progress, fore, back);
    return img;
}

TEST(GaugePaint, PlainFillsDrawWhatThePenDrew) {
    const std::pair<Colour, Colour> colours[] = {
        {Colour::Blue, Colour::Navy}, {Colour::Yellow, Colour::Navy}, {Colour::Green, Colour::Red}};
    const QSize sizes[] = {{83, 17}, {83, 3}, {3, 3}, {10, 4}, {166, 34}};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const auto& [fore, back] : colours)
            for (QSize size : sizes)
                for (int progress = 0; progress <= 100; ++progress) {
                    const QColor f = toQColor(fore), b = toQColor(back);
                    ASSERT_EQ(withFills(size, progress, f, b, format),
                              withPen(size, progress, f, b, format))
                        << size.width() << "x" << size.height() << " at " << progress;
                }
}

} // namespace
