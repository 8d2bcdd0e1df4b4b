#pragma once
#include "Board.h"
#include "GameState.h"
#include "toolkit/Random.h"
#include "toolkit/Tiles.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tottle {

// The letters of a maze file's rows. The object letters are the characters of
// the object kinds they make (ObjectKind, GameState.h). Any letter not listed
// here is a wall too, and the border is always wall, whatever the file says.
namespace MazeLetter {
inline constexpr char Start = 'S';
inline constexpr char Open = 'O';
inline constexpr char Blank = ' '; // open as well; also what a short line is filled with
inline constexpr char Wall = 'X';
inline constexpr char Enemy = 'F';
inline constexpr char EnergyBottle = 'E';
inline constexpr char Balloons = 'A';
inline constexpr char Banknotes = 'K';
inline constexpr char FlowerBottle = 'D';
} // namespace MazeLetter

// Whether c is the letter of an object: an enemy or an item (F E D A K).
bool isObjectLetter(char c);
// Whether c is one of the letters above; any other character is read as a wall.
bool isMazeLetter(char c);

// The maze file of level n: "b" n ".qwe".
std::string mazeFileName(int level);

// Splits text into lines at CR LF, lone LF or lone CR, as the hidden text area
// holds them. At most maxLines lines are kept, each cut to maxLength bytes.
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines = SIZE_MAX,
                                    std::size_t maxLength = SIZE_MAX);

// The first MazeLinesRead lines of a maze file (the first is never used, then
// one line for each row), read without holding more of the file than that.
// Only the first MazeReadLimit bytes are ever read: a file without line breaks
// is read as if it ended there. The error names the file and the reason; a
// file that is not a regular file is refused.
struct MazeRead {
    bool ok = false;
    std::vector<std::string> lines;
    std::string error;
};
inline constexpr std::size_t MazeLinesRead = BoardRows + 1;
inline constexpr std::size_t MazeReadLimit = 1024 * 1024;
inline constexpr std::size_t MazeLineLimit = 256; // what is kept of a line
// The messages name the file shownAs when given (a file of the game folder by
// its name alone), else path.
MazeRead readMazeFile(const std::string& path, const std::string& shownAs = {});
// The same for a file that would hold these bytes (the editor's text, say):
// the lines the level loader reads of it.
MazeRead readMazeBytes(std::string_view bytes);

// What one cell becomes after a load: shown with a picture, or hidden with its
// picture left as it was.
struct MazeCell {
    bool visible = false;
    std::optional<Tile> picture;
};

struct DecodedMaze {
    std::array<MazeCell, BoardCells + 1> cells{}; // 1-based
    std::array<ObjectSlot, SlotCount> objects{};
    int objectCount = 0;  // slots filled, up to SlotCount
    int extraObjects = 0; // objects after those: drawn and blocking, without a slot
    // The last S, or DefaultStartCell when there is none.
    CellIndex start = DefaultStartCell;
    // The character each cell was read as: a short line's missing cells hold
    // the row above's, and the border is MazeLetter::Wall.
    std::array<char, BoardCells + 1> letters{}; // 1-based
};

// Decodes the rows of a maze from the lines of its file (line 0 is skipped).
// Draws one Random(4) for each enemy and one Random(9) for each wall, the
// forced border included, in reading order.
DecodedMaze decodeMaze(const std::vector<std::string>& lines, SplitMix64& rng);

} // namespace tottle
