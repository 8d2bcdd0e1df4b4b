#include "MazePaint.h"
#include "toolkit/Random.h"

namespace tottle {

namespace {

bool isPassage(char c) {
    return c == MazeLetter::Open || c == MazeLetter::Blank;
}

bool readsAs(char reading, char letter) {
    return reading == letter || (isPassage(reading) && isPassage(letter));
}

// What a cell holds as the game reads it; the wall pictures drawn do not matter.
std::array<char, BoardCells + 1> readings(const std::vector<std::string>& lines) {
    SplitMix64 rng(0);
    return decodeMaze(lines, rng).letters;
}

// What to write where a cell is to read as it does: a maze letter as itself,
// anything else the game reads as a wall as X.
char written(char reading) {
    return isMazeLetter(reading) ? reading : MazeLetter::Wall;
}

class Painter {
public:
    explicit Painter(std::vector<std::string>& lines) : lines_(lines) {}

    // Puts letter into cell k, every other cell reading as before.
    void put(CellIndex k, char letter) {
        const auto now = readings(lines_);
        if (readsAs(now[static_cast<std::size_t>(k.number())], letter)) return;
        const int row = cellRow(k), column = cellColumn(k);
        // The next row, when its line is short, repeats this cell: it keeps
        // what it reads there. (The bottom row is wall whatever it holds.)
        if (row + 1 < BoardRows) {
            const int below = row + 2, length = lineLength(below);
            if (length < column)
                change(below, length + 1, 0, cellsOf(now, row + 1, length + 1, column));
        }
        const int line = row + 1, length = lineLength(line);
        if (length >= column)
            change(line, column, 1, std::string(1, letter));
        else
            change(line, length + 1, 0, cellsOf(now, row, length + 1, column - 1) + letter);
    }

    std::vector<TextChange> changes;

private:
    int lineLength(int line) const {
        const auto i = static_cast<std::size_t>(line - 1);
        return i < lines_.size() ? static_cast<int>(lines_[i].size()) : 0;
    }
    static std::string cellsOf(const std::array<char, BoardCells + 1>& now, int row, int from,
                               int to) {
        std::string s;
        for (int c = from; c <= to; ++c)
            s += written(now[static_cast<std::size_t>(cellAt(row, c).number())]);
        return s;
    }
    void change(int line, int column, int replaced, std::string text) {
        const auto i = static_cast<std::size_t>(line - 1);
        if (lines_.size() <= i) lines_.resize(i + 1);
        lines_[i].replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(replaced),
                          text);
        if (lines_[i].size() > MazeLineLimit) lines_[i].resize(MazeLineLimit);
        changes.push_back({line, column, replaced, std::move(text)});
    }

    std::vector<std::string>& lines_;
};

} // namespace

bool isBorderCell(CellIndex k) {
    const int r = cellRow(k), c = cellColumn(k);
    return r == 1 || r == BoardRows || c == 1 || c == BoardColumns;
}

std::vector<TextChange> paintCell(std::vector<std::string>& lines, CellIndex k, char letter) {
    Painter p(lines);
    if (!k.onBoard() || isBorderCell(k)) return {};
    if (letter == MazeLetter::Start) {
        // There is one start: the others become passages, first.
        const auto now = readings(lines);
        for (CellIndex other = FirstCell; other <= LastCell; ++other)
            if (other != k && now[static_cast<std::size_t>(other.number())] == MazeLetter::Start)
                p.put(other, MazeLetter::Open);
    }
    p.put(k, letter);
    return std::move(p.changes);
}

} // namespace tottle
