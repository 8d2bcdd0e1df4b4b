#pragma once
// The pieces the main window's background (Backdrop.cpp) is drawn from. Only
// the background uses them.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>

namespace tottle::art::backdrop {

// Fonts are kept once made: the game's families, with Comic Sans MS and
// DejaVu Sans behind them.
QFont font(const char* family, int px, bool bold = false, bool italic = false);
QFont comic(int px, bool bold = true);

void roundedPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge,
                  qreal radius, qreal width = 2.0);
// Text with a coloured body and an outline, placed in r.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f,
                  const QColor& body, const QColor& outline, qreal outlineWidth,
                  Qt::Alignment align = Qt::AlignCenter);
// A balloon with its string, filling r (the body takes the upper part).
void balloonIcon(QPainter& p, const QRectF& r, const QColor& body, const QColor& dark,
                 const QColor& light);
// A feeding bottle standing in r.
void bottleIcon(QPainter& p, const QRectF& r);
// A key cap showing text; when arrow is 1..4 it shows an arrow (up, right,
// down, left) instead.
void keyCap(QPainter& p, const QRectF& r, const QString& text, int arrow = 0,
            const QColor& top = QColor(0xff, 0xff, 0xff), int textPx = 13);

// The menu buttons' icons.
using IconFn = void (*)(QPainter&, const QRectF&);
void iconPlay(QPainter& p, const QRectF& r);
void iconStar(QPainter& p, const QRectF& r);
void iconPencil(QPainter& p, const QRectF& r);
void iconHeart(QPainter& p, const QRectF& r);
void iconMoon(QPainter& p, const QRectF& r);

// A menu button: its key cap at the left, its label (and icon, when tall enough).
struct ButtonLook {
    QRect rect;
    const char* label;
    QString key; // the cap's caption: the key of the button's command
    QColor colour;
    IconFn icon;
};
void menuButton(QPainter& p, const ButtonLook& b);

} // namespace tottle::art::backdrop
