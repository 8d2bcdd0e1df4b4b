// The small pieces the background is drawn from: its fonts, panels,
// outlined text, icons, key caps and menu buttons.
#include "BackdropPieces.h"
#include "Drawing.h"
#include "toolkit/gui/Fonts.h"
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace tottle::art::backdrop {

// Fonts are made once and kept: a kept font remembers the font file it was
// matched to, a new one would be matched again on every use. Each thread
// keeps its own (the background is painted on several at once).
QFont font(const char* family, int px, bool bold, bool italic) {
    // The family is kept as a bare pointer, not a copy, so the caller's string must last as long
    // as the thread does; comic's literal does.
    struct Kept {
        const char* family;
        int px;
        bool bold, italic;
        QFont font;
    };
    thread_local std::deque<Kept> kept;
    // Families are compared by their text, so equal names at different addresses find the same
    // entry. Nothing is ever dropped: the list grows by one for each new combination of family,
    // size, bold and italic.
    for (const Kept& k : kept)
        if (k.px == px && k.bold == bold && k.italic == italic &&
            std::strcmp(k.family, family) == 0)
            return k.font;
    const QFont f = paintFont(family, px, bold, italic);
    kept.push_back({family, px, bold, italic, f});
    return f;
}

QFont comic(int px, bool bold) {
    return font("Comic Neue", px, bold);
}

// ------------------------------------------------------------------ small pieces

void roundedPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge,
                  qreal radius, qreal width) {
    p.save();
    p.setPen(QPen(edge, width));
    p.setBrush(fill);
    // A pen is centred on its path, so the path is drawn in by half the pen's width to keep the
    // edge inside r: a width of 2 moves each side in by 1.
    p.drawRoundedRect(r.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    p.restore();
}

// Text with a coloured body and an outline, centred in r. The text is
// written once in the outline's colour into a small picture, which is then
// stamped around the body's place: much cheaper than stroking the glyphs.
// On a larger picture (paintBackground's scale) the small picture has the
// larger picture's pixels, and the text and the stamps are placed to them.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f,
                  const QColor& body, const QColor& outline, qreal outlineWidth,
                  Qt::Alignment align) {
    const qreal dpr = p.device()->devicePixelRatio();
    // Rounds a place to the nearest device pixel and gives it back in the painter's units: at a
    // ratio of 2, 10.3 becomes 21 / 2 = 10.5.
    auto toPixel = [dpr](qreal v) { return qRound(v * dpr) / dpr; };
    QFontMetricsF fm(f);
    const qreal w = fm.horizontalAdvance(text);
    qreal x = r.left();
    // Only the horizontal part of align counts, and with neither flag the text starts at r's left
    // edge. Vertically the line is centred whatever align says.
    if (align & Qt::AlignHCenter)
        x = r.center().x() - w / 2;
    else if (align & Qt::AlignRight)
        x = r.right() - w;
    // Centres the box from ascent to descent: with a centre at 50, ascent 15 and descent 5, the
    // baseline is 55 and the line spans 40 to 60.
    const qreal baseline = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    const QPointF at(toPixel(x), toPixel(baseline - fm.ascent())); // top left of the line
    // A clear margin around the line for glyphs that reach past their advance or height. The text
    // is drawn this far into the stamp, and each stamping takes it off again.
    const int pad = 2;
    // Sized in device pixels: a text 40.3 wide at a ratio of 2 needs (41 + 4 + 2) · 2 = 94 pixels
    // across.
    QImage stamp(qCeil((qCeil(w) + 2 * pad + 2) * dpr), qCeil((qCeil(fm.height()) + 2 * pad) * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    stamp.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it must be cleared before the text is blended in.
    stamp.fill(Qt::transparent);
    {
        // This painter lives in a block of its own so that it has finished with the stamp before
        // the stamp is drawn from.
        QPainter q(&stamp);
        q.setRenderHint(QPainter::TextAntialiasing);
        q.setFont(f);
        q.setPen(outline);
        q.drawText(QPointF(pad, pad + fm.ascent()), text);
    }
    const qreal radius = outlineWidth / 2 * dpr; // in pixels
    // A wider ring needs more stamps to close up. A width of 3.5 at a ratio of 1 gives radius 1.75
    // and 8 steps; at a ratio of 2 it gives 3.5 and 16, the most that done can hold.
    const int steps = radius > 2.0 ? 16 : 8;
    QPoint done[16];
    int count = 0;
    for (int i = 0; i < steps; ++i) {
        const qreal a = 2 * M_PI * i / steps;
        const QPoint d(qRound(radius * std::cos(a)), qRound(radius * std::sin(a)));
        // On a small radius several angles round to the same pixel, and stamping there again would
        // darken the soft glyph edges. Radius 0.6 leaves five places: the centre and one pixel to
        // each side.
        if (std::find(done, done + count, d) != done + count) continue;
        done[count++] = d;
        p.drawImage(at + QPointF(d) / dpr - QPointF(pad, pad), stamp);
    }
    // The body goes on last, covering the middle of the stamps so that only their rim shows. It
    // uses the same rounded corner as they do, which keeps the rim even.
    p.save();
    p.setFont(f);
    p.setPen(body);
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
    p.restore();
}

// A balloon with its string, filling r (the body takes the upper part).
void balloonIcon(QPainter& p, const QRectF& r, const QColor& body, const QColor& dark,
                 const QColor& light) {
    p.save();
    // The body has 72% of the height, and the knot and string share the rest: in a box 100 high
    // the body ends at 72 and the string runs from 75.5 to 100.
    qreal bw = r.width(), bh = r.height() * 0.72;
    QRectF b(r.left(), r.top(), bw, bh);
    QRadialGradient g(b.left() + bw * 0.35, b.top() + bh * 0.3, bw * 0.8);
    g.setColorAt(0, light);
    g.setColorAt(0.35, body);
    g.setColorAt(1, dark);
    p.setPen(QPen(Ink, 1.3));
    p.setBrush(g);
    QPainterPath path;
    // Two mirrored curves, up the left side and down the right, joined at the bottom centre. A
    // curve does not reach its control points: the balloon is only about 0.39 bw wide on each side
    // of its centre.
    path.moveTo(b.center().x(), b.bottom());
    path.cubicTo(b.left() - bw * 0.05, b.bottom() - bh * 0.25, b.left(), b.top(), b.center().x(),
                 b.top());
    path.cubicTo(b.right(), b.top(), b.right() + bw * 0.05, b.bottom() - bh * 0.25, b.center().x(),
                 b.bottom());
    p.drawPath(path);
    // knot
    QPolygonF knot;
    // The knot has a fixed size whatever r is, and the string starts at its base, so the two 3.5
    // offsets must change together.
    knot << QPointF(b.center().x(), b.bottom()) << QPointF(b.center().x() - 2.5, b.bottom() + 3.5)
         << QPointF(b.center().x() + 2.5, b.bottom() + 3.5);
    p.setBrush(dark);
    p.drawPolygon(knot);
    // string
    QPainterPath s;
    s.moveTo(b.center().x(), b.bottom() + 3.5);
    s.cubicTo(b.center().x() - 4, r.bottom() - (r.bottom() - b.bottom()) * 0.5, b.center().x() + 4,
              r.bottom() - (r.bottom() - b.bottom()) * 0.3, b.center().x(), r.bottom());
    // The knot's brush is still set, and drawPath would fill the open curve of the string with it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 1.0));
    p.drawPath(s);
    p.restore();
}

// A feeding bottle standing in r.
void bottleIcon(QPainter& p, const QRectF& r) {
    p.save();
    qreal w = r.width(), h = r.height();
    qreal cx = r.center().x();
    p.setPen(QPen(Ink, 1.3));
    // teat
    QPainterPath teat;
    // The teat reaches down to 0.3 of the height while the collar starts at 0.28, so the collar,
    // drawn later, hides its base.
    teat.moveTo(cx - w * 0.22, r.top() + h * 0.3);
    teat.cubicTo(cx - w * 0.22, r.top() + h * 0.12, cx - w * 0.12, r.top(), cx, r.top());
    teat.cubicTo(cx + w * 0.12, r.top(), cx + w * 0.22, r.top() + h * 0.12, cx + w * 0.22,
                 r.top() + h * 0.3);
    teat.closeSubpath();
    p.setBrush(QColor(0xff, 0x9a, 0x2e));
    p.drawPath(teat);
    // collar
    QRectF collar(r.left() + w * 0.08, r.top() + h * 0.28, w * 0.84, h * 0.14);
    p.setBrush(BabyBlue);
    p.drawRoundedRect(collar, 2, 2);
    // body
    QRectF body(r.left() + w * 0.14, collar.bottom(), w * 0.72, r.bottom() - collar.bottom());
    QLinearGradient g(body.topLeft(), body.topRight());
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xff));
    g.setColorAt(0.3, Qt::white);
    g.setColorAt(1, QColor(0xc9, 0xd3, 0xe6));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    // scale marks
    p.setPen(QPen(BabyBlue, 1.2));
    for (int i = 1; i <= 3; ++i) {
        // Dividing by 4.5 keeps the marks clear of the bottom: in a body 45 high they lie 12, 22
        // and 32 below its top.
        qreal y = body.top() + body.height() * i / 4.5 + 2;
        p.drawLine(QPointF(body.right() - w * 0.28, y), QPointF(body.right() - w * 0.1, y));
    }
    p.restore();
}

// A key cap; when arrow is 1..4 it shows an arrow (up, right, down, left).
void keyCap(QPainter& p, const QRectF& r, const QString& text, int arrow, const QColor& top,
            int textPx) {
    p.save();
    QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Ink, 1.4));
    p.setBrush(QColor(0xb9, 0xc0, 0xd6));
    p.drawRoundedRect(body, 5, 5);
    // The face leaves more of the grey body showing below than above, which makes the key look
    // raised. A cap of 30 x 24 gets a face of 24 x 17.
    QRectF face = body.adjusted(2.5, 1.5, -2.5, -4.5);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, top.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(face, 4, 4);
    if (arrow) {
        QPointF c = face.center();
        qreal a = std::min(face.width(), face.height()) * 0.32;
        QPolygonF tri;
        // The arrow is laid out pointing up around the origin, so that one turn below serves all
        // four directions.
        tri << QPointF(0, -a) << QPointF(a * 0.9, a * 0.15) << QPointF(a * 0.32, a * 0.15)
            << QPointF(a * 0.32, a) << QPointF(-a * 0.32, a) << QPointF(-a * 0.32, a * 0.15)
            << QPointF(-a * 0.9, a * 0.15);
        QTransform t;
        // The call made last acts on the points first: the arrow is turned about its own middle,
        // then moved to the face's centre. Arrow 2 turns 90 degrees, which takes the tip from (0,
        // -a) to (a, 0), pointing right.
        t.translate(c.x(), c.y());
        t.rotate((arrow - 1) * 90.0);
        p.setBrush(Navy);
        p.drawPolygon(t.map(tri));
    } else {
        p.setPen(Navy);
        p.setFont(comic(textPx));
        p.drawText(face, Qt::AlignCenter, text);
    }
    p.restore();
}

// ------------------------------------------------------------------ the menu buttons

void iconPlay(QPainter& p, const QRectF& r) {
    QPolygonF t;
    t << QPointF(r.left() + r.width() * 0.2, r.top()) << QPointF(r.right(), r.center().y())
      << QPointF(r.left() + r.width() * 0.2, r.bottom());
    // The pen and brush set here stay on the painter, as in the heart and the moon; menuButton's
    // closing restore undoes them.
    p.setPen(QPen(Ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(t);
}
void iconStar(QPainter& p, const QRectF& r) {
    star(p, r.center(), r.width() / 2, QColor(0xff, 0xe0, 0x4a), Ink);
}
void iconPencil(QPainter& p, const QRectF& r) {
    p.save();
    // The pencil is drawn upright around the origin, rubber at the top and point at the bottom;
    // the turn brings the point to the lower left.
    p.translate(r.center());
    p.rotate(45);
    // Longer than r is wide because it lies on the diagonal: for a width of 16 the length is 20,
    // which spans about 14 each way.
    qreal l = r.width() * 1.25, w = r.width() * 0.32;
    p.setPen(QPen(Ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd2, 0x3f));
    // The barrel ends at l / 2 - w, exactly where the tip's base lies, and its upper end runs 0.2
    // w under the rubber drawn next.
    p.drawRect(QRectF(-w / 2, -l / 2 + w * 0.6, w, l - w * 1.6));
    p.setBrush(QColor(0xf7, 0x8c, 0x9c));
    p.drawRoundedRect(QRectF(-w / 2, -l / 2, w, w * 0.8), 1.5, 1.5);
    QPolygonF tip;
    tip << QPointF(-w / 2, l / 2 - w) << QPointF(w / 2, l / 2 - w) << QPointF(0, l / 2);
    p.setBrush(QColor(0xf2, 0xd0, 0xa0));
    p.drawPolygon(tip);
    p.restore();
}
void iconHeart(QPainter& p, const QRectF& r) {
    QPainterPath h;
    qreal x = r.left(), y = r.top(), w = r.width(), hh = r.height();
    // Starts and ends at the notch between the lobes, 0.28 down from the top; the right half
    // mirrors the left.
    h.moveTo(x + w / 2, y + hh * 0.28);
    h.cubicTo(x + w * 0.5, y, x, y, x, y + hh * 0.32);
    h.cubicTo(x, y + hh * 0.6, x + w * 0.35, y + hh * 0.75, x + w / 2, y + hh);
    h.cubicTo(x + w * 0.65, y + hh * 0.75, x + w, y + hh * 0.6, x + w, y + hh * 0.32);
    h.cubicTo(x + w, y, x + w * 0.5, y, x + w / 2, y + hh * 0.28);
    p.setPen(QPen(Ink, 1.3));
    p.setBrush(QColor(0xec, 0x43, 0x58));
    p.drawPath(h);
}
void iconMoon(QPainter& p, const QRectF& r) {
    QPainterPath m;
    m.addEllipse(r);
    QPainterPath cut;
    // The same ellipse moved right and up is taken away, leaving a crescent open to the upper
    // right.
    cut.addEllipse(r.translated(r.width() * 0.38, -r.height() * 0.18));
    m = m.subtracted(cut);
    p.setPen(QPen(Ink, 1.3));
    p.setBrush(QColor(0xff, 0xe8, 0x7a));
    p.drawPath(m);
}

void menuButton(QPainter& p, const ButtonLook& b) {
    // One unit in from each side, so that the body's outline, 2 wide, stays within b.rect.
    QRectF r = QRectF(b.rect).adjusted(1, 1, -1, -1);
    p.save();
    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 90, 55));
    // The offset shadow reaches past b.rect, by 1 at the right and 2 at the bottom, so a button
    // needs that much room around it.
    p.drawRoundedRect(r.translated(2, 3), 12, 12);
    // body
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, b.colour.lighter(135));
    g.setColorAt(0.5, b.colour);
    g.setColorAt(1, b.colour.darker(112));
    p.setPen(QPen(b.colour.darker(190), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 12, 12);
    // gloss
    QRectF gloss(r.left() + 6, r.top() + 3, r.width() - 12, r.height() * 0.38);
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0, QColor(255, 255, 255, 150));
    gg.setColorAt(1, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawRoundedRect(gloss, 8, 8);
    // key cap at the left
    QRectF key(r.left() + 7, r.center().y() - 12, 30, 24);
    keyCap(p, key, b.key, 0, QColor(0xff, 0xfb, 0xee), 13);
    // label (and a little icon when there is room)
    QRectF text(key.right() + 4, r.top() + 3, r.right() - key.right() - 9, r.height() - 6);
    QFont f = comic(19);
    QString label = QString::fromLatin1(b.label);
    QFontMetricsF fm(f);
    QStringList lines;
    if (fm.horizontalAdvance(label) <= text.width()) {
        lines << label;
    } else {
        // A label too wide for one line breaks after its first hyphen, which stays on the upper
        // line. Without a hyphen each word gets its own line, and a single long word is left
        // whole, running past the text area evenly on both sides.
        int cut = label.indexOf(QLatin1Char('-'));
        if (cut >= 0)
            lines << label.left(cut + 1) << label.mid(cut + 1);
        else
            lines = label.split(QLatin1Char(' '));
    }
    qreal lineH = fm.height() * 0.92;
    // r is 2 lower than the button's rectangle, so the icon needs a button at least 62 high. A
    // null icon is allowed and leaves the label alone.
    bool withIcon = b.icon && r.height() >= 60;
    qreal iconSize = 16;
    // Icon and lines are centred as one block: two lines of font height 25 take 23 each, and with
    // the icon and its gap the block is 46 + 18 = 64 high.
    qreal blockH = lines.size() * lineH + (withIcon ? iconSize + 2 : 0);
    qreal y = text.center().y() - blockH / 2;
    if (withIcon) {
        b.icon(p, QRectF(text.center().x() - iconSize / 2, y, iconSize, iconSize));
        y += iconSize + 2;
    }
    for (const QString& line : lines) {
        outlinedText(p, QRectF(text.left(), y, text.width(), lineH), line, f, QColor(Qt::white),
                     b.colour.darker(230), 3.5);
        y += lineH;
    }
    p.restore();
}

} // namespace tottle::art::backdrop
