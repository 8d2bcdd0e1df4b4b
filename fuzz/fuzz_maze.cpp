// Maze files: the bytes of a file, split into lines as readMazeFile keeps them
// (29 lines of at most 256 bytes) and decoded into the board.
#include "FuzzCheck.h"
#include "game/Maze.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tottle;

namespace {

constexpr std::size_t MaxLineBytes = 256;

bool sameMaze(const DecodedMaze& a, const DecodedMaze& b) {
    for (std::size_t k = 0; k < a.cells.size(); ++k)
        if (a.cells[k].visible != b.cells[k].visible || a.cells[k].picture != b.cells[k].picture)
            return false;
    return a.objects == b.objects && a.objectCount == b.objectCount &&
           a.extraObjects == b.extraObjects && a.start == b.start;
}

bool onBorder(CellIndex k) {
    const int r = cellRow(k), c = cellColumn(k);
    return r == 1 || r == BoardRows || c == 1 || c == BoardColumns;
}

bool isWallTile(Tile t) {
    static const std::array<bool, 256> walls = [] {
        std::array<bool, 256> w{};
        for (int m = 1; m <= 9; ++m) w[static_cast<unsigned char>(wallTile(m))] = true;
        return w;
    }();
    return walls[static_cast<unsigned char>(t)];
}

// The picture an object of this kind is shown with.
std::optional<Tile> objectTile(char kind) {
    switch (kind) {
    case 'F': return Tile::b11;
    case 'E': return Tile::b1;
    case 'D': return Tile::b5;
    case 'A': return Tile::b10;
    case 'K': return Tile::b9;
    default: return std::nullopt;
    }
}

// Lines as the maze format has them, written out plainly: a line ends at CR LF,
// a lone LF or a lone CR, and a last line without an end still counts.
std::vector<std::string> plainLines(std::string_view text) {
    std::vector<std::string> out;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            open = true;
            continue;
        }
        out.push_back(line);
        line.clear();
        open = false;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (open) out.push_back(line);
    return out;
}

void checkLines(std::string_view text, const std::vector<std::string>& lines) {
    FUZZ_CHECK(lines.size() <= MazeLinesRead);
    for (const std::string& l : lines) {
        FUZZ_CHECK(l.size() <= MaxLineBytes);
        FUZZ_CHECK(l.find_first_of("\r\n") == std::string::npos);
    }
    const std::vector<std::string> all = plainLines(text);
    FUZZ_CHECK(splitLines(text) == all);
    // The limits only cut: the first 29 lines kept, each cut to 256 bytes.
    FUZZ_CHECK(lines.size() == std::min(all.size(), MazeLinesRead));
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(lines[i] == all[i].substr(0, MaxLineBytes));
}

void checkMaze(const DecodedMaze& m) {
    FUZZ_CHECK(m.objectCount >= 0 && m.objectCount <= SlotCount);
    FUZZ_CHECK(m.extraObjects >= 0);
    FUZZ_CHECK(m.extraObjects == 0 || m.objectCount == SlotCount);
    FUZZ_CHECK(m.start.onBoard());
    FUZZ_CHECK(!onBorder(m.start));
    // A start from an S is a free cell; without an S the player starts on 24.
    FUZZ_CHECK(m.start.number() == 24 ||
               !m.cells[static_cast<std::size_t>(m.start.number())].visible);

    int itemCells = 0;
    for (CellIndex k = FirstCell; k <= LastCell; ++k) {
        const MazeCell& c = m.cells[static_cast<std::size_t>(k.number())];
        if (onBorder(k)) FUZZ_CHECK(c.visible && c.picture && isWallTile(*c.picture));
        // A load starts from empty cells: a shown cell has a picture, a hidden one none.
        FUZZ_CHECK(c.visible == c.picture.has_value());
        if (c.picture && !isWallTile(*c.picture)) ++itemCells;
    }
    FUZZ_CHECK(!m.cells[0].visible && !m.cells[0].picture);
    FUZZ_CHECK(itemCells == m.objectCount + m.extraObjects);

    CellIndex last = NoCell;
    for (int s = 0; s < SlotCount; ++s) {
        const ObjectSlot& o = m.objects[static_cast<std::size_t>(s)];
        if (s >= m.objectCount) {
            FUZZ_CHECK(o == (ObjectSlot{'Q', NoCell, Direction::None}));
            continue;
        }
        FUZZ_CHECK(o.Cell.onBoard());
        FUZZ_CHECK(o.Cell > last); // in reading order, one slot a cell
        last = o.Cell;
        const std::optional<Tile> tile = objectTile(o.Kind);
        FUZZ_CHECK(tile.has_value());
        const MazeCell& c = m.cells[static_cast<std::size_t>(o.Cell.number())];
        FUZZ_CHECK(c.visible && c.picture == tile);
        if (o.Kind == 'F')
            FUZZ_CHECK(directionNumber(o.Dir) >= 1 && directionNumber(o.Dir) <= 4);
        else
            FUZZ_CHECK(directionNumber(o.Dir) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitLines(text, MazeLinesRead, MaxLineBytes);
    checkLines(text, lines);

    const std::uint64_t seed = size * 0x9E3779B97F4A7C15ull;
    SplitMix64 rng(seed);
    const DecodedMaze m = decodeMaze(lines, rng);
    checkMaze(m);

    // The same lines and seed give the same board, and the first line (the
    // maze's title) plays no part.
    std::vector<std::string> retitled = lines;
    if (retitled.empty()) retitled.emplace_back();
    retitled[0] = retitled[0].empty() ? "SFEDAKX" : std::string();
    SplitMix64 again(seed);
    FUZZ_CHECK(sameMaze(m, decodeMaze(retitled, again)));
    FUZZ_CHECK(again.state() == rng.state());
    return 0;
}
