#pragma once
#include "HighScoreTable.h"
#include <array>
#include <functional>
#include <string>
#include <string_view>

// The file "highscr.qwe": 27 lines ended by CR LF, the 18 numbers of the table
// (Level and Points of entries 1 to 9) and then the nine lines of the list.
// docs/high-scores.md describes it for players and tool writers.
namespace tottle {

inline constexpr const char* HighScoreFileName = "highscr.qwe";
inline constexpr int HighScoreFileLines = 2 * HighScoreTable::Size + HighScoreTable::Size;

// The first 27 lines of a file's bytes. A line ends at CR (a LF after it is
// part of the end) or at a lone LF; byte 26 or the end of the bytes ends the
// file, and the lines after that end are empty.
std::array<std::string, HighScoreFileLines> highScoreFileLines(std::string_view bytes);

// A line as the list shows it (UTF-8): the line itself when it is valid UTF-8,
// else its bytes read as Latin-1, as an older 8-bit program wrote them.
std::string displayLine(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// What a game last saw of "highscr.qwe": the bytes it read at start-up or
// wrote at its last save. A save that finds other bytes knows that another
// game saved meanwhile.
struct HighScoreSeen {
    bool present = false; // a regular file was there and could be read
    std::string bytes;
};

struct HighScoreRead {
    enum class Outcome {
        Read,    // the file's table
        Missing, // the file cannot be opened: the defaults
        Broken,  // the file opened but its numbers are not 18 integers: the defaults
    };
    Outcome outcome = Outcome::Missing;
    HighScoreTable table = HighScoreTable::defaults();
    HighScoreSeen seen;
};

// The table in a file's bytes; Broken with the defaults when lines 1 to 18 are
// not all decimal integers within 32 bits.
HighScoreRead parseHighScoreFile(std::string_view bytes);

// Reads "highscr.qwe" in dir (the working directory when dir is empty). Never
// reports: a missing, unreadable or broken file gives the defaults. Only a
// regular file is read, and only its first 1 MiB.
HighScoreRead readHighScoreFile(const std::string& dir = {});

// The 27 lines, each ended by CR LF; the lines as UTF-8.
std::string formatHighScoreFile(const HighScoreTable& table);

// The name of the copy kept of a table that could not be read or understood.
inline constexpr const char* HighScoreOldName = "highscr.qwe.old";

// Sorts this game's new entry into a table that another game saved meanwhile.
using HighScoreMerge = std::function<HighScoreTable(HighScoreTable onDisk)>;

struct HighScoreSaved {
    HighScoreTable table; // what was written
    bool merged = false;  // another game's table was found and the entry sorted into it
    bool keptOld = false; // a file that could not be read was kept as highscr.qwe.old
};

// Saves the table whole: under a lock on the folder (no lock file), so that
// games saving into one folder at once keep every entry; where the folder
// cannot be locked, the save goes ahead and stderr says so. When `seen` is given and the file now
// holds a table other than the one seen, `merge` makes the table to write from it. A file of that
// name that cannot be read or understood is kept as "highscr.qwe.old" (replacing an older one), and
// said so on stderr. The new file is written into a temporary file of its own beside it, flushed,
// and renamed over "highscr.qwe"; it keeps the old file's permission bits. `seen` then holds what
// was written.
//
// Throws FileError "highscr.qwe: cannot save: <reason>"; the old file is left
// as it was and no temporary file stays behind.
HighScoreSaved saveHighScoreFile(const HighScoreTable& table, const std::string& dir = {},
                                 HighScoreSeen* seen = nullptr, const HighScoreMerge& merge = {});

} // namespace tottle
