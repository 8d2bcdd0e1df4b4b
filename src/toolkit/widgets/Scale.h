#pragma once
#include "toolkit/DrawScale.h"
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QWidget;
class QLabel;
class QPixmap;
class QPainter;
class QPen;
class QBrush;

// The game can be drawn larger (1 to 4 times, in twentieths) on a big screen.
// Every window keeps its layout in the units of the game as it was designed:
// the widgets are placed, sized and given their fonts here in those units,
// and the real geometry is that times the scale of their window. Each window
// is handed its scale (apply); a window without one takes the scale of the
// window it belongs to, and at the top 1. At 1 everything is as designed.
namespace tottle::scale {

using Scale = DrawScale;

// The largest whole scale.
inline constexpr int MaxFactor = Scale::Largest / Scale::One;

// The scale w is drawn at: its window's, or that of the window it belongs to.
Scale of(const QWidget* w);

// Drawn larger, the toolkit's own parts of the standard widgets (check boxes,
// sliders, scroll bars, frames) follow too, once this has been called with a
// scale above 1: the program calls it before it makes its first window (which
// is then polished once), and again at every change of scale.
void scaleStyle(Scale s);

// Places w at a rectangle in the game's units, and remembers it.
void setGeometry(QWidget* w, const QRect& r);
inline void setGeometry(QWidget* w, int x, int y, int width, int height) {
    setGeometry(w, QRect(x, y, width, height));
}
// The same for the position alone or the size alone.
void move(QWidget* w, int x, int y);
void resize(QWidget* w, int width, int height);
// A size the widget keeps, in the game's units.
void setFixedSize(QWidget* w, int width, int height);
// Where w is, in the game's units.
QRect geometry(const QWidget* w);
inline QPoint pos(const QWidget* w) {
    return geometry(w).topLeft();
}

// Gives w this font at a size in pixels of the game's units, and remembers it.
void setPixelFont(QWidget* w, QFont font, int pixels);

// A window drawn by the desktop's style alone (a menu, a message box) in the
// desktop's font made s times larger; at 1 it stays as it is.
void enlargeFont(QWidget* w, Scale s);

// The game's rounded box (corners of 8 units) over w, a size in the game's
// units, its line inside it; p is left antialiased and at w's scale, for what
// is drawn on the box.
void paintRoundedBox(QPainter& p, const QWidget* w, QSizeF units, const QPen& line,
                     const QBrush& fill);

// Shows a pixel picture in label at the label's scale (toolkit/gui/PixelArt.h),
// and remembers it.
void setPixelPicture(QLabel* label, const QPixmap& picture);

// Hands root its scale and brings it and every widget in it there: the
// remembered places, sizes and fonts times the scale.
void apply(QWidget* root, Scale s);

// A rectangle in the game's units as real pixels at s: its edges rounded.
QRect px(const QRect& r, Scale s);
inline QSize px(QSize size, Scale s) {
    return {s.px(size.width()), s.px(size.height())};
}

} // namespace tottle::scale
