#pragma once
// What is wrong with a maze text, said by line and column, and the maze as the
// game builds it from that text: for the editor, which shows both while the
// text is typed. Plain C++ over the text, as the level loader reads it.
#include "Maze.h"
#include <string>
#include <string_view>
#include <vector>

namespace tottle {

// One fault: where it is in the text (line and column from 1, the title line
// being line 1; both 0 for a fault without a place, such as a maze without a
// start) and what it is, in one line of plain words.
struct MazeFault {
    int line = 0;
    int column = 0;
    std::string text;
    bool operator==(const MazeFault&) const = default;
};

// The maze the level loader builds from text that a maze file would hold
// (readMazeBytes, then decodeMaze). The random draws only pick the wall
// pictures and the enemies' first ways, so any seed gives the same layout.
DecodedMaze decodeMazeText(std::string_view text);

// The faults of the maze text, ordered by line and column, those without a
// place first: no S or several; objects beyond the 40 that get a slot; row
// lines shorter than 22 cells (the missing cells repeat the row above) or
// longer (the rest is never read); rows missing at the end; characters read as
// walls that are no X (any other character, and anything on the border);
// enemies that can never be hit and items that can never be taken
// (reachFromStart); lines after the 29th that hold something. A fault about a
// cell that a short line repeats from above points at the letter it repeats.
std::vector<MazeFault> findMazeFaults(std::string_view text);
// The same, for text already decoded as decodeMazeText(text) gives.
std::vector<MazeFault> findMazeFaults(std::string_view text, const DecodedMaze& decoded);

// Cell by cell, cell 1 first: '1' for a cell the maze shows (a wall or an
// object), '0' for a passage or the start.
std::string shownCells(const DecodedMaze& m);

} // namespace tottle
