#include "BarGauge.h"
#include "Scale.h"
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace tottle {

QColor toQColor(Colour c) {
    switch (c) {
    case Colour::Blue: return QColor(0x00, 0x00, 0xFF);
    case Colour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case Colour::Navy: return QColor(0x00, 0x00, 0x80);
    case Colour::Green: return QColor(0x00, 0x80, 0x00);
    case Colour::Red: return QColor(0xFF, 0x00, 0x00);
    }
    return Qt::black;
}

BarGauge::BarGauge(Colour fore, Colour back, QWidget* parent)
    : QWidget(parent), model_(fore, back) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    model_.setOnChange([this] { update(); });
}

namespace {

// The gauge's edge is a thin dark line, black at 120 of 255 over the bar. A
// translucent pen sends Qt down a slow path on every paint, so the edge is
// filled with the colour the blend gives, found once per colour the same way.
QColor edgeOver(const QColor& c) {
    static QHash<QRgb, QColor> known;
    auto it = known.constFind(c.rgb());
    if (it != known.constEnd()) return *it;
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(c);
    {
        QPainter p(&one);
        p.fillRect(0, 0, 1, 1, QColor(0, 0, 0, BarGauge::EdgeAlpha));
    }
    return *known.insert(c.rgb(), one.pixelColor(0, 0));
}

} // namespace

void BarGauge::paint(QPainter& p, QSize size, int progress, const QColor& fore,
                     const QColor& back) {
    const int W = size.width(), H = size.height();
    const int w = W * progress / 100;
    // The bar and the background, inside the edge.
    if (W > 2 && H > 2) {
        if (w > 1) p.fillRect(1, 1, std::min(w, W - 1) - 1, H - 2, fore);
        if (w < W - 1) p.fillRect(std::max(w, 1), 1, W - 1 - std::max(w, 1), H - 2, back);
    }
    // The edge: each pixel the blend of the colour under it.
    const QColor edgeFore = edgeOver(fore), edgeBack = edgeOver(back);
    auto edgeAt = [&](int x) { return x < w ? edgeFore : edgeBack; };
    const int split = std::clamp(w, 0, W);
    for (int y : {0, H - 1}) {
        if (split > 0) p.fillRect(0, y, split, 1, edgeFore);
        if (split < W) p.fillRect(split, y, W - split, 1, edgeBack);
        if (H == 1) break;
    }
    if (H > 2) {
        p.fillRect(0, 1, 1, H - 2, edgeAt(0));
        if (W > 1) p.fillRect(W - 1, 1, 1, H - 2, edgeAt(W - 1));
    }
}

void BarGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, size(), model_.Progress(), toQColor(model_.ForeColor()), toQColor(model_.BackColor()));
}

} // namespace tottle
