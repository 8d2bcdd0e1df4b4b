#include "Maze.h"
#include "files/Files.h"
#include <cstring>

namespace tottle {

std::string mazeFileName(int level) {
    return "b" + std::to_string(level) + ".qwe";
}

namespace {

// Collects lines from a stream of bytes, line ends CR LF, LF or CR.
class LineCollector {
public:
    LineCollector(std::size_t maxLines, std::size_t maxLength)
        : maxLines_(maxLines), maxLength_(maxLength) {}

    // Returns false once enough lines are complete.
    bool feed(std::string_view bytes) {
        for (char c : bytes) {
            if (done()) return false;
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                endLine();
                afterCr_ = (c == '\r');
                continue;
            }
            open_ = true;
            if (current_.size() < maxLength_) current_.push_back(c);
        }
        return !done();
    }
    std::vector<std::string> finish() {
        if (open_ && !done()) endLine();
        return std::move(lines_);
    }

private:
    bool done() const { return lines_.size() >= maxLines_; }
    void endLine() {
        lines_.push_back(std::move(current_));
        current_.clear();
        open_ = false;
    }
    std::size_t maxLines_, maxLength_;
    std::vector<std::string> lines_;
    std::string current_;
    bool open_ = false;
    bool afterCr_ = false;
};

} // namespace

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLength) {
    LineCollector c(maxLines, maxLength);
    c.feed(text);
    return c.finish();
}

MazeRead readMazeFile(const std::string& path) {
    MazeRead r;
    LineCollector lines(MazeLinesRead, 256);
    FileRead read = readRegularFileChunks(
        path, MazeReadLimit, [&](std::string_view bytes) { return lines.feed(bytes); });
    if (!read.ok) {
        r.error = std::move(read.error);
        return r;
    }
    r.lines = lines.finish();
    r.ok = true;
    return r;
}

DecodedMaze decodeMaze(const std::vector<std::string>& lines, SplitMix64& rng) {
    DecodedMaze m;
    for (auto& o : m.objects) o = ObjectSlot{'Q', 0, 0};
    char row[BoardColumns + 1];
    std::memset(row, ' ', sizeof row);
    for (int r = 1; r <= BoardRows; ++r) {
        const std::string empty;
        const std::string& line = static_cast<std::size_t>(r) < lines.size() ? lines[r] : empty;
        std::size_t n = std::min<std::size_t>(line.size(), BoardColumns);
        for (std::size_t i = 0; i < n; ++i) row[i + 1] = line[i];
        for (int j = 1; j <= BoardColumns; ++j) {
            CellIndex k = cellAt(r, j);
            if (r == 1 || r == BoardRows || j == 1 || j == BoardColumns) row[j] = 'X';
            MazeCell& cell = m.cells[static_cast<std::size_t>(k)];
            char c = row[j];
            std::optional<Tile> item;
            switch (c) {
            case 'S':
                m.start = k;
                cell.visible = false;
                continue;
            case 'O':
            case ' ': cell.visible = false; continue;
            case 'F': item = Tile::b11; break;
            case 'E': item = Tile::b1; break;
            case 'D': item = Tile::b5; break;
            case 'A': item = Tile::b10; break;
            case 'K': item = Tile::b9; break;
            default:
                cell.visible = true;
                cell.picture = wallTile(static_cast<int>(rng.Random(9)) + 1);
                continue;
            }
            std::int32_t dir = Direction::None;
            if (c == 'F')
                dir = Direction::Up + static_cast<std::int32_t>(rng.Random(Direction::Count));
            if (m.objectCount < SlotCount) {
                m.objects[static_cast<std::size_t>(m.objectCount)] = ObjectSlot{c, k, dir};
                ++m.objectCount;
            } else {
                ++m.extraObjects; // drawn and blocking like a wall, but without a slot
            }
            cell.visible = true;
            cell.picture = item;
        }
    }
    return m;
}

} // namespace tottle
