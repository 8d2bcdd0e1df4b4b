#pragma once
#include "HelpPage.h"

class QTextDocument;

namespace tottle {

// Lays a page out in doc as rich text `width` of the game's units wide, in
// the game's faces, with its pictures (the board's tiles, twice their size)
// among the document's images. The layout is in the game's units: drawn s
// times larger, the painter is scaled, not the text.
void layOutPage(QTextDocument& doc, const help::Page& page, int width);

} // namespace tottle
