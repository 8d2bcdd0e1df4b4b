#pragma once
// Painting a cell of a maze into its text: the letter goes into the cell's line
// and column, and every other cell of the maze reads as it did. Plain C++ over
// the text's first lines, so it is tested without a window.
#include "game/Maze.h"
#include <string>
#include <vector>

namespace tottle {

// One change of a maze text, by line and column (from 1, the title being line
// 1): `text` replaces `replaced` characters from `column` on, which is at most
// one past the line's end. A line beyond the text's end is made first, with
// empty lines before it (an empty line reads as a missing one).
struct TextChange {
    int line = 0;
    int column = 0;
    int replaced = 0;
    std::string text;
    bool operator==(const TextChange&) const = default;
};

// Puts `letter` (S X O F E A K D) into cell k of the maze whose text begins
// with `lines`: the title line and the rows, one byte a character, all of the
// text's lines when there are fewer than MazeLinesRead. Returns the changes,
// in the order they are made, and makes them in `lines` too. None for a cell
// of the border, which is wall whatever it holds, or for a cell that reads as
// that letter already (O and a space are both a passage). Where the row's
// line is short it is made long enough, holding what the game reads in the
// cells it gains; a short line below that repeats the cell keeps what it
// reads there. An S is the one start: every other S becomes a passage.
std::vector<TextChange> paintCell(std::vector<std::string>& lines, CellIndex k, char letter);

// Whether k is a cell of the border, which is wall whatever the text holds.
bool isBorderCell(CellIndex k);

// The letters the palette paints with, in its order.
inline constexpr char PaintLetters[] = {'S', 'X', 'O', 'F', 'E', 'A', 'K', 'D'};

} // namespace tottle
