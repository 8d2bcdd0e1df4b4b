#pragma once
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class QLabel;
class QPixmap;

// The game can be drawn s times larger (s from 1 to 4) on a big screen. Every
// window keeps its layout in the units of the game as it was designed: the
// widgets are placed, sized and given their fonts here in those units, and
// the real geometry is that times s. What the widgets paint themselves they
// paint with their painter scaled by s. At s = 1 everything is as designed.
namespace tottle::scale {

// The whole number the game is drawn at now.
int factor();
// The largest of them.
inline constexpr int MaxFactor = 4;
// Sets it (1 to MaxFactor); then apply() brings each window's widgets to it.
void setFactor(int s);
// Drawn larger, the toolkit's own parts of the standard widgets (check boxes,
// sliders, scroll bars, frames) follow too, once this has been called: the
// window calls it after its first frame, which shows none of them.
void scaleStyle();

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

// Shows a pixel picture (a tile) in label, s times larger with every pixel an
// exact s x s block, and remembers it.
void setPixelPicture(QLabel* label, const QPixmap& picture);

// Brings root and every widget in it to the factor: the remembered places,
// sizes and fonts times the factor.
void apply(QWidget* root);

// A length in the game's units as real pixels, and back (truncating).
inline int px(int units) {
    return units * factor();
}
inline int units(int pixels) {
    return pixels / factor();
}
QRect px(const QRect& r);

} // namespace tottle::scale
