/*
 * Holds the table's rules: how results rank, how a result becomes a line of text, and how numbers
 * and names are checked. One comparison, isBetter, decides both whether a result enters and how
 * far insert moves it up, so the two cannot disagree. A line is put together from fixed-width
 * parts, which keeps the columns of the list aligned.
 */
#include "HighScoreTable.h"
#include <charconv>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tottle {

// Level decides first: level 4 with 0 points beats level 3 with 9000.
bool isBetter(const HighScore& result, const HighScore& entry) {
    return result.Level > entry.Level ||
           (result.Level == entry.Level && result.Points > entry.Points);
}

std::string levelPart(std::int32_t levelNo) {
    // Number and gap together fill four columns for levels of one to three digits.
    const char* gap = levelNo <= 9 ? "   " : levelNo <= 99 ? "  " : " ";
    return std::to_string(levelNo) + gap + "Level ";
}

std::string pointsFill(std::int32_t points) {
    // Fill and digits together take five columns from 10 points up to 99999: 350 gets two spaces.
    if (points >= 10000) return "";
    if (points >= 1000) return " ";
    if (points >= 100) return "  ";
    if (points >= 10) return "   ";
    return ""; // 0 to 9 get no fill: their points stand out of line
}

std::string pointsPart(std::string_view point) {
    return std::string(point) + " Points  ";
}

std::string tableLine(std::int32_t levelNo, std::int32_t points, std::string_view pointCaption,
                      std::string_view name) {
    // The fill is worked out from points but the caption is what shows, so the columns line up
    // only when both have the same number of digits.
    return levelPart(levelNo) + pointsFill(points) + pointsPart(pointCaption) + std::string(name);
}

std::string tableLine(std::int32_t levelNo, std::int32_t points, std::string_view name) {
    return tableLine(levelNo, points, std::to_string(points), name);
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    // from_chars takes a minus sign but no plus; a plus must come before a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5 once the plus is gone.
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
    // Refuses trailing characters, as in "12x", and values beyond 32 bits, such as 2147483648.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::int32_t captionNumber(std::string_view caption) {
    if (auto v = parseDecimal(caption)) return *v;
    throw std::runtime_error("'" + std::string(caption) + "' is not a valid integer value");
}

std::string cleanName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The bytes of multi-byte UTF-8 characters are all 0x80 or above, so this test cannot
        // break one apart.
        if (c < 0x20 || c == 0x7F) continue; // CR, LF, byte 26 and the other controls
        // U+0085, U+2028 and U+2029 end lines too in some editors.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x85) {
            ++i;
            continue;
        }
        if (c == 0xE2 && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(name[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(name[i + 2]) == 0xA9)) {
            i += 2;
            continue;
        }
        out.push_back(name[i]);
    }
    return out;
}

std::string HighScoreTable::designItem(int i) {
    // Item 1 is 14 spaces and 1 dot, item 9 is 6 spaces and 17 dots. An i below 1 would make the
    // dot count negative, which the cast turns into a huge size.
    return std::string(static_cast<std::size_t>(15 - i), ' ') +
           std::string(static_cast<std::size_t>(2 * i - 1), '.');
}

HighScoreTable HighScoreTable::defaults() {
    HighScoreTable t;
    for (int i = 1; i <= Size; ++i) t.lines[static_cast<std::size_t>(i - 1)] = designItem(i);
    return t;
}

int HighScoreTable::insert(const HighScore& result, std::string line) {
    // Entry 9 is replaced without asking enters, so a caller that wants only better results must
    // ask first.
    HighScores[Size - 1] = result;
    lines[Size - 1] = std::move(line);
    int place = Size;
    // One pass over every pair, 9 and 8 up to 2 and 1, swapped or not.
    for (int k = Size - 1; k >= 1; --k) {
        const auto a = static_cast<std::size_t>(k), b = static_cast<std::size_t>(k - 1);
        if (isBetter(HighScores[a], HighScores[b])) {
            std::swap(HighScores[a], HighScores[b]);
            std::swap(lines[a], lines[b]);
            // Follows the new entry alone: if it beats entries 8 and 7 but not 6, place goes from
            // 9 to 8 to 7 and then stays.
            if (place == k + 1) place = k;
        }
    }
    return place;
}

} // namespace tottle
