#include "MazeFaults.h"
#include "MazeReach.h"
#include <algorithm>

namespace tottle {

namespace {

using Lines = std::vector<std::string>;

std::string num(std::size_t n) {
    return std::to_string(n);
}

bool onBorder(int row, int column) {
    return row == 1 || row == BoardRows || column == 1 || column == BoardColumns;
}

// A character as the fault's words show it: quoted when it can be read, named
// when it cannot. The text's characters are Latin-1; the words are UTF-8.
std::string describe(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (c == ' ') return "A space";
    if (c == '\t') return "A tab";
    if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
        static const char hex[] = "0123456789ABCDEF";
        return std::string("The character 0x") + hex[b >> 4] + hex[b & 15];
    }
    std::string s = "\"";
    if (b < 0x80) {
        s += c;
    } else {
        s += static_cast<char>(0xC0 | (b >> 6));
        s += static_cast<char>(0x80 | (b & 0x3F));
    }
    return s + "\"";
}

std::string objectName(char kind) {
    switch (kind) {
    case ObjectKind::Enemy: return "enemy";
    case ObjectKind::EnergyBottle: return "energy bottle (E)";
    case ObjectKind::FlowerBottle: return "bottle with flowers (D)";
    case ObjectKind::Balloons: return "balloons item (A)";
    case ObjectKind::Banknotes: return "extra-score item (K)";
    }
    return "object";
}

struct Place {
    int line = 0, column = 0;
};

// Where in the text the letter of a cell was read: the cell's own line, or
// for a column its line does not reach, the line of the row above that it
// repeats (as the loader's row buffer does).
Place placeOf(const Lines& lines, CellIndex k) {
    const int column = cellColumn(k);
    for (int row = cellRow(k); row >= 1; --row) {
        const auto i = static_cast<std::size_t>(row);
        if (i < lines.size() && lines[i].size() >= static_cast<std::size_t>(column))
            return {row + 1, column};
    }
    return {};
}

class Finder {
public:
    Finder(const Lines& lines, const DecodedMaze& m) : lines_(lines), m_(m) {}

    std::vector<MazeFault> run() {
        rowLines();
        wallCharacters();
        starts();
        objectsBeyondSlots();
        unreachable();
        std::stable_sort(faults_.begin(), faults_.end(), [](const auto& a, const auto& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        faults_.erase(std::unique(faults_.begin(), faults_.end()), faults_.end());
        return std::move(faults_);
    }

private:
    void add(Place p, std::string text) { faults_.push_back({p.line, p.column, std::move(text)}); }
    void add(CellIndex k, std::string text) { add(placeOf(lines_, k), std::move(text)); }

    // Too short, too long, missing at the end, and lines that are never read.
    // The fault's place names its line; the words name the others as "line N",
    // row r of the maze being line r + 1 of the text.
    void rowLines() {
        const std::size_t have = lines_.size(); // the title line included
        for (int row = 1; row <= BoardRows && static_cast<std::size_t>(row) < have; ++row) {
            const std::size_t n = lines_[static_cast<std::size_t>(row)].size();
            const Place end{row + 1, static_cast<int>(n) + 1};
            const std::string holds = "This line holds " + num(n) + " of 22 cells: ";
            const bool one = n + 1 == BoardColumns;
            const std::string rest =
                one ? "column 22 repeats " : "columns " + num(n + 1) + " to 22 repeat ";
            if (n > BoardColumns) {
                add(Place{row + 1, BoardColumns + 1},
                    "This line is " + num(n) +
                        " characters long: what follows column 22 is never read.");
            } else if (n < BoardColumns && (row == 1 || row == BoardRows)) {
                add(end, holds + "the " + (row == 1 ? "top" : "bottom") +
                             " wall is wall all along whatever it holds.");
            } else if (n < BoardColumns) {
                add(end, holds + rest +
                             (row != 2 ? "line " + num(row) + " above."
                              : one    ? std::string("line 2, the top wall, and so is a wall.")
                                       : std::string("line 2, the top wall, and so are walls.")));
            }
        }
        // Rows 2 to 27 missing at the end repeat the last row read (row 28 is
        // wall); the words give the maze's rows too, as there is no text to see.
        if (have < BoardRows) {
            const std::size_t first = std::max<std::size_t>(have, 1); // the first row missing
            const int last = have == 0 ? 1 : static_cast<int>(have);
            const int column =
                have == 0 ? 1
                          : static_cast<int>(lines_[static_cast<std::size_t>(last - 1)].size()) + 1;
            std::string what;
            if (first == 27) {
                what = "Line 28 (maze row 27) is missing: it repeats line 27.";
            } else {
                what = "Lines " + num(first + 1) + " to 28 (maze rows " + num(first) +
                       " to 27) are missing: they ";
                if (first == 1)
                    what += "are all wall.";
                else if (first == 2)
                    what += "repeat line 2, the top wall, and so are walls.";
                else
                    what += "repeat line " + num(first) + ", down to the bottom wall.";
            }
            add(Place{last, column}, what);
        }
        for (std::size_t i = MazeLinesRead; i < have; ++i)
            if (!lines_[i].empty()) {
                add(Place{static_cast<int>(i) + 1, 1},
                    "This line and those after it are never read: a maze is a title line and 28 "
                    "rows.");
                break;
            }
    }

    // Characters the loader reads as walls although they are no X.
    void wallCharacters() {
        for (int row = 1; row <= BoardRows && static_cast<std::size_t>(row) < lines_.size();
             ++row) {
            const std::string& line = lines_[static_cast<std::size_t>(row)];
            const int n = std::min<int>(static_cast<int>(line.size()), BoardColumns);
            for (int column = 1; column <= n; ++column) {
                const char c = line[static_cast<std::size_t>(column - 1)];
                if (c == MazeLetter::Wall) continue;
                const Place p{row + 1, column};
                if (onBorder(row, column))
                    add(p, describe(c) +
                               " on the border is read as a wall: the border is always wall.");
                else if (!isMazeLetter(c))
                    add(p, describe(c) +
                               " is read as a wall: only X, O, space, S, F, E, D, A and K are maze "
                               "letters, in capitals.");
            }
        }
    }

    void starts() {
        std::vector<CellIndex> s;
        for (CellIndex k = FirstCell; k <= LastCell; ++k)
            if (m_.letters[static_cast<std::size_t>(k.number())] == MazeLetter::Start)
                s.push_back(k);
        if (s.empty()) {
            add(Place{},
                std::string("There is no S: the baby starts at line 3, column 2") +
                    (m_.cells[DefaultStartCell.number()].visible ? ", which is not open." : "."));
            return;
        }
        // An S that a short line repeats is the same letter: the short line's
        // fault tells of it.
        const Place last = placeOf(lines_, s.back());
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const Place p = placeOf(lines_, s[i]);
            if (p.line == last.line && p.column == last.column) continue;
            add(p, "Another S: the baby starts at the last one (line " + num(last.line) +
                       ", column " + num(last.column) + "); this one is only a passage.");
        }
    }

    void objectsBeyondSlots() {
        if (m_.extraObjects == 0) return;
        const int all = m_.objectCount + m_.extraObjects;
        int n = 0;
        for (CellIndex k = FirstCell; k <= LastCell; ++k) {
            const char c = m_.letters[static_cast<std::size_t>(k.number())];
            if (!isObjectLetter(c) || ++n <= SlotCount) continue;
            const bool enemy = c == ObjectKind::Enemy;
            add(k, "Object " + num(static_cast<std::size_t>(n)) + " of " +
                       num(static_cast<std::size_t>(all)) +
                       " is beyond the 40 a maze may hold: this " + objectName(c) +
                       " only blocks like a wall" +
                       (enemy ? "; it never moves or throws, and the maze is cleared without it."
                              : "; it can never be taken."));
        }
    }

    void unreachable() {
        const bool enemy =
            std::any_of(m_.objects.begin(), m_.objects.begin() + m_.objectCount,
                        [](const ObjectSlot& o) { return o.Kind == ObjectKind::Enemy; });
        if (!enemy) add(Place{}, "There is no enemy: the maze is cleared as soon as it starts.");
        const MazeReach reach = reachFromStart(m_);
        for (int s = 0; s < m_.objectCount; ++s) {
            if (reach.done[static_cast<std::size_t>(s)]) continue;
            const ObjectSlot& o = m_.objects[static_cast<std::size_t>(s)];
            if (o.Kind == ObjectKind::Enemy)
                add(o.Cell,
                    "This enemy can never be hit: no balloon thrown from where the baby can "
                    "walk comes next to it, so the maze can never be cleared.");
            else
                add(o.Cell, "This " + objectName(o.Kind) +
                                " can never be taken: the baby can never get next to it.");
        }
    }

    const Lines& lines_;
    const DecodedMaze& m_;
    std::vector<MazeFault> faults_;
};

} // namespace

DecodedMaze decodeMazeText(std::string_view text) {
    SplitMix64 rng(0);
    return decodeMaze(readMazeBytes(text).lines, rng);
}

std::vector<MazeFault> findMazeFaults(std::string_view text, const DecodedMaze& m) {
    // Every line of the text, as the window shows it; the loader reads the
    // first 29 of them, each as far as MazeLineLimit.
    const Lines lines = splitLines(text.substr(0, std::min(text.size(), MazeReadLimit)));
    return Finder(lines, m).run();
}

std::vector<MazeFault> findMazeFaults(std::string_view text) {
    return findMazeFaults(text, decodeMazeText(text));
}

std::string shownCells(const DecodedMaze& m) {
    std::string s(BoardCells, '0');
    for (CellIndex k = FirstCell; k <= LastCell; ++k)
        if (m.cells[static_cast<std::size_t>(k.number())].visible)
            s[static_cast<std::size_t>(k.number() - 1)] = '1';
    return s;
}

} // namespace tottle
