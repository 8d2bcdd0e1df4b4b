#pragma once

namespace tottle {

// The playing field is a grid of 22 columns by 28 rows of 20 x 20 pixel cells:
// 616 cells, Image1 .. Image616, row by row from the top left, and 440 x 560
// pixels in all. Every mover steps one cell, CellPixels, at a time.
inline constexpr int CellPixels = 20;
inline constexpr int BoardColumns = 22;
inline constexpr int BoardRows = 28;
inline constexpr int BoardCells = BoardColumns * BoardRows;
inline constexpr int FieldWidth = BoardColumns * CellPixels;
inline constexpr int FieldHeight = BoardRows * CellPixels;

static_assert(BoardCells == 616 && FieldWidth == 440 && FieldHeight == 560);

} // namespace tottle
