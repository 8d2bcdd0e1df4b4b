/*
 * Checks a maze with one function per rule, each giving an empty string when its rule holds and
 * otherwise words for what breaks it. `checkMaze` decodes the lines once, runs all the checks and
 * keeps the answers that are not empty. Checks on how the maze is written read the bytes or lines,
 * and those on how it plays read the decoded maze. `checkClimb` works on a whole set of levels
 * instead, from the counts `countObjects` makes.
 */
#include "MazeRules.h"
#include <algorithm>
#include <regex>

namespace tottle::mazes {

// The tests compare these names, and a value outside the enum gives "?".
std::string ruleName(Rule rule) {
    switch (rule) {
    case Rule::CrLfLines: return "CrLfLines";
    case Rule::NamedFirstLine: return "NamedFirstLine";
    case Rule::FullRows: return "FullRows";
    case Rule::KnownCells: return "KnownCells";
    case Rule::OneStart: return "OneStart";
    case Rule::SolidBorder: return "SolidBorder";
    case Rule::FitsSlots: return "FitsSlots";
    case Rule::AllReachable: return "AllReachable";
    case Rule::RoomToMove: return "RoomToMove";
    case Rule::NoEnemyInSight: return "NoEnemyInSight";
    }
    return "?";
}

namespace {

std::string at(int row, int column) {
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

DecodedMaze decode(const std::vector<std::string>& lines) {
    SplitMix64 rng(0); // the draws only pick wall pictures and first directions
    return decodeMaze(lines, rng);
}

// The board test comes first because it guards the index. An object's cell is visible just as a
// wall's is, so walks built on this stop at objects too.
bool isOpen(const DecodedMaze& m, CellIndex k) {
    return k.onBoard() && !m.cells[static_cast<std::size_t>(k.number())].visible;
}

std::string crLfLines(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool crlf = i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n';
        // Steps over the LF of a good pair, which would otherwise be reported as a lone one on the
        // next turn.
        if (crlf) {
            ++i;
        } else if (bytes[i] == '\r' || bytes[i] == '\n') {
            return "a line ends without CR LF at byte " + std::to_string(i);
        }
    }
    // The size test keeps `size() - 2` from wrapping round, which would make substr throw. Empty
    // text therefore breaks the rule here.
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
        return "the last line does not end with CR LF";
    return {};
}

std::string namedFirstLine(int level, const std::vector<std::string>& lines) {
    // A named copy, since the match results point into the string they were made from.
    const std::string first = lines.empty() ? "" : lines[0];
    static const std::regex named(R"(Level ([0-9]+) - \S.*)");
    std::smatch m;
    if (!std::regex_match(first, m, named))
        return "first line \"" + first + "\" is not \"Level " + std::to_string(level) + " - Name\"";
    // Compared as text, so "Level 03 - Hall" does not name level 3.
    if (m[1].str() != std::to_string(level))
        return "first line names level " + m[1].str() + ", not " + std::to_string(level);
    return {};
}

std::string fullRows(const std::vector<std::string>& lines) {
    if (lines.size() < MazeLinesRead) return "only " + std::to_string(lines.size()) + " lines";
    for (int r = 1; r <= BoardRows; ++r)
        if (lines[static_cast<std::size_t>(r)].size() != BoardColumns)
            return "row " + std::to_string(r) + " has " +
                   std::to_string(lines[static_cast<std::size_t>(r)].size()) + " cells, not 22";
    return {};
}

std::string knownCells(const std::vector<std::string>& lines) {
    // Missing rows and cells are passed over here and left to `fullRows`, so a short maze breaks
    // one rule and not two. Letters past the last column are not looked at.
    for (int r = 1; r <= BoardRows && static_cast<std::size_t>(r) < lines.size(); ++r) {
        const std::string& line = lines[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < std::min<std::size_t>(line.size(), BoardColumns); ++c)
            if (!isMazeLetter(line[c]))
                return std::string("'") + line[c] + "' at " + at(r, static_cast<int>(c) + 1);
    }
    return {};
}

std::string oneStart(const DecodedMaze& m) {
    const auto starts = std::count(m.letters.begin(), m.letters.end(), MazeLetter::Start);
    return starts == 1 ? std::string() : std::to_string(starts) + " starts";
}

// Reads the letters as written, because the decoded border is wall whatever the file says. A space
// or a lowercase x there is reported as well.
std::string solidBorder(const std::vector<std::string>& lines) {
    for (int r = 1; r <= BoardRows && static_cast<std::size_t>(r) < lines.size(); ++r) {
        const std::string& line = lines[static_cast<std::size_t>(r)];
        for (int c = 1; c <= std::min<int>(static_cast<int>(line.size()), BoardColumns); ++c) {
            const bool border = r == 1 || r == BoardRows || c == 1 || c == BoardColumns;
            if (border && line[static_cast<std::size_t>(c - 1)] != 'X')
                return std::string("'") + line[static_cast<std::size_t>(c - 1)] +
                       "' on the border at " + at(r, c);
        }
    }
    return {};
}

// With 41 objects and 40 slots this gives "41 objects, 1 without a slot".
std::string fitsSlots(const DecodedMaze& m) {
    if (m.extraObjects == 0) return {};
    return std::to_string(m.objectCount + m.extraObjects) + " objects, " +
           std::to_string(m.extraObjects) + " without a slot";
}

// Every enemy can be hit and every item taken, as reachFromStart plays it.
std::string allReachable(const DecodedMaze& m) {
    const MazeReach reach = reachFromStart(m);
    // Looks at objects with a slot; the rest are `fitsSlots`' concern.
    for (int s = 0; s < m.objectCount; ++s)
        if (!reach.done[static_cast<std::size_t>(s)]) {
            const ObjectSlot& o = m.objects[static_cast<std::size_t>(s)];
            return std::string(1, o.Kind) + " at " + at(cellRow(o.Cell), cellColumn(o.Cell)) +
                   " cannot be reached from the start";
        }
    return {};
}

// Flood fill from the start, which counts as the first cell of room. Cells are marked when they
// are pushed, not when they are popped, so a cell met from two sides is counted once.
std::string roomToMove(const DecodedMaze& m) {
    std::array<bool, BoardCells + 1> seen{};
    std::vector<CellIndex> todo{m.start};
    seen[static_cast<std::size_t>(m.start.number())] = true;
    int room = 1;
    while (!todo.empty()) {
        const CellIndex k = todo.back();
        todo.pop_back();
        for (Direction dir : AllDirections) {
            const CellIndex n = neighbour(k, dir);
            // `isOpen` goes first: it turns down a neighbour off the board before its number is
            // used as an index.
            if (isOpen(m, n) && !seen[static_cast<std::size_t>(n.number())]) {
                seen[static_cast<std::size_t>(n.number())] = true;
                todo.push_back(n);
                ++room;
            }
        }
    }
    return room >= StartRoom ? std::string()
                             : "only " + std::to_string(room) + " open cells round the start";
}

std::string noEnemyInSight(int level, const DecodedMaze& m) {
    if (level > KindLevels) return {};
    for (Direction dir : AllDirections) {
        // Walks to the first cell that is not open and then asks whether an enemy stands there.
        // With the start in column 2 and an enemy in column 15 of the same row, the walk ends at
        // 15 and finds it; a wall in column 9 ends it at 9.
        CellIndex k = neighbour(m.start, dir);
        while (isOpen(m, k)) k = neighbour(k, dir);
        for (int s = 0; s < m.objectCount; ++s) {
            const ObjectSlot& o = m.objects[static_cast<std::size_t>(s)];
            if (o.Cell == k && o.Kind == 'F')
                return "the enemy at " + at(cellRow(k), cellColumn(k)) + " sees the start";
        }
    }
    return {};
}

} // namespace

std::vector<Finding> checkMaze(int level, const std::vector<std::string>& lines,
                               std::string_view bytes) {
    const DecodedMaze m = decode(lines);
    // All ten checks run even when an early one fails, so each has to cope with short or missing
    // lines. Findings come out in this order.
    const std::pair<Rule, std::string> results[] = {
        {Rule::CrLfLines, crLfLines(bytes)}, {Rule::NamedFirstLine, namedFirstLine(level, lines)},
        {Rule::FullRows, fullRows(lines)},   {Rule::KnownCells, knownCells(lines)},
        {Rule::OneStart, oneStart(m)},       {Rule::SolidBorder, solidBorder(lines)},
        {Rule::FitsSlots, fitsSlots(m)},     {Rule::AllReachable, allReachable(m)},
        {Rule::RoomToMove, roomToMove(m)},   {Rule::NoEnemyInSight, noEnemyInSight(level, m)},
    };
    std::vector<Finding> broken;
    for (const auto& [rule, what] : results)
        if (!what.empty()) broken.push_back({rule, what});
    return broken;
}

std::vector<Finding> checkMazeText(int level, std::string_view bytes) {
    // The bytes go along with the lines because splitting accepts a bare LF too, and the lines no
    // longer show which end was used.
    return checkMaze(level, readMazeBytes(bytes).lines, bytes);
}

ObjectCounts countObjects(const std::vector<std::string>& lines) {
    const DecodedMaze m = decode(lines);
    ObjectCounts n;
    for (int s = 0; s < m.objectCount; ++s)
        (m.objects[static_cast<std::size_t>(s)].Kind == 'F' ? n.enemies : n.items) += 1;
    return n;
}

std::string checkClimb(const std::vector<ObjectCounts>& levels) {
    // Also guards `front()` and `back()` below, and lets the block loop read ten levels at a time
    // without running past the end.
    if (levels.empty() || levels.size() % 10 != 0) return "not a whole number of blocks of ten";
    const ObjectCounts first = levels.front(), last = levels.back();
    if (first.enemies < 2 || first.enemies > 3)
        return "level 1 has " + std::to_string(first.enemies) + " enemies, not 2 or 3";
    if (first.items < 15) return "level 1 has only " + std::to_string(first.items) + " items";
    // Ties with the last level are allowed.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].enemies > last.enemies)
            return "level " + std::to_string(i + 1) + " has more enemies than the last";
        if (levels[i].items < last.items)
            return "level " + std::to_string(i + 1) + " has fewer items than the last";
    }
    // Starting values that the first block beats whatever its counts, as it has no block before
    // it.
    double enemiesBefore = -1, itemsBefore = 1e9;
    for (std::size_t b = 0; b < levels.size(); b += 10) {
        double enemies = 0, items = 0;
        for (std::size_t i = b; i < b + 10; ++i) {
            enemies += levels[i].enemies / 10.0;
            items += levels[i].items / 10.0;
        }
        const std::string block = "levels " + std::to_string(b + 1) + "-" + std::to_string(b + 10);
        if (enemies <= enemiesBefore)
            return block + " average no more enemies than the block before";
        if (items >= itemsBefore) return block + " average no fewer items than the block before";
        enemiesBefore = enemies;
        itemsBefore = items;
    }
    return {};
}

} // namespace tottle::mazes
