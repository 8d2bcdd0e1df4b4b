#include "Backdrop.h"
#include "BackdropPieces.h"
#include "Baked.h"
#include "Drawing.h"
#include "bindings/Bindings.h"
#include "toolkit/WindowLayout.h"
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <sched.h>
#include <thread>
#include <utility>
#include <vector>

namespace tottle::art {
namespace {

using namespace backdrop;

// The background's size, and where the window's widgets lie over it.
constexpr int W = layout::Imageback.w, H = layout::Imageback.h;
constexpr layout::Box Field = layout::PanelSpel;

QRect toRect(layout::Box b) {
    return QRect(b.x, b.y, b.w, b.h);
}

// A plaque or slot drawn around a widget, margin pixels wider on every side.
QRectF around(layout::Place at, layout::Box size, qreal margin) {
    return QRectF(at.x - margin, at.y - margin, size.w + 2 * margin, size.h + 2 * margin);
}

// The caption of a command's key, and what the key hint says it does: the
// bindings' own keys, whatever the player's key set.
QString keyOn(Command c) {
    return QString::fromStdString(keyCaption(c));
}
QString doing(Command c) {
    return QString::fromStdString(keyHint(c).what);
}

// The rows a band paints, in the background's units (the whole height when
// the picture is painted at once). A piece that lies wholly above or below
// them is not drawn at all: every pixel of it would fall outside the band.
struct Rows {
    qreal top = 0, bottom = H;
    // Whether a piece reaching from y0 to y1 meets the rows; Reach is more
    // than any piece's shading, outline or shadow takes beyond what it names.
    bool meet(qreal y0, qreal y1) const {
        constexpr qreal Reach = 8;
        return y1 + Reach > top && y0 - Reach < bottom;
    }
};

// ------------------------------------------------------------------ the background

void wallpaper(QPainter& p, const Rows& rows) {
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(0x9c, 0xd2, 0xff));
    sky.setColorAt(0.45, QColor(0xd4, 0xec, 0xff));
    sky.setColorAt(0.8, QColor(0xfb, 0xe9, 0xf4));
    sky.setColorAt(1.0, QColor(0xff, 0xe2, 0xee));
    // around the playing field only: the field is black
    const int fieldRight = Field.x + Field.w, fieldBottom = Field.y + Field.h;
    p.fillRect(0, 0, Field.x, H, sky);
    p.fillRect(fieldRight, 0, W - fieldRight, H, sky);
    p.fillRect(Field.x, 0, Field.w, Field.y, sky);
    p.fillRect(Field.x, fieldBottom, Field.w, H - fieldBottom, sky);
    // A gentle scatter of stars and dots, always the same.
    unsigned seed = 12345u;
    auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    const QColor dots[] = {QColor(255, 255, 255, 170), QColor(255, 214, 90, 150),
                           QColor(255, 160, 200, 130), QColor(160, 140, 255, 120)};
    for (int i = 0; i < 60; ++i) {
        int x = rnd(W), y = rnd(H);
        if (x > Field.x - 12 && x < fieldRight + 12 && y > Field.y - 12 && y < fieldBottom + 12)
            continue;
        const QColor c = dots[rnd(4)];
        const bool starred = rnd(4) == 0;
        const int r = starred ? 3 + rnd(3) : 2;
        if (!rows.meet(y - r, y + r)) continue;
        if (starred)
            star(p, QPointF(x, y), r, c);
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(x, y), 1.6, 1.6);
        }
    }
}

// Draws a frame picture around target, nine-patch fashion: the corners as
// they are, the edges repeated along their length and the middle left out.
// Sizes are the painter's; src may have more pixels to them (its pixel ratio).
void ninePatch(QPainter& p, const QRect& target, const QImage& src, int corner) {
    const qreal dpr = src.devicePixelRatio();
    const int c = corner, sw = qRound(src.width() / dpr), sh = qRound(src.height() / dpr);
    const int tw = target.width(), th = target.height();
    const int x0 = target.left(), y0 = target.top();
    struct Piece {
        QRect to, from;
    };
    const Piece pieces[] = {
        {QRect(x0, y0, c, c), QRect(0, 0, c, c)},
        {QRect(x0 + tw - c, y0, c, c), QRect(sw - c, 0, c, c)},
        {QRect(x0, y0 + th - c, c, c), QRect(0, sh - c, c, c)},
        {QRect(x0 + tw - c, y0 + th - c, c, c), QRect(sw - c, sh - c, c, c)},
        {QRect(x0 + c, y0, tw - 2 * c, c), QRect(c, 0, sw - 2 * c, c)},
        {QRect(x0 + c, y0 + th - c, tw - 2 * c, c), QRect(c, sh - c, sw - 2 * c, c)},
        {QRect(x0, y0 + c, c, th - 2 * c), QRect(0, c, c, sh - 2 * c)},
        {QRect(x0 + tw - c, y0 + c, c, th - 2 * c), QRect(sw - c, c, c, sh - 2 * c)},
    };
    auto pixels = [dpr](const QRect& r) { return QRect(r.topLeft() * dpr, r.size() * dpr); };
    for (int i = 0; i < 4; ++i) p.drawImage(pieces[i].to.topLeft(), src, pixels(pieces[i].from));
    for (int i = 4; i < 8; ++i)
        p.drawTiledPixmap(pieces[i].to, QPixmap::fromImage(src.copy(pixels(pieces[i].from))));
}

void fieldFrame(QPainter& p, const Rows& rows) {
    // The frame is drawn once, small, and stretched around the field.
    constexpr int S = 48, inset = 9;
    const qreal dpr = p.device()->devicePixelRatio();
    QImage src(qRound(S * dpr), qRound(S * dpr), QImage::Format_ARGB32_Premultiplied);
    src.setDevicePixelRatio(dpr);
    src.fill(Qt::transparent);
    {
        QPainter q(&src);
        q.setRenderHint(QPainter::Antialiasing);
        const QRectF outer(0, 0, S - 2, S - 3);
        QPainterPath hole;
        hole.addRect(outer.adjusted(inset, inset, -inset, -inset));
        QPainterPath shadow;
        shadow.addRoundedRect(outer.translated(2, 3), 10, 10);
        QPainterPath edge;
        edge.addRoundedRect(outer, 10, 10);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(40, 40, 90, 60));
        q.drawPath(shadow.subtracted(edge));
        q.setBrush(QColor(0x4b, 0x3f, 0x9e));
        q.drawPath(edge.subtracted(hole));
        QLinearGradient g(0, 0, inset, inset);
        g.setColorAt(0, QColor(0xc2, 0xb4, 0xff));
        g.setColorAt(1, QColor(0x94, 0x9c, 0xf2));
        QPainterPath body;
        body.addRoundedRect(outer.adjusted(2, 2, -2, -2), 8, 8);
        q.setBrush(QColor(0x9f, 0xa2, 0xf4));
        q.drawPath(body.subtracted(hole));
        QPainterPath line;
        line.addRoundedRect(outer.adjusted(3.5, 3.5, -3.5, -3.5), 6, 6);
        QPainterPath lineInside;
        lineInside.addRoundedRect(outer.adjusted(5, 5, -5, -5), 5, 5);
        q.setBrush(QColor(255, 255, 255, 210));
        q.drawPath(line.subtracted(lineInside));
    }
    // inset pixels wide around the field, and the shadow beyond
    ninePatch(p, toRect(Field).adjusted(-inset, -inset, inset + 2, inset + 3), src, 16);
    // small stars along the frame
    const qreal left = Field.x - inset / 2.0, right = Field.x + Field.w + inset / 2.0;
    for (int i = 0; i < 4; ++i) {
        if (rows.meet(60 + i * 160 - 4, 60 + i * 160 + 4))
            star(p, QPointF(left, 60 + i * 160), 3.2, QColor(0xff, 0xe0, 0x4a));
        if (rows.meet(140 + i * 140 - 4, 140 + i * 140 + 4))
            star(p, QPointF(right, 140 + i * 140), 3.2, QColor(0xff, 0xe0, 0x4a));
    }
}

void pauseRibbon(QPainter& p) {
    // A little night sky at the top left; "Pause (P)" is written on it in white.
    QRectF r(8, 0.5, 160, 26);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0, -8, 0, 0), 10, 10);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x1f, 0x25, 0x5e));
    g.setColorAt(1, NightBlue);
    p.save();
    p.setClipRect(QRectF(0, 0, W, 28), Qt::IntersectClip); // within a band's clip
    p.setPen(QPen(QColor(0x14, 0x18, 0x45), 1.5));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
    iconMoon(p, QRectF(140, 4, 17, 17));
    star(p, QPointF(131, 8), 2.6, QColor(0xff, 0xf0, 0xa0));
    star(p, QPointF(160, 21), 2.0, QColor(0xff, 0xf0, 0xa0));
    star(p, QPointF(14, 20), 1.8, QColor(255, 255, 255, 200));
}

// The gauges' panel: their captions, the balloons and the bottle, and the
// slots the gauges sit in.
void gauges(QPainter& p, layout::Place balloons, layout::Place energy, const QRectF& balloonSlot,
            const QRectF& energySlot) {
    roundedPanel(p, QRectF(6, 474, 164, 86), PanelFill, PanelEdge, 12);
    QFont f = comic(15);
    p.setFont(f);
    p.setPen(Navy);
    p.drawText(QRectF(balloons.x, balloons.y - 18, 100, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Balloons"));
    p.drawText(QRectF(energy.x, energy.y - 18, 100, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Energy"));
    balloonIcon(p, QRectF(30, 480, 15, 30), Purple, PurpleDark, PurpleLight);
    balloonIcon(p, QRectF(44, 485, 13, 26), QColor(0xec, 0x43, 0x58), QColor(0xa3, 0x24, 0x1f),
                QColor(0xff, 0xc0, 0xc0));
    bottleIcon(p, QRectF(40, 523, 16, 32));
    // slots the gauges sit in
    p.setPen(QPen(QColor(0x4b, 0x3f, 0x9e), 1.5));
    p.setBrush(QColor(0x3a, 0x3f, 0x70));
    p.drawRoundedRect(balloonSlot, 4, 4);
    p.drawRoundedRect(energySlot, 4, 4);
}

// Toy blocks and stars at the bottom.
void toyBlocks(QPainter& p) {
    struct Block {
        qreal x, y;
        const char* letter;
        QColor colour;
    };
    const Block blocks[] = {{14, 566, "A", QColor(0xec, 0x43, 0x58)},
                            {40, 570, "B", QColor(0x4f, 0x9d, 0xf0)},
                            {66, 566, "C", QColor(0x5f, 0xcc, 0x5c)}};
    for (const Block& k : blocks) {
        QRectF r(k.x, k.y, 24, 24);
        p.setPen(QPen(k.colour.darker(170), 1.5));
        p.setBrush(k.colour);
        p.drawRoundedRect(r, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 2, 2);
        p.setPen(k.colour.darker(130));
        p.setFont(comic(15));
        p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter, QString::fromLatin1(k.letter));
    }
    star(p, QPointF(110, 580), 6, QColor(0xff, 0xe0, 0x4a), QColor(0xc9, 0x92, 0x1e));
    star(p, QPointF(134, 570), 4, QColor(0xff, 0xb0, 0xd0), QColor(0xc0, 0x60, 0x90));
    star(p, QPointF(152, 586), 4.5, QColor(0xb0, 0xa0, 0xff), QColor(0x70, 0x60, 0xc0));
}

// A cloud's rows (see art::cloud): its puffs above its place, its base below.
bool cloudMeets(const Rows& rows, QPointF c, qreal s) {
    return rows.meet(c.y() - 1.6 * s, c.y() + 1.2 * s);
}

void leftColumn(QPainter& p, const Rows& rows) {
    const ButtonLook buttons[] = {
        {toRect(layout::ImageStart), "Start", keyOn(Command::Start), QColor(0x5f, 0xcc, 0x5c),
         iconPlay},
        {toRect(layout::ImageHigh), "High-Score", keyOn(Command::HighScores),
         QColor(0xf5, 0xb0, 0x2a), iconStar},
        {toRect(layout::ImageMazes), "Edit Maze", keyOn(Command::EditMazes),
         QColor(0x4f, 0x9d, 0xf0), iconPencil},
        {toRect(layout::ImageCredit), "Credit", keyOn(Command::Credits), QColor(0xf2, 0x7a, 0xb0),
         iconHeart},
        {toRect(layout::ImageQuit), "Quit", keyOn(Command::Quit), QColor(0xa0, 0x7c, 0xe8),
         nullptr},
    };
    const QColor puff(255, 255, 255), puffShade(0xd6, 0xe8, 0xfb);
    struct Puff {
        QPointF at;
        qreal size;
    };
    for (const Puff& c :
         {Puff{{136, 100}, 9}, Puff{{30, 208}, 8}, Puff{{140, 314}, 8}, Puff{{36, 404}, 7}})
        if (cloudMeets(rows, c.at, c.size)) cloud(p, c.at, c.size, puff, puffShade);
    for (const ButtonLook& b : buttons)
        if (rows.meet(b.rect.top(), b.rect.top() + b.rect.height() + 3)) menuButton(p, b);

    // The gauges' captions, above their slots.
    const layout::Place balloons = layout::GaugeAmLaidOut, energy = layout::Gauge.place();
    const QRectF balloonSlot = around(balloons, layout::GaugeAm, 2.5),
                 energySlot = around(energy, layout::Gauge, 2.5);
    if (rows.meet(std::min({474.0, balloons.y - 18.0, energy.y - 18.0}),
                  std::max({560.0, balloonSlot.bottom(), energySlot.bottom()})))
        gauges(p, balloons, energy, balloonSlot, energySlot);
    if (rows.meet(566, 594)) toyBlocks(p);
}

void rightColumn(QPainter& p, const Rows& rows) {
    const qreal cx = 711;
    const QColor puff(255, 255, 255), puffShade(0xd6, 0xe8, 0xfb);
    if (cloudMeets(rows, QPointF(650, 118), 9)) cloud(p, QPointF(650, 118), 9, puff, puffShade);
    if (cloudMeets(rows, QPointF(786, 206), 6)) cloud(p, QPointF(786, 206), 6, puff, puffShade);

    // the game's name on a ribbon
    if (rows.meet(16, 54)) {
        QRectF rib(640, 16, 142, 34);
        QPainterPath tails;
        tails.moveTo(rib.left() + 8, rib.top() + 10);
        tails.lineTo(rib.left() - 12, rib.top() + 10);
        tails.lineTo(rib.left() - 4, rib.top() + 22);
        tails.lineTo(rib.left() - 12, rib.bottom() + 4);
        tails.lineTo(rib.left() + 8, rib.bottom() + 4);
        tails.closeSubpath();
        QTransform m;
        m.translate(2 * rib.center().x(), 0);
        m.scale(-1, 1);
        p.setPen(QPen(QColor(0xa8, 0x2a, 0x5e), 1.5));
        p.setBrush(QColor(0xd9, 0x4c, 0x86));
        p.drawPath(tails);
        p.drawPath(m.map(tails));
        QLinearGradient g(rib.topLeft(), rib.bottomLeft());
        g.setColorAt(0, QColor(0xff, 0x9c, 0xc6));
        g.setColorAt(1, QColor(0xf0, 0x64, 0xa0));
        p.setBrush(g);
        p.drawRoundedRect(rib, 6, 6);
        outlinedText(p, rib.adjusted(0, 1, 0, 0), QStringLiteral("Tottle"), comic(26),
                     QColor(Qt::white), QColor(0xa8, 0x2a, 0x5e), 4);
    }

    // Wobbo himself, with a balloon
    if (rows.meet(54, 140)) {
        QPainterPath string;
        string.moveTo(752, 118);
        string.cubicTo(760, 100, 748, 90, 758, 76);
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(string);
        balloonIcon(p, QRectF(748, 54, 22, 30), Purple, PurpleDark, PurpleLight);
        babyFace(p, QRectF(cx - 40, 60, 80, 80));
        star(p, QPointF(648, 80), 5, QColor(0xff, 0xe0, 0x4a), QColor(0xc9, 0x92, 0x1e));
        star(p, QPointF(662, 128), 3.5, QColor(0xff, 0xb0, 0xd0), QColor(0xc0, 0x60, 0x90));
    }

    // "Wobbo" in bright letters, "the baby" underneath
    if (rows.meet(130, 226)) {
        QFont f = comic(40);
        QFontMetricsF fm(f);
        const QString name = QStringLiteral("Wobbo");
        const QColor letters[] = {QColor(0xff, 0x5a, 0x5a), QColor(0xff, 0xa5, 0x2e),
                                  QColor(0x4c, 0xc4, 0x4c), QColor(0x3b, 0x7d, 0xe8),
                                  QColor(0xa0, 0x55, 0xe0)};
        qreal total = fm.horizontalAdvance(name);
        qreal x = cx - total / 2;
        for (int i = 0; i < name.size(); ++i) {
            QString ch = name.mid(i, 1);
            qreal w = fm.horizontalAdvance(ch);
            qreal bob = (i % 2) ? -3 : 2;
            outlinedText(p, QRectF(x, 142 + bob, w, 44), ch, f, letters[i], QColor(Qt::white), 7,
                         Qt::AlignLeft | Qt::AlignVCenter);
            outlinedText(p, QRectF(x, 142 + bob, w, 44), ch, f, letters[i], letters[i].darker(180),
                         2.2, Qt::AlignLeft | Qt::AlignVCenter);
            x += w;
        }
        outlinedText(p, QRectF(620, 186, 180, 30), QStringLiteral("the baby"),
                     font("Dancing Script", 27, true), Navy, QColor(Qt::white), 4);
    }

    // the key hint: the arrows walk, SPACE throws, P pauses
    if (rows.meet(228, 424)) {
        roundedPanel(p, QRectF(630, 228, 162, 196), PanelFill, PanelEdge, 14);
        const qreal k = 30;
        keyCap(p, QRectF(cx - k / 2, 240, k, 28), QString(), 1);
        keyCap(p, QRectF(cx - k / 2 - k - 4, 272, k, 28), QString(), 4);
        keyCap(p, QRectF(cx - k / 2, 272, k, 28), QString(), 3);
        keyCap(p, QRectF(cx + k / 2 + 4, 272, k, 28), QString(), 2);
        p.setFont(comic(15));
        p.setPen(Navy);
        p.drawText(QRectF(630, 301, 162, 22), Qt::AlignCenter, doing(Command::WalkUp));
        keyCap(p, QRectF(cx - 62, 329, 124, 28), keyOn(Command::Throw), 0, QColor(0xff, 0xff, 0xff),
               13);
        p.setPen(Navy);
        p.setFont(comic(15));
        p.drawText(QRectF(630, 358, 162, 22), Qt::AlignCenter, doing(Command::Throw));
        keyCap(p, QRectF(cx - 50, 386, 28, 26), keyOn(Command::Pause), 0, QColor(0xff, 0xff, 0xff),
               13);
        p.setPen(Navy);
        p.setFont(comic(15));
        p.drawText(QRectF(cx - 16, 386, 80, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   doing(Command::Pause));
    }

    // points and level: captions beside light plaques under the read-outs
    constexpr layout::Box points = layout::Point, level = layout::LevelText;
    if (rows.meet(std::min(434, points.y - 22),
                  std::max({534, points.y + points.h + 2, level.y + level.h + 2}))) {
        roundedPanel(p, QRectF(630, 434, 162, 100), PanelFill, PanelEdge, 14);
        p.setFont(comic(15));
        p.setPen(Navy);
        p.drawText(QRectF(points.x, points.y - 22, points.w, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Points"));
        star(p, QPointF(654, 474), 8, QColor(0xff, 0xe0, 0x4a), QColor(0xc9, 0x92, 0x1e));
        p.drawText(QRectF(level.x - 52, level.y, 50, level.h), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Level"));
        roundedPanel(p, around(points.place(), points, 2), Plaque, PlaqueEdge, 8);
        roundedPanel(p, around(level.place(), level, 2), Plaque, PlaqueEdge, 8);
    }

    // a rubber duck at the bottom
    if (rows.meet(540, 592)) {
        p.save();
        p.translate(740, 566);
        p.setPen(QPen(Ink, 1.4));
        p.setBrush(QColor(0xff, 0xd2, 0x3f));
        QPainterPath body;
        body.moveTo(-22, -2);
        body.cubicTo(-24, 14, 14, 18, 20, 4);
        body.cubicTo(22, -4, 12, -4, 6, -2);
        body.closeSubpath();
        p.drawPath(body.united([] {
            QPainterPath h;
            h.addEllipse(QPointF(4, -12), 10, 10);
            return h;
        }()));
        p.setBrush(QColor(0xff, 0x9a, 0x2e));
        QPainterPath beak;
        beak.moveTo(12, -13);
        beak.quadTo(22, -14, 22, -9);
        beak.quadTo(18, -6, 12, -8);
        beak.closeSubpath();
        p.drawPath(beak);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(6, -14), 1.8, 2.0);
        p.setPen(QPen(QColor(0xc9, 0x92, 0x1e), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-14, -4, 16, 10), 200 * 16, 140 * 16);
        p.restore();
        p.setPen(QPen(QColor(0x6f, 0xb7, 0xff), 2));
        p.drawLine(QPointF(706, 585), QPointF(778, 585));
        star(p, QPointF(652, 566), 6, QColor(0xff, 0xe0, 0x4a), QColor(0xc9, 0x92, 0x1e));
        star(p, QPointF(676, 584), 4, QColor(0xb0, 0xa0, 0xff), QColor(0x70, 0x60, 0xc0));
    }
}

// The whole drawing, on a painter of the background's own size: the pieces
// that meet the rows.
void drawAll(QPainter& p, const Rows& rows = Rows()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    wallpaper(p, rows);
    fieldFrame(p, rows);
    if (rows.meet(0, 28)) pauseRibbon(p);
    leftColumn(p, rows);
    rightColumn(p, rows);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(toRect(Field), Qt::black);
}

QPixmap drawBackground(qreal scale) {
    // Drawn at the background's own size on a picture with scale times its
    // pixels (the pixel ratio); handed out as plain pixels.
    QPixmap pm(qRound(W * scale), qRound(H * scale));
    pm.setDevicePixelRatio(scale);
    QPainter p(&pm);
    drawAll(p);
    p.end();
    pm.setDevicePixelRatio(1);
    return pm;
}

// The background is painted in bands of whole rows, BandStep units apart:
// band edges fall on whole pixels at every scale in twentieths.
constexpr int BandStep = 20;

// Draws the rows [top, bottom) of the background, in its units, across its
// whole width, on its own view of the picture's pixels (size, bytes a row).
void drawBand(uchar* pixels, QSize size, qsizetype stride, qreal scale, int top, int bottom) {
    QImage view(pixels, size.width(), size.height(), stride, QImage::Format_RGB32);
    view.setDevicePixelRatio(scale);
    QPainter p(&view);
    p.setClipRect(QRect(0, top, W, bottom - top));
    drawAll(p, Rows{static_cast<qreal>(top), static_cast<qreal>(bottom)});
}

// The processors this process may run on (the ones it is pinned to, if it is).
int processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// The background at scale in the given number of bands, one on this thread
// and each other on a thread of its own.
QImage paintInBands(qreal scale, int bands) {
    QImage picture(qRound(W * scale), qRound(H * scale), QImage::Format_RGB32);
    // The bands the whole picture is cut in: the test holds their pixels to
    // the picture painted at once. (A band's clip that meets a shape's edge
    // can shade that edge's pixels apart.)
    constexpr int steps = H / BandStep;
    uchar* const pixels = picture.bits(); // taken once: bits() is no call for threads
    const QSize size = picture.size();
    const qsizetype stride = picture.bytesPerLine();
    std::vector<std::thread> helpers;
    int top = 0;
    for (int b = 0; b < bands; ++b) {
        const int bottom = steps * (b + 1) / bands * BandStep;
        if (b + 1 < bands)
            helpers.emplace_back(drawBand, pixels, size, stride, scale, top, bottom);
        else
            drawBand(pixels, size, stride, scale, top, bottom); // the last on this thread
        top = bottom;
    }
    for (std::thread& t : helpers) t.join();
    return picture;
}

// The background being painted ahead, and its scale.
struct Ahead {
    std::mutex lock;
    qreal scale = 0;
    std::thread painter;
    QImage picture;
    // The picture once painted (null when none was begun), and no more.
    QImage take(qreal& at) {
        const std::lock_guard<std::mutex> held(lock);
        if (painter.joinable()) painter.join();
        at = scale;
        scale = 0;
        return std::exchange(picture, QImage());
    }
    ~Ahead() {
        if (painter.joinable()) painter.join();
    }
};

Ahead& ahead() {
    static Ahead a;
    return a;
}

} // namespace

QImage paintBackgroundImage(qreal scale) {
    if (!(scale >= 1)) return QImage();
    return paintInBands(scale, std::clamp(processors(), 1, 4));
}

void paintBackgroundAhead(qreal scale) {
    if (!(scale >= 1)) return;
    Ahead& a = ahead();
    const std::lock_guard<std::mutex> held(a.lock);
    if (a.painter.joinable()) return;
    a.scale = scale;
    // This thread goes on starting the game meanwhile: one processor fewer.
    const int bands = std::clamp(processors() - 1, 1, 4);
    a.painter = std::thread([&a, scale, bands] { a.picture = paintInBands(scale, bands); });
}

QImage takeBackgroundImage(qreal scale) {
    qreal at = 0;
    QImage picture = ahead().take(at);
    if (!picture.isNull() && at == scale) return picture;
    picture = QImage(); // of another scale: let go before the new one is painted
    return paintBackgroundImage(scale);
}

void forgetBackgroundAhead() {
    qreal at = 0;
    ahead().take(at);
}

const QImage& backgroundImage() {
    static const QImage img = [] {
        // Painted straight from the pixels compiled into the binary when they
        // lie aligned there: no copy of the biggest picture in memory. Every
        // one of them is opaque, so they are taken as such: drawn, they are
        // copied rather than blended (the same pixels), on the painting
        // thread, where blending this many starts a pool of threads.
        const PlainPixels plain = plainBakedPixels(QStringLiteral("background"));
        if (plain.pixels && plain.size == QSize(W, H))
            return QImage(plain.pixels, W, H, W * 4, QImage::Format_RGB32);
        return background().toImage();
    }();
    return img;
}

const QPixmap& background() {
    static const QPixmap pm = [] {
        QPixmap b = bakedPicture(QStringLiteral("background"));
        return b.isNull() ? paintBackground(1) : b;
    }();
    return pm;
}

QPixmap paintBackground(qreal scale) {
    if (!(scale >= 1)) return QPixmap();
    return drawBackground(scale);
}

} // namespace tottle::art
