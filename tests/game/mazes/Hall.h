#pragma once
// The small mazes the maze tests break one rule at a time: an open hall with a
// start, an enemy and a bottle, and a way to wall a cell in.
#include <string>
#include <vector>

namespace tottle::test {

using Lines = std::vector<std::string>;

// A title line, then 28 rows framed by walls; the start at row 2 column 2, an
// enemy at row 14 column 12, a bottle at row 20 column 6. Row r is lines[r],
// which the editor shows as line r + 1.
inline Lines hall(const std::string& title, char passage) {
    Lines l{title, std::string(22, 'X')};
    for (int r = 2; r <= 27; ++r) l.push_back("X" + std::string(20, passage) + "X");
    l.push_back(std::string(22, 'X'));
    l[2][1] = 'S';
    l[14][11] = 'F';
    l[20][5] = 'E';
    return l;
}

inline void set(Lines& l, int row, int column, char c) {
    l[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] = c;
}

// Walls all round the cell at a row and a column, which holds `inside`.
inline void box(Lines& l, int row, int column, char inside) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c) set(l, r, c, 'X');
    set(l, row, column, inside);
}

} // namespace tottle::test
