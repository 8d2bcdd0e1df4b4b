/*
 * Writes, reads and names recordings: scripts in which comment lines starting with "#" also carry
 * the seed, tables and mazes. RecordingWriter appends to one growing text, putting a wait before
 * whatever happens later than the last entry. readRecording goes through the lines once, takes the
 * data blocks out and has the script parser check the rest, stopping at the first fault. Writer
 * and reader share the prefixes and the escaping, so a change to one side needs the other.
 * openRecording does the same for a file and hands back its open descriptor. The copy names at the
 * end are built and recognized by two functions that must agree.
 */
#include "Recording.h"
#include "cli/Options.h"
#include "files/Files.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace tottle {

namespace {

constexpr const char* SeedPrefix = "# seed ";
// The settings come as `setting` lines, from the first instant on.
constexpr const char* SettingsLine = "# settings recorded";
constexpr const char* HighScoresPrefix = "# highscores ";
constexpr const char* MergedPrefix = "# merged ";
constexpr const char* MazePrefix = "# maze ";
constexpr const char* TextPrefix = "# text ";
constexpr const char* FileLinePrefix = "#| ";

bool startsWith(std::string_view s, std::string_view p) {
    // substr stops at the end of s, so a text shorter than the prefix just compares unequal.
    return s.substr(0, p.size()) == p;
}

// Takes a character's length from its first byte and wants that many bytes, the later ones of the
// form 10xxxxxx. C3 A9 passes: C3 gives 2, and A9 & C0 is 80. C0 and C1 are refused, as they could
// only spell an ASCII character in two bytes.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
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

// Digits only: a sign, a blank or an empty text gives nothing, and so does a value above hi.
// Leading zeros are accepted within the 19 characters.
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
    // Escaping keeps a line end inside l from splitting the entry, which would upset the count
    // written before it.
    for (const std::string& l : f.lines) out += FileLinePrefix + escapeFileLine(l) + "\n";
}

} // namespace

std::string escapeFileLine(std::string_view line) {
    // A line that is not UTF-8 keeps its bytes as they are, each written out.
    return escapePercent(line, !validUtf8(line));
}

std::optional<std::string> unescapeFileLine(std::string_view text) {
    return unescapeEditedText(text);
}

RecordingWriter::RecordingWriter(std::uint64_t seed) {
    text_ = std::string(RecordingFirstLine) + "\n" + SeedPrefix + std::to_string(seed) + "\n" +
            SettingsLine + "\n";
}

// Takes no time and writes no wait, so the table stands at whatever moment the recording has
// reached.
void RecordingWriter::highScores(const std::vector<std::string>& lines) {
    text_ += HighScoresPrefix + std::to_string(lines.size()) + "\n";
    appendFile(text_, RecordedFile{lines, std::nullopt});
}

void RecordingWriter::mergedTable(Millis t, int entry, const std::vector<std::string>& lines) {
    waitUntil(t);
    text_ += MergedPrefix + std::to_string(entry) + " " + std::to_string(lines.size()) + "\n";
    appendFile(text_, RecordedFile{lines, std::nullopt});
}

// Turns game times into gaps. With at_ at 1000, a t of 1250 writes "wait 250" and moves at_ to
// 1250. An equal or earlier t writes nothing, so its entry falls at the moment already reached.
void RecordingWriter::waitUntil(Millis t) {
    if (t <= at_) return;
    text_ += "wait " + std::to_string(t - at_) + "\n";
    at_ = t;
}

void RecordingWriter::maze(Millis t, int level, const RecordedFile& file) {
    block(t, MazePrefix, level, file);
}

void RecordingWriter::editorText(Millis t, int level, const RecordedFile& file) {
    block(t, TextPrefix, level, file);
}

// The head says what follows: "# maze 3 2" is level 3 with two "#| " lines after it, while "# maze
// 3 error ..." is complete in itself.
void RecordingWriter::block(Millis t, const char* prefix, int level, const RecordedFile& file) {
    waitUntil(t);
    text_ += prefix + std::to_string(level) + " ";
    if (file.error) {
        // One line: the reason, its controls escaped as in a file's line.
        text_ += "error " + escapeFileLine(*file.error) + "\n";
        return;
    }
    text_ += std::to_string(file.lines.size()) + "\n";
    appendFile(text_, file);
}

// The line goes in as given, so it must be a single line without its end.
void RecordingWriter::input(Millis t, const std::string& line) {
    waitUntil(t);
    text_ += line + "\n";
}

// Keeps all files one after another in texts_, with an entry for where each begins and how long it
// is. file() cuts the text up again by the same line ends, so the two must change together.
void RecordedMazes::add(int level, const RecordedFile& file, bool editor) {
    Entry e{};
    // Taken before anything is appended; the size below is the growth since then.
    e.at = texts_.size();
    e.level = static_cast<unsigned>(level);
    e.error = file.error.has_value();
    e.editor = editor;
    if (file.error) {
        texts_.insert(texts_.end(), file.error->begin(), file.error->end());
    } else {
        // A maze file's line holds no line end; an editor's text's may hold a
        // lone CR or LF, and ends at CR LF.
        for (const std::string& l : file.lines) {
            texts_.insert(texts_.end(), l.begin(), l.end());
            if (editor) texts_.push_back('\r');
            texts_.push_back('\n');
        }
    }
    e.size = texts_.size() - e.at;
    entries_.push_back(e);
}

RecordedFile RecordedMazes::file(std::size_t i) const {
    const Entry& e = entries_[i];
    const auto from = texts_.begin() + static_cast<std::ptrdiff_t>(e.at);
    const std::string text(from, from + static_cast<std::ptrdiff_t>(e.size));
    RecordedFile f;
    if (e.error) {
        f.error = text;
        return f;
    }
    // Must be the end that add wrote. For an editor's text, a line "a" with a lone CR after it is
    // stored as a, CR, CR, LF; the search finds the last two, and the lone CR stays in the line.
    const std::string_view ending = e.editor ? "\r\n" : "\n";
    for (std::size_t at = 0; at < text.size();) {
        // Found each time, because add ends every line, the last one too. "ab" and an empty line
        // are stored as "ab\n\n": the ends are at 2 and 3, and at reaches 4, the size.
        const std::size_t end = text.find(ending, at);
        f.lines.emplace_back(text.substr(at, end - at));
        at = end + ending.size();
    }
    return f;
}

// Empty means the command may stand in a recording; otherwise the text is the reason it may not.
// There is no default, so a compiler can warn when a new kind has no case here.
std::string notInARecording(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait:
    case K::Key:
    case K::Text:
    case K::Click:
    case K::Select:
    case K::Activate:
    case K::Deactivate:
    case K::Resize:
    case K::Paint:
    case K::Erase:
    case K::Setting:
    case K::Focus:
    case K::Edit:
    case K::Caret:
    case K::Menu: return {};
    case K::Dump:
        return "dump: a recording holds a dump only as the comment \"# dump\" (a headless replay "
               "prints the state at its end)";
    case K::Shot:
    case K::ShotMaze:
        return excerpt(scriptLineOf(c)) +
               ": a replay writes no file; a recording holds a shot only as the comment "
               "\"# shot FILE\"";
    }
    return "not a line of a recording";
}

// Gives up at the first fault, with its line and reason; ok turns true only once the whole input
// has been read. What was gathered before a fault stays in the result, so look at ok first.
RecordingRead readRecording(ScriptReader& in) {
    RecordingRead r;
    std::string l;
    bool cr = false; // l lost the CR of its CR LF end
    auto failAt = [&](int line, std::string why) {
        r.line = line;
        r.error = std::move(why);
        return r;
    };
    auto fail = [&](std::string why) { return failAt(in.lineNumber(), std::move(why)); };
    // The next line, without a CR of its CR LF end; false with the reason at the end.
    auto next = [&](std::string& why) {
        switch (in.next(l)) {
        case ScriptReader::Result::Line:
            cr = !l.empty() && l.back() == '\r';
            if (cr) l.pop_back();
            return true;
        // An empty why marks the plain end, a filled one a failure to read. Each caller tells the
        // two apart by it after a false.
        case ScriptReader::Result::End: why.clear(); return false;
        case ScriptReader::Result::TooLong:
        case ScriptReader::Result::Failed: why = in.failure(); return false;
        }
        return false;
    };
    std::string why;
    // If the line was read but differs, why is still empty and the second message applies.
    if (!next(why) || l != RecordingFirstLine) {
        if (!why.empty()) return fail(why);
        return failAt(1, std::string("not a recording: the first line is not \"") +
                             RecordingFirstLine + "\"");
    }
    if (!next(why) || !startsWith(l, SeedPrefix)) {
        if (!why.empty()) return fail(why);
        // The number is given outright, since input that ends after its first line has no second
        // line to count.
        return failAt(2, "the second line is not \"# seed N\"");
    }
    const std::string seedText = l.substr(std::string_view(SeedPrefix).size());
    const std::optional<std::uint64_t> seed = parseSeed(seedText);
    if (!seed) return fail("bad seed: " + excerpt(seedText));
    r.recording.seed = *seed;

    // A block's count of "#|" lines, then the lines; the fault, or empty.
    // An editor's text is cut at its CR LF ends only; the game's files at any.
    auto block = [&](long long count, std::vector<std::string>& into, bool cutAtCrLf = false) {
        // k is the number of lines already taken: if a block of 3 ends after its first line, the
        // message says "after 1 of its 3 lines".
        for (long long k = 0; k < count; ++k) {
            if (!next(why) || !startsWith(l, "#|")) {
                if (!why.empty()) return why;
                return "the block ends after " + std::to_string(k) + " of its " +
                       std::to_string(count) + " lines";
            }
            // A bare "#|" is an empty line. One space belongs to the prefix and any further ones
            // to the line, so "#|  x" gives " x".
            std::string_view text = std::string_view(l).substr(2);
            if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
            std::optional<std::string> line = unescapeFileLine(text);
            if (!line) return "bad line " + excerpt(l);
            // The game reads a file's lines up to their ends: none holds one.
            if (cutAtCrLf ? line->find("\r\n") != std::string::npos
                          : line->find_first_of("\r\n") != std::string::npos)
                return "bad line " + excerpt(l) + ": a line end inside it";
            into.push_back(std::move(*line));
        }
        return std::string();
    };
    while (next(why)) {
        if (startsWith(l, HighScoresPrefix)) {
            // Remembered because block reads on: a fault inside the block is reported at its head.
            const int at = in.lineNumber();
            const auto n = decimal(
                std::string_view(l).substr(std::string_view(HighScoresPrefix).size()), 1000);
            if (!n) return fail("bad high-score block: " + excerpt(l));
            std::vector<std::string> table;
            const std::string fault = block(*n, table);
            if (!fault.empty()) return failAt(at, "high-score block: " + fault);
            // A later high-score block replaces an earlier one, whereas merged tables are
            // collected one after another.
            r.recording.highScores = std::move(table);
        } else if (startsWith(l, MergedPrefix)) {
            // # merged ENTRY N: the table the ENTRY-th name's save wrote.
            const int at = in.lineNumber();
            const std::string_view rest =
                std::string_view(l).substr(std::string_view(MergedPrefix).size());
            const std::size_t space = rest.find(' ');
            // rest looks into l, which block overwrites, so both numbers are read before it is
            // called. In "# merged 2 10" the space is at 1, giving entry 2 and 10 lines. Without a
            // space the entry may still read, but n stays empty and the line is refused.
            const auto entry = decimal(rest.substr(0, space), 1000000);
            const auto n = space == std::string_view::npos ? std::nullopt
                                                           : decimal(rest.substr(space + 1), 1000);
            if (!entry || *entry < 1 || !n) return fail("bad merged block: " + excerpt(l));
            std::vector<std::string> table;
            const std::string fault = block(*n, table);
            if (!fault.empty()) return failAt(at, "merged block: " + fault);
            r.recording.mergedTables.emplace_back(static_cast<int>(*entry), std::move(table));
        } else if (startsWith(l, MazePrefix) || startsWith(l, TextPrefix)) {
            const int at = in.lineNumber();
            const bool editor = startsWith(l, TextPrefix);
            // One length serves both heads: "# maze " and "# text " have seven characters each,
            // and must stay equally long.
            std::string_view rest = std::string_view(l).substr(std::string_view(MazePrefix).size());
            const std::size_t space = rest.find(' ');
            const auto level = decimal(rest.substr(0, space), 50);
            // The missing space has to be caught here: npos + 1 is 0, and the substr below would
            // then take the level for the count.
            if (!level || *level < 1 || space == std::string_view::npos)
                return fail("bad maze block: " + excerpt(l));
            RecordedFile file;
            rest = rest.substr(space + 1);
            // "# maze 3 error no file" leaves "error no file" here, and the reason starts after
            // the six characters of "error ".
            if (startsWith(rest, "error ")) {
                std::optional<std::string> reason = unescapeFileLine(rest.substr(6));
                if (!reason) return fail("bad maze block: " + excerpt(l));
                file.error = std::move(*reason);
            } else {
                const auto n = decimal(rest, 1000000);
                if (!n) return fail("bad maze block: " + excerpt(l));
                const std::string fault = block(*n, file.lines, editor);
                if (!fault.empty()) return failAt(at, "maze block: " + fault);
            }
            r.recording.mazes.add(static_cast<int>(*level), file, editor);
        } else {
            // Elsewhere in the file the same text is a plain comment and sets nothing.
            if (in.lineNumber() == 3 && l == SettingsLine) r.recording.editorTexts = true;
            // A line of the script (or a comment), as the driver will read it:
            // with its CR, which the driver takes off once, as here.
            if (cr) l += '\r';
            std::optional<ScriptCommand> c;
            try {
                c = parseScriptLine(l);
            } catch (const std::invalid_argument& e) {
                return fail(e.what());
            }
            // A line without a command, such as a comment, gives an empty c and passes.
            if (c) {
                const std::string refused = notInARecording(*c);
                if (!refused.empty()) return fail(refused);
            }
        }
    }
    // The loop ends both at the end of the input and on a failed read; only why tells which.
    if (!why.empty()) return fail(why);
    r.ok = true;
    return r;
}

RecordingRead parseRecording(std::string_view bytes) {
    // Feeds the reader from memory. at lives in the lambda and moves on with each call; once all
    // bytes are handed out, n is 0, which the reader takes as the end.
    ScriptReader in([bytes, at = std::size_t(0)](char* into, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return static_cast<long>(n);
    });
    return readRecording(in);
}

// On success the caller owns the open descriptor, set back to the start, and must close it. On a
// refusal it is closed here, and either fileError or read tells why.
RecordingFile openRecording(const std::string& path) {
    RecordingFile f;
    FileRead refused;
    const int fd = openRegularFile(path, RecordingLimit, refused);
    if (fd < 0) {
        f.fileError = refused.error;
        return f;
    }
    // A byte beyond the limit tells of a file that grew since it was looked at.
    ScriptReader in = ScriptReader::fromDescriptor(fd, RecordingLimit + 1);
    f.read = readRecording(in);
    // Tested whether or not the read succeeded: a file cut off at the limit may show a fault in
    // its last line that is not the real reason.
    if (in.bytesRead() > RecordingLimit)
        f.fileError = path + ": larger than " + sizeText(RecordingLimit);
    else if (f.read.ok && ::lseek(fd, 0, SEEK_SET) != 0)
        f.fileError = path + ": cannot read: " + std::strerror(errno);
    if (!f.fileError.empty() || !f.read.ok) {
        ::close(fd);
        return f;
    }
    // Handing on the descriptor rather than the path lets the caller read the very file that was
    // checked, even if the name has since gone to another.
    f.fd = fd;
    f.size = in.bytesRead();
    return f;
}

// Level 3 with 1200 points, ended 2027-05-06 07:08:09, gives "2027-05-06-070809-L3-1200.tts"; with
// nth 2 it ends in "-1200-2.tts". tm counts years from 1900 and months from 0, hence the two
// additions.
std::string replayCopyName(const std::tm& when, int level, long long points, int nth) {
    // Room for any field values: six ints of at most 11 characters, three dashes and the closing
    // zero make 70.
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string(stamp) + "-L" + std::to_string(level) + "-" + std::to_string(points) +
           (nth > 1 ? "-" + std::to_string(nth) : std::string()) + ".tts";
}

bool isReplayCopyName(const std::string& n) {
    // YYYY-MM-DD-HHMMSS-L<digits>-<digits>.tts, or ...-<digits>-<digits>-<digits>.tts
    auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > n.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (n[i] < '0' || n[i] > '9') return false;
        return true;
    };
    // The length is tested first, since the fixed positions and the n.size() - 23 below rely on
    // it.
    if (n.size() < 25 || !digits(0, 4) || n[4] != '-' || !digits(5, 2) || n[7] != '-' ||
        !digits(8, 2) || n[10] != '-' || !digits(11, 6) || n.compare(17, 2, "-L") != 0 ||
        n.compare(n.size() - 4, 4, ".tts") != 0)
        return false;
    // 19 characters stand before this part and 4 after it. For "3-1200-2" the first dash is at 1
    // and the second at 6, with digits on both sides and no third dash, so the name passes. "3--2"
    // fails, as nothing stands between its dashes.
    const std::string rest = n.substr(19, n.size() - 23); // <level>-<points>[-<n>]
    if (rest.find_first_not_of("0123456789-") != std::string::npos) return false;
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    const std::size_t second = rest.find('-', dash + 1);
    if (second == std::string::npos) return true;
    return second > dash + 1 && second + 1 < rest.size() &&
           rest.find('-', second + 1) == std::string::npos;
}

// Only names the copies to remove; deleting them is left to the caller. Files whose names are not
// a copy's are dropped first, so they neither count towards keep nor get named.
std::vector<std::string> replaysBeyondNewest(std::vector<KeptCopy> files,
                                             const std::string& justKept, std::size_t keep) {
    // The copy just kept comes first; the others newest first.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const KeptCopy& f) { return !isReplayCopyName(f.name); }),
                files.end());
    // The new copy leads even when its time is older than the others', as after the clock was set
    // back. Equal times fall back to the name, which makes the order definite.
    std::sort(files.begin(), files.end(), [&](const KeptCopy& a, const KeptCopy& b) {
        const bool aMine = a.name == justKept, bMine = b.name == justKept;
        if (aMine != bMine) return aMine;
        if (a.keptAt != b.keptAt) return a.keptAt > b.keptAt;
        return a.name > b.name;
    });
    std::vector<std::string> beyond;
    // With keep 2 and the order new, a, b, c, the result is b and c. With keep 0 the loop reaches
    // the new copy too, and the name test spares it.
    for (std::size_t i = keep; i < files.size(); ++i)
        if (files[i].name != justKept) beyond.push_back(files[i].name);
    return beyond;
}

} // namespace tottle
