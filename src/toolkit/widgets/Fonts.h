#pragma once
#include <QFont>

namespace tottle {

// A face by the name the game's design gives it, at a size in pixels.
QFont pixelFont(const char* family, int pixels, bool bold = false, bool italic = false);

// The faces the design names are not free: their closest free kin stand in
// for them (DejaVu Sans for MS Sans Serif, and so on). Once, before any text.
void substituteGameFonts();

} // namespace tottle
