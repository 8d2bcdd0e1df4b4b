/*
 * Draws the star, the cloud and the baby's face as vector shapes on a painter the caller supplies,
 * and registers the library's compiled-in resources. Each shape is laid out in its own small units
 * and scaled by one number, so it keeps its proportions at any size. Pen, brush and hints are set
 * between save and restore, so the caller's painter comes back as it was.
 */
#include "Drawing.h"
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

// The pictures are compiled into this library; make sure the linker keeps
// them and that they are registered before the first look-up.
static void registerCompiledInPictures() {
    // Stands outside the namespace because Qt's macro declares a global function and cannot be
    // used inside one.
    Q_INIT_RESOURCE(art);
}

namespace tottle::art {

void useCompiledInPictures() {
    // A static local's initialiser runs once, even with several threads, so repeated calls cost
    // next to nothing.
    static const bool registered = (registerCompiledInPictures(), true);
    (void)registered;
}

void star(QPainter& p, QPointF c, qreal r, const QColor& fill, const QColor& edge) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up; odd ones are pulled in to 0.45 r.
        // With r = 10, corner 0 lies 10 above c and corner 1 about 2.6 right and 3.6 above.
        qreal a = -M_PI / 2 + i * M_PI / 5;
        qreal rr = (i % 2) ? r * 0.45 : r;
        QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.save();
    p.setPen(edge.isValid() ? QPen(edge, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                            : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void cloud(QPainter& p, QPointF c, qreal s, const QColor& fill, const QColor& shade) {
    // A few overlapping puffs on a flat base.
    struct Puff {
        qreal x, y, r;
    };
    static constexpr Puff puffs[] = {
        {-1.55, 0.25, 0.62}, {-0.75, -0.28, 0.86}, {0.25, -0.52, 1.0},
        {1.15, -0.12, 0.78}, {1.8, 0.3, 0.55},
    };
    QPainterPath path;
    // The default odd-even rule would leave holes where two puffs overlap.
    path.setFillRule(Qt::WindingFill);
    for (const Puff& q : puffs)
        path.addEllipse(QPointF(c.x() + q.x * s, c.y() + q.y * s), q.r * s, q.r * s);
    path.addRoundedRect(QRectF(c.x() - 1.9 * s, c.y() - 0.1 * s, 4.0 * s, 0.95 * s), 0.47 * s,
                        0.47 * s);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    // The shade goes first, slightly lower, so an opaque fill leaves only a strip of it below.
    p.drawPath(path.translated(0, 0.14 * s));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void babyFace(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The face is laid out on a grid 100 units wide, and only the width sets the scale. At 32
    // pixels s is 0.32.
    qreal s = r.width() / 100.0;
    auto P = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    auto R = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(r.left() + x * s, r.top() + y * s, w * s, h * s);
    };
    // At 24 pixels 3.2 * s is 0.77, so the floor of 1 keeps the outline visible.
    qreal line = std::max(1.0, 3.2 * s);
    QPen ink(Ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // ears
    p.setPen(ink);
    p.setBrush(Skin);
    // Ears come before the face, which covers their inner edges.
    p.drawEllipse(R(5, 50, 18, 20));
    p.drawEllipse(R(77, 50, 18, 20));
    // face
    QRadialGradient fg(P(40, 50), 50 * s);
    fg.setColorAt(0, QColor(0xff, 0xe4, 0xd0));
    fg.setColorAt(0.7, Skin);
    fg.setColorAt(1, SkinShade);
    p.setBrush(fg);
    p.drawEllipse(R(12, 26, 76, 70));
    // cap
    QPainterPath cap;
    cap.moveTo(P(12, 50));
    cap.cubicTo(P(10, 20), P(30, 8), P(50, 8));
    cap.cubicTo(P(70, 8), P(90, 20), P(88, 50));
    cap.closeSubpath();
    QLinearGradient cg(P(0, 8), P(0, 50));
    cg.setColorAt(0, BabyBlueLight);
    cg.setColorAt(0.35, BabyBlue);
    cg.setColorAt(1, BabyBlueDark);
    p.setBrush(cg);
    p.drawPath(cap);
    // cap band
    p.setBrush(BabyBlueLight);
    // Drawn after the cap to hide its straight lower edge at y = 50.
    p.drawRoundedRect(R(9, 41, 82, 12), 6 * s, 6 * s);
    // pompom
    p.setBrush(Qt::white);
    p.drawEllipse(R(40, 0, 20, 16));
    // cheeks
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Cheek.red(), Cheek.green(), Cheek.blue(), 190));
    p.drawEllipse(R(19, 70, 15, 9));
    p.drawEllipse(R(66, 70, 15, 9));
    // eyes
    p.setBrush(QColor(0x1c, 0x21, 0x40));
    p.drawEllipse(R(30, 58, 10, 12));
    p.drawEllipse(R(60, 58, 10, 12));
    p.setBrush(Qt::white);
    p.drawEllipse(R(32, 60, 4, 4));
    p.drawEllipse(R(62, 60, 4, 4));
    // smile
    QPainterPath m;
    m.moveTo(P(42, 80));
    m.quadTo(P(50, 89), P(58, 80));
    m.closeSubpath();
    p.setPen(QPen(Ink, std::max(1.0, 2.4 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xc2, 0x3b, 0x52));
    p.drawPath(m);
    p.restore();
}

} // namespace tottle::art
