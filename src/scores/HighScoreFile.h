#pragma once
#include "HighScoreTable.h"
#include <array>
#include <string>
#include <string_view>

// The file "highscr.qwe": 27 lines ended by CR LF, the 18 numbers of the table
// (Level and Points of entries 1 to 9) and then the nine lines of the list.
// docs/high-scores.md describes it for players and tool writers.
namespace tottle {

inline constexpr const char* HighScoreFileName = "highscr.qwe";
inline constexpr const char* HighScoreTempName = "highscr.$$$";
inline constexpr int HighScoreFileLines = 2 * HighScoreTable::Size + HighScoreTable::Size;

// The first 27 lines of a file's bytes. A line ends at CR (a LF after it is
// part of the end) or at a lone LF; byte 26 or the end of the bytes ends the
// file, and the lines after that end are empty.
std::array<std::string, HighScoreFileLines> highScoreFileLines(std::string_view bytes);

// A line as the list shows it (UTF-8): the line itself when it is valid UTF-8,
// else its bytes read as Latin-1, as an older 8-bit program wrote them.
std::string displayLine(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

struct HighScoreRead {
    enum class Outcome {
        Read,    // the file's table
        Missing, // the file cannot be opened: the defaults
        Broken,  // the file opened but its numbers are not 18 integers: the defaults
    };
    Outcome outcome = Outcome::Missing;
    HighScoreTable table = HighScoreTable::defaults();
};

// The table in a file's bytes; Broken with the defaults when lines 1 to 18 are
// not all decimal integers within 32 bits.
HighScoreRead parseHighScoreFile(std::string_view bytes);

// Reads "highscr.qwe" in dir (the working directory when dir is empty). Never
// reports: a missing, unreadable or broken file gives the defaults.
HighScoreRead readHighScoreFile(const std::string& dir = {});

// The 27 lines, each ended by CR LF; the lines as UTF-8.
std::string formatHighScoreFile(const HighScoreTable& table);

// Saving is two steps, so that nothing but a whole file ever has the name
// "highscr.qwe": the table is written into "highscr.$$$", flushed to disk and
// closed; then that file is renamed over "highscr.qwe" in one rename, which
// leaves the old table or the new one, never none.
//
// Each step throws std::runtime_error("highscr.qwe: cannot save: <reason>") on
// failure, after removing the half-made "highscr.$$$"; the old file is left as
// it was.
void writeHighScoreTemp(const HighScoreTable& table, const std::string& dir = {});
void replaceHighScoreFile(const std::string& dir = {});
void saveHighScoreFile(const HighScoreTable& table, const std::string& dir = {});

} // namespace tottle
