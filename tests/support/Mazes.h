#pragma once
#include <string>
#include <vector>

// Mazes for tests, as the rows of a maze file: 22 cells a row, row 1 first.
namespace tottle::test {

// The number of the cell at a row and a column (both from 1).
inline int at(int row, int column) {
    return (row - 1) * 22 + column;
}

// A framed open maze of 28 rows with `lines` replacing rows from row 2.
inline std::vector<std::string> openMaze(const std::vector<std::string>& lines = {}) {
    std::vector<std::string> rows(1, std::string(22, 'X'));
    for (const auto& l : lines) rows.push_back(l);
    while (rows.size() < 27) rows.push_back("X" + std::string(20, 'O') + "X");
    rows.push_back(std::string(22, 'X'));
    return rows;
}

// An enemy at a row and a column with walls all round it: it can neither
// step nor throw.
inline void boxEnemy(std::vector<std::string>& rows, int row, int column) {
    for (int r = row - 1; r <= row + 1; ++r)
        rows[static_cast<std::size_t>(r - 1)].replace(static_cast<std::size_t>(column - 2), 3,
                                                      "XXX");
    rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = 'F';
}

// An open maze (see openMaze) with one enemy boxed in far off, at row 26,
// column 20: the level goes on, and nothing moves or throws but what the test
// puts there.
inline std::vector<std::string> boxedEnemyMaze(const std::vector<std::string>& lines = {}) {
    std::vector<std::string> rows = openMaze(lines);
    boxEnemy(rows, 26, 20);
    return rows;
}

// The text of a maze file: its first line, never read as a row, then the rows.
inline std::string mazeText(const std::string& firstLine, const std::vector<std::string>& rows,
                            const std::string& eol = "\r\n") {
    std::string text = firstLine + eol;
    for (const std::string& r : rows) text += r + eol;
    return text;
}

} // namespace tottle::test
