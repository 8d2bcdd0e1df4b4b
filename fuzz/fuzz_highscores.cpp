// The high-score file "highscr.qwe": read from any bytes, then written out and
// read again, which must give the same table.
#include "FuzzCheck.h"
#include "scores/HighScoreFile.h"
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace tottle;

namespace {

// A plain reading of a whole line as a decimal: a sign, then only digits,
// within 32 bits; for comparing with parseDecimal.
std::optional<std::int32_t> decimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t{1} << 32) v = std::int64_t{1} << 32; // far out of range; stays so
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void checkLines(const HighScoreTable& t) {
    for (const std::string& line : t.lines) {
        FUZZ_CHECK(isValidUtf8(line));
        FUZZ_CHECK(line.find_first_of("\r\n\x1A") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto lines = highScoreFileLines(bytes);
    bool numbers = true;
    for (int i = 0; i < 2 * HighScoreTable::Size; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        FUZZ_CHECK(line.find_first_of("\r\n\x1A") == std::string::npos);
        const std::optional<std::int32_t> v = parseDecimal(line);
        FUZZ_CHECK(v == decimal(line));
        numbers = numbers && v.has_value();
    }

    const HighScoreRead r = parseHighScoreFile(bytes);
    FUZZ_CHECK(r.outcome != HighScoreRead::Outcome::Missing);
    FUZZ_CHECK((r.outcome == HighScoreRead::Outcome::Read) == numbers);
    if (r.outcome == HighScoreRead::Outcome::Broken)
        FUZZ_CHECK(r.table == HighScoreTable::defaults());
    checkLines(r.table);
    for (int i = 0; i < HighScoreTable::Size && numbers; ++i) {
        const HighScore& e = r.table.HighScores[static_cast<std::size_t>(i)];
        FUZZ_CHECK(e.Level == *parseDecimal(lines[static_cast<std::size_t>(2 * i)]));
        FUZZ_CHECK(e.Points == *parseDecimal(lines[static_cast<std::size_t>(2 * i + 1)]));
        const std::string& text = lines[static_cast<std::size_t>(2 * HighScoreTable::Size + i)];
        // A line that is UTF-8 already is kept byte for byte.
        if (isValidUtf8(text)) FUZZ_CHECK(r.table.lines[static_cast<std::size_t>(i)] == text);
    }

    // What is read, written and read again is the same table, and is written
    // the same way again: 27 lines, each ended by CR LF.
    const std::string file = formatHighScoreFile(r.table);
    std::size_t ends = 0;
    for (std::size_t at = file.find("\r\n"); at != std::string::npos;
         at = file.find("\r\n", at + 2))
        ++ends;
    FUZZ_CHECK(ends == HighScoreFileLines);
    FUZZ_CHECK(file.size() >= 2 && file.compare(file.size() - 2, 2, "\r\n") == 0);
    const HighScoreRead again = parseHighScoreFile(file);
    FUZZ_CHECK(again.outcome == HighScoreRead::Outcome::Read);
    FUZZ_CHECK(again.table == r.table);
    FUZZ_CHECK(formatHighScoreFile(again.table) == file);
    return 0;
}
