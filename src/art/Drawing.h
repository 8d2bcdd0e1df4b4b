#pragma once
// The drawing pieces the pictures share: the palette, stars, clouds and the
// baby's face. Only this module's painters use them.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace tottle::art {

inline constexpr QColor Ink(0x2a, 0x1a, 0x14);       // outlines, as in the tiles
inline constexpr QColor Navy(0x1d, 0x2b, 0x6b);      // captions
inline constexpr QColor NightBlue(0x2c, 0x33, 0x7a); // the night ribbon behind "Pause"
inline constexpr QColor Plaque(0xff, 0xf6, 0xc8);    // read-out plaques
inline constexpr QColor PlaqueEdge(0xe0, 0xa8, 0x3c);
inline constexpr QColor PanelFill(255, 255, 255, 150);
inline constexpr QColor PanelEdge(0x8e, 0x9c, 0xe0);
inline constexpr QColor BabyBlue(0x3b, 0x7d, 0xe8);
inline constexpr QColor BabyBlueDark(0x1f, 0x4d, 0xaf);
inline constexpr QColor BabyBlueLight(0x9a, 0xcb, 0xff);
inline constexpr QColor Skin(0xff, 0xd3, 0xb4);
inline constexpr QColor SkinShade(0xeb, 0xa9, 0x85);
inline constexpr QColor Cheek(0xf7, 0x8c, 0x9c);
inline constexpr QColor Purple(0xa0, 0x55, 0xe0);
inline constexpr QColor PurpleDark(0x6a, 0x2a, 0xa3);
inline constexpr QColor PurpleLight(0xdc, 0xb0, 0xff);

// A five-pointed star around c, r to its points; outlined when edge is valid.
void star(QPainter& p, QPointF c, qreal r, const QColor& fill, const QColor& edge = QColor());
// A few overlapping puffs on a flat base, around c, s pixels to the unit.
void cloud(QPainter& p, QPointF c, qreal s, const QColor& fill, const QColor& shade);
// The game's baby: a round face in a blue bobble cap, drawn in r (square).
void babyFace(QPainter& p, const QRectF& r);

// The pictures compiled into this library (assets/art.qrc: the tiles and the
// small icon) are registered before the first look-up.
void useCompiledInPictures();

} // namespace tottle::art
