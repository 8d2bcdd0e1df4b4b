#pragma once
#include <QFont>

// The game's faces, for the windows' widgets and for the pictures painted in
// code alike: the one place a face is made.
namespace tottle {

// A face by the name the game's design gives it, at a size in pixels.
QFont pixelFont(const char* family, int pixels, bool bold = false, bool italic = false);

// A face to paint a picture with: the family, then its stand-ins where the
// system lacks it (Comic Sans MS, DejaVu Sans), drawn smooth.
QFont paintFont(const char* family, int pixels, bool bold = false, bool italic = false);

// The faces the design names are not free: their closest free kin stand in
// for them (DejaVu Sans for MS Sans Serif, and so on). Once, before any text.
void substituteGameFonts();

} // namespace tottle
