#include "BarGauge.h"
#include <QPainter>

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

void BarGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, toQColor(model_.BackColor()));
    int w = r.width() * model_.Progress() / 100;
    if (w > 0) p.fillRect(QRect(r.left(), r.top(), w, r.height()), toQColor(model_.ForeColor()));
    p.setPen(QColor(0, 0, 0, 120));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace tottle
