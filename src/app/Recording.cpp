/*
 * Turns a played game into text that can be read back, and picks out old replay copies by their
 * names. The writer appends to one growing string: its constructor lays down the head, then file
 * blocks and input lines follow in the order of the calls, with waits put between them as the time
 * moves on. parseRecording takes back only the seed and the blocks; it passes over waits and
 * inputs, which are script lines. The blocks all start with #, which the script parser takes as a
 * comment, so the same text also serves as a script.
 */
#include "Recording.h"
#include "Options.h"
#include <algorithm>
#include <cstdio>
#include <functional>

namespace tottle {

namespace {

constexpr const char* SeedPrefix = "# seed ";
constexpr const char* SettingsLine = "# settings none";
constexpr const char* HighScoresPrefix = "# highscores ";
constexpr const char* MazePrefix = "# maze ";
constexpr const char* FileLinePrefix = "#| ";

// substr cuts at the end of s, so a line shorter than the prefix compares unequal and is never
// read past its end.
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence, and 0 marks a byte that cannot start
        // one, such as a stray continuation byte 0x80. 0xC0 and 0xC1 would only spell ASCII in two
        // bytes, so the next check refuses them.
        std::size_t n = b < 0x80             ? 1
                        : (b & 0xE0) == 0xC0 ? 2
                        : (b & 0xF0) == 0xE0 ? 3
                        : (b & 0xF8) == 0xF0 ? 4
                                             : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && b < 0xC2)) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Digits only: a sign, a space or an empty text gives nullopt, as does a value above hi. Zero
// passes, so a caller whose range starts at 1 must check that itself, as the maze level does.
std::optional<long long> decimal(std::string_view s, long long hi) {
    if (s.empty() || s.size() > 19) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > hi) return std::nullopt;
    return v;
}

void appendFile(std::string& out, const RecordedFile& f) {
    for (const std::string& l : f.lines) out += FileLinePrefix + escapeFileLine(l) + "\n";
}

} // namespace

// Keeps a line of a file on one line of the recording, in a form unescapeFileLine can undo byte
// for byte. The percent sign is itself escaped, so "50%" becomes "50%25" and cannot be taken for
// an escape.
std::string escapeFileLine(std::string_view line) {
    static const char* hex = "0123456789ABCDEF";
    // Judged for the whole line: in valid UTF-8 an accented letter stays readable, but a single
    // bad byte has all the bytes from 0x80 up escaped. The bytes C3 A9 stay as they are; C3 A9 FF
    // become %C3%A9%FF.
    const bool utf8 = validUtf8(line);
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        // Only the last space of a line is escaped, which is enough to keep the line from ending
        // in a blank: "a" and two spaces become "a %20".
        const bool escape = b == '%' || b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8) ||
                            (b == ' ' && i + 1 == line.size());
        if (escape) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

// Undoes escapeFileLine, and takes lower-case hex digits too. A percent sign without two hex
// digits after it makes the whole line nullopt, not a literal percent sign.
std::optional<std::string> unescapeFileLine(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt; // a % needs two digits
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// parseRecording looks for the first line and the seed at fixed places, so these must come before
// anything else is appended.
RecordingWriter::RecordingWriter(std::uint64_t seed) {
    text_ = std::string(RecordingFirstLine) + "\n" + SeedPrefix + std::to_string(seed) + "\n" +
            SettingsLine + "\n";
}

void RecordingWriter::highScores(const std::vector<std::string>& lines) {
    text_ += HighScoresPrefix + std::to_string(lines.size()) + "\n";
    appendFile(text_, RecordedFile{lines, std::nullopt});
}

// Times come in absolute and are written as differences: after 1000, a call with 1250 writes "wait
// 250". A time that is not later writes nothing and leaves at_ alone, so events of the same moment
// share one wait.
void RecordingWriter::waitUntil(Millis t) {
    if (t <= at_) return;
    text_ += "wait " + std::to_string(t - at_) + "\n";
    at_ = t;
}

// The wait goes first, so the block stands at its own time in the script. A maze 3 of two lines
// gives "# maze 3 2" and two "#|" lines; a file that could not be read gives an error line and no
// lines after it.
void RecordingWriter::maze(Millis t, int level, const RecordedFile& file) {
    waitUntil(t);
    text_ += MazePrefix + std::to_string(level) + " ";
    if (file.error) {
        // One line: the reason, its controls escaped as in a file's line.
        text_ += "error " + escapeFileLine(*file.error) + "\n";
        return;
    }
    text_ += std::to_string(file.lines.size()) + "\n";
    appendFile(text_, file);
}

void RecordingWriter::input(Millis t, const std::string& line) {
    waitUntil(t);
    text_ += line + "\n";
}

RecordingRead parseRecording(std::string_view bytes) {
    RecordingRead r;
    std::vector<std::string_view> lines;
    // Blank lines are kept, so an index plus one is the line number for the messages. A newline at
    // the very end adds no empty line, and a CR before a newline is dropped.
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view l = bytes.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        at = end + 1;
    }
    auto fail = [&](int line, std::string why) {
        r.line = line;
        r.error = std::move(why);
        return r;
    };
    if (lines.empty() || lines[0] != RecordingFirstLine)
        return fail(1, std::string("not a recording: the first line is not \"") +
                           RecordingFirstLine + "\"");
    if (lines.size() < 2 || !startsWith(lines[1], SeedPrefix))
        return fail(2, "the second line is not \"# seed N\"");
    const std::string seedText(lines[1].substr(std::string_view(SeedPrefix).size()));
    // The seed has its own parser because it is an unsigned 64-bit number, and decimal's long long
    // cannot hold the upper half of that range.
    const std::optional<std::uint64_t> seed = parseSeed(seedText);
    if (!seed) return fail(2, "bad seed: " + excerpt(seedText));
    r.recording.seed = *seed;

    // A block's count of "#|" lines, then the lines.
    auto block = [&](std::size_t& i, long long count, std::vector<std::string>& into) {
        // Returns an empty string on success, else the reason. The callers report it with the
        // number of the block's heading line, not of the line that failed.
        for (long long k = 0; k < count; ++k) {
            const std::size_t at = i + 1 + static_cast<std::size_t>(k);
            // Only "#|" is asked for, and the space after it is optional, so an empty line still
            // reads back when its trailing space has been stripped.
            if (at >= lines.size() || !startsWith(lines[at], "#|"))
                return std::string("the block ends after ") + std::to_string(k) + " of its " +
                       std::to_string(count) + " lines";
            std::string_view text = lines[at].substr(2);
            if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
            std::optional<std::string> line = unescapeFileLine(text);
            if (!line) return "bad line " + excerpt(std::string(lines[at]));
            // The game reads a file's lines up to their ends: none holds one.
            if (line->find_first_of("\r\n") != std::string::npos)
                return "bad line " + excerpt(std::string(lines[at])) + ": a line end inside it";
            into.push_back(std::move(*line));
        }
        // Leaves i on the block's last line, and the outer loop's ++i then steps past it. With the
        // heading at index 5 and a count of 2, i becomes 7 and reading goes on at 8. An empty
        // block leaves i on the heading.
        i += static_cast<std::size_t>(count);
        return std::string();
    };
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        const int lineNo = static_cast<int>(i) + 1;
        if (startsWith(l, HighScoresPrefix)) {
            const auto n = decimal(l.substr(std::string_view(HighScoresPrefix).size()), 1000);
            if (!n) return fail(lineNo, "bad high-score block: " + excerpt(std::string(l)));
            std::vector<std::string> table;
            const std::string why = block(i, *n, table);
            if (!why.empty()) return fail(lineNo, "high-score block: " + why);
            // A later high-score block replaces an earlier one, while mazes add up in the order of
            // the file, even for the same level.
            r.recording.highScores = std::move(table);
        } else if (startsWith(l, MazePrefix)) {
            std::string_view rest = l.substr(std::string_view(MazePrefix).size());
            const std::size_t space = rest.find(' ');
            const auto level = decimal(rest.substr(0, space), 50);
            // Without a space, substr(0, npos) takes the whole rest as the level, so the missing
            // space has to be refused here, before space + 1 is used.
            if (!level || *level < 1 || space == std::string_view::npos)
                return fail(lineNo, "bad maze block: " + excerpt(std::string(l)));
            Recording::Maze m;
            m.level = static_cast<int>(*level);
            rest = rest.substr(space + 1);
            if (startsWith(rest, "error ")) {
                std::optional<std::string> why = unescapeFileLine(rest.substr(6));
                if (!why) return fail(lineNo, "bad maze block: " + excerpt(std::string(l)));
                m.file.error = std::move(*why);
            } else {
                const auto n = decimal(rest, 10000);
                if (!n) return fail(lineNo, "bad maze block: " + excerpt(std::string(l)));
                const std::string why = block(i, *n, m.file.lines);
                if (!why.empty()) return fail(lineNo, "maze block: " + why);
            }
            r.recording.mazes.push_back(std::move(m));
        }
    }
    // Set only after the last line, so the parts gathered before a failure come back with an error
    // and line, without this mark.
    r.ok = true;
    return r;
}

std::string scriptLineOf(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: return "wait " + std::to_string(c.number);
    case K::Key: return "key " + c.text;
    case K::Text: return "text " + c.text;
    case K::Click: return "click " + c.text;
    // The command keeps only the item number; the list's name is fixed, being the one
    // parseScriptLine accepts.
    case K::Select: return "select FormMaze.Listm " + std::to_string(c.number);
    case K::Activate: return "activate";
    case K::Deactivate: return "deactivate";
    case K::Resize: return "resize " + std::to_string(c.number) + " " + std::to_string(c.number2);
    case K::Dump: return "dump";
    case K::Shot: return "shot " + c.text;
    case K::ShotMaze: return "shot FormMaze " + c.text;
    }
    return {};
}

// For example 2031-03-05-140709-L7-12300.tts. The fields of the time are padded with zeros to a
// fixed width, which replaysBeyondNewest needs to sort by text; tm counts years from 1900 and
// months from 0.
std::string replayCopyName(const std::tm& when, int level, long long points) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string(stamp) + "-L" + std::to_string(level) + "-" + std::to_string(points) +
           ".tts";
}

bool isReplayCopyName(const std::string& n) {
    // YYYY-MM-DD-HHMMSS-L<digits>-<digits>.tts
    auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > n.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (n[i] < '0' || n[i] > '9') return false;
        return true;
    };
    // The length is tested first: the subtractions below are unsigned and would wrap on a short
    // name. The date is checked for digits and dashes, not against the calendar.
    if (n.size() < 25 || !digits(0, 4) || n[4] != '-' || !digits(5, 2) || n[7] != '-' ||
        !digits(8, 2) || n[10] != '-' || !digits(11, 6) || n.compare(17, 2, "-L") != 0 ||
        n.compare(n.size() - 4, 4, ".tts") != 0)
        return false;
    const std::string rest = n.substr(19, n.size() - 23); // <level>-<points>
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    return rest.find_first_not_of("0123456789-") == std::string::npos &&
           rest.find('-', dash + 1) == std::string::npos;
}

// Returns the names past the newest keep, newest first, or nothing when there are no more than
// keep. Names of another shape are dropped first, so they neither take up a place nor come back in
// the result.
std::vector<std::string> replaysBeyondNewest(std::vector<std::string> names, std::size_t keep) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return !isReplayCopyName(n); }),
                names.end());
    // The time is the first 17 characters; newest first.
    std::sort(names.begin(), names.end(), std::greater<>());
    if (names.size() <= keep) return {};
    return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(keep), names.end());
}

} // namespace tottle
