/*
 * Turns the bytes of a maze into lines and the lines into a board. LineCollector cuts the bytes,
 * from a file in chunks or from memory in one piece; decodeMaze then gives each cell its letter,
 * visibility and picture, and fills the object slots in reading order. It draws from the generator
 * as it goes, so the order of the cells affects the result.
 */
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
            // The LF of a CR LF pair may come in the next chunk, so the flag outlives the call. CR
            // LF thus ends one line, while LF LF ends two.
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                endLine();
                afterCr_ = (c == '\r');
                continue;
            }
            // Marks a last line without a line end for finish(): a LF b gives two lines, and so
            // does a LF b LF.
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
        // A moved-from string has no set content, so it is cleared before the next line.
        current_.clear();
        open_ = false;
    }
    std::size_t maxLines_, maxLength_;
    std::vector<std::string> lines_;
    std::string current_;
    bool open_ = false;
    bool afterCr_ = false;
};

// The object a maze letter stands for, and its picture; none for a letter that
// is no object.
struct MazeObject {
    char kind;
    Tile picture;
};

// The one table of object letters: isObjectLetter and decodeMaze both ask it, so they cannot
// disagree.
std::optional<MazeObject> objectOf(char letter) {
    switch (letter) {
    case MazeLetter::Enemy: return MazeObject{ObjectKind::Enemy, Tile::b11};
    case MazeLetter::EnergyBottle: return MazeObject{ObjectKind::EnergyBottle, Tile::b1};
    case MazeLetter::FlowerBottle: return MazeObject{ObjectKind::FlowerBottle, Tile::b5};
    case MazeLetter::Balloons: return MazeObject{ObjectKind::Balloons, Tile::b10};
    case MazeLetter::Banknotes: return MazeObject{ObjectKind::Banknotes, Tile::b9};
    }
    return std::nullopt;
}

} // namespace

bool isObjectLetter(char c) {
    return objectOf(c).has_value();
}

bool isMazeLetter(char c) {
    return isObjectLetter(c) || c == MazeLetter::Start || c == MazeLetter::Open ||
           c == MazeLetter::Blank || c == MazeLetter::Wall;
}

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLength) {
    LineCollector c(maxLines, maxLength);
    c.feed(text);
    return c.finish();
}

MazeRead readMazeFile(const std::string& path, const std::string& shownAs) {
    MazeRead r;
    LineCollector lines(MazeLinesRead, MazeLineLimit);
    FileRead read =
        readRegularFileChunks(FilePath(path, shownAs), MazeReadLimit,
                              [&](std::string_view bytes) { return lines.feed(bytes); });
    if (!read.ok) {
        r.error = std::move(read.error);
        return r;
    }
    r.lines = lines.finish();
    r.ok = true;
    return r;
}

MazeRead readMazeBytes(std::string_view bytes) {
    LineCollector lines(MazeLinesRead, MazeLineLimit);
    lines.feed(bytes.substr(0, MazeReadLimit));
    return MazeRead{true, lines.finish(), {}};
}

DecodedMaze decodeMaze(const std::vector<std::string>& lines, SplitMix64& rng) {
    DecodedMaze m;
    for (auto& o : m.objects) o = ObjectSlot{ObjectKind::Empty, NoCell, Direction::None};
    char row[BoardColumns + 1];
    std::memset(row, MazeLetter::Blank, sizeof row);
    for (int r = 1; r <= BoardRows; ++r) {
        const std::string empty;
        // Row r comes from lines[r]: lines[0] is passed over, and a row past the last line reads
        // as empty.
        const std::string& line = static_cast<std::size_t>(r) < lines.size() ? lines[r] : empty;
        std::size_t n = std::min<std::size_t>(line.size(), BoardColumns);
        // row keeps its letters from one line to the next, so a short line leaves those of the row
        // above in place: an empty second row comes out as all wall, since row 1 is.
        for (std::size_t i = 0; i < n; ++i) row[i + 1] = line[i];
        for (int j = 1; j <= BoardColumns; ++j) {
            CellIndex k = cellAt(r, j);
            // Set before the letter is used, so an object or a start on the border becomes wall;
            // neighbour() relies on this border, having no edge test.
            if (r == 1 || r == BoardRows || j == 1 || j == BoardColumns) row[j] = MazeLetter::Wall;
            MazeCell& cell = m.cells[static_cast<std::size_t>(k.number())];
            char c = row[j];
            m.letters[static_cast<std::size_t>(k.number())] = c;
            switch (c) {
            case MazeLetter::Start:
                // With several start letters, the last one in reading order counts.
                m.start = k;
                cell.visible = false;
                continue;
            case MazeLetter::Open:
            case MazeLetter::Blank: cell.visible = false; continue;
            }
            const std::optional<MazeObject> object = objectOf(c);
            if (!object) {
                cell.visible = true;
                cell.picture = wallTile(static_cast<int>(rng.Random(9)) + 1);
                continue;
            }
            Direction dir = Direction::None;
            // phaseObjects moves only slots with a direction, so items keep None. The draw comes
            // before the slot test, so an enemy that gets no slot uses one up too.
            if (object->kind == ObjectKind::Enemy)
                dir = nthDirection(static_cast<std::int32_t>(rng.Random(DirectionCount)));
            if (m.objectCount < SlotCount) {
                m.objects[static_cast<std::size_t>(m.objectCount)] =
                    ObjectSlot{object->kind, k, dir};
                ++m.objectCount;
            } else {
                ++m.extraObjects; // drawn and blocking like a wall, but without a slot
            }
            cell.visible = true;
            cell.picture = object->picture;
        }
    }
    return m;
}

} // namespace tottle
