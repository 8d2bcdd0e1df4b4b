#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The high-score table as plain data: nine entries, best first, each with its
// line of text. No window code here, so the rules can be tested on their own.
namespace tottle {

struct HighScore {
    std::int32_t Level = 1;
    std::int32_t Points = 0;
    bool operator==(const HighScore&) const = default;
};

// A result (level, points) is better than an entry when its level is higher, or
// its level is the same and its points are more. Equal is not better.
bool isBetter(const HighScore& result, const HighScore& entry);

// The parts of a table line.
std::string levelPart(std::int32_t levelNo);    // "3   Level ", "12  Level ", "100 Level "
std::string pointsFill(std::int32_t points);    // spaces that right-align 10..9999
std::string pointsPart(std::string_view point); // "350 Points  "

// The line shown for a result: level part, fill, points part, name. The points
// are written as the score label shows them (pointCaption).
std::string tableLine(std::int32_t levelNo, std::int32_t points, std::string_view pointCaption,
                      std::string_view name);
// The same with the points written in decimal.
std::string tableLine(std::int32_t levelNo, std::int32_t points, std::string_view name);

// A whole line read as a decimal integer: an optional sign and digits, nothing
// else, within 32 bits.
std::optional<std::int32_t> parseDecimal(std::string_view text);
// The number a label shows (the score, the level), which is a plain decimal;
// anything else throws the conversion error that the error report shows.
std::int32_t captionNumber(std::string_view caption);

// The longest name the name box takes. A line before the name is 24 columns
// ("51  Level 10000 Points  "); the list is 289 pixels wide and its fixed-pitch
// 16-pixel face is 9.6 pixels a column, so 30 columns show: 6 for the name.
// Counted in characters (code points): an emoji is one, as a letter is.
constexpr int MaxNameLength = 6;

// A name as it goes into a line (UTF-8): without line breaks, byte 26 or other
// control characters, which would break the file's lines.
std::string cleanName(std::string_view name);

struct HighScoreTable {
    static constexpr int Size = 9;

    // Entry 1 is HighScores[0]; lines[i] belongs to HighScores[i] (UTF-8).
    std::array<HighScore, Size> HighScores{};
    std::array<std::string, Size> lines{};

    // Level 1 and 0 points nine times, with the triangle of dots the list shows
    // before any file is read.
    static HighScoreTable defaults();
    // Item i (1 to 9) of the triangle: 15 - i spaces, 2i - 1 dots.
    static std::string designItem(int i);

    // Whether a result enters the table: it must beat entry 9.
    bool enters(const HighScore& result) const { return isBetter(result, HighScores[Size - 1]); }

    // Puts the result in as entry 9 (the old one drops out) and sorts it in by
    // one upward pass over all eight pairs, so of equal results the older stays
    // above. Returns the entry's place, 1 to 9.
    int insert(const HighScore& result, std::string line);

    bool operator==(const HighScoreTable&) const = default;
};

} // namespace tottle
