// The script driver's lines (--script FILE): the input is cut into lines by
// the driver's own reader, handed out in pieces of every size and with a line
// limit small enough to reach, and each line is parsed on its own. The reader
// gives the lines an LF cuts, up to the first one over the limit, and reads no
// further. A bad line throws std::invalid_argument with a reason of bounded
// length; a good one gives a command within its ranges that, written out
// again as the recorder writes it, parses to the same command.
#include "FuzzCheck.h"
#include "replay/Recording.h"
#include "script/ScriptLine.h"
#include "script/ScriptReader.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace tottle;
using Kind = ScriptCommand::Kind;

namespace {

bool isKeyName(const std::string& n) {
    for (const char* named :
         {"Left", "Right", "Up", "Down", "Space", "Enter", "Escape", "Tab", "Backspace"})
        if (n == named) return true;
    if (n.size() == 1) return (n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9');
    if (n.size() < 2 || n.size() > 13 || n[0] != 'F') return false;
    int v = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9') return false;
        v = std::min(v * 10 + (n[i] - '0'), 100);
    }
    return v >= 1 && v <= 12;
}

bool isWord(const std::string& w) {
    return !w.empty() && w.find_first_of(" \t") == std::string::npos;
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.number == b.number && a.number2 == b.number2 && a.text == b.text &&
           a.key == b.key && a.value == b.value && a.cells == b.cells;
}

void checkCommand(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Wait: FUZZ_CHECK(c.number >= 0 && c.number <= LongestWait); break;
    case Kind::Key:
        FUZZ_CHECK(isKeyName(c.text));
        FUZZ_CHECK(c.number >= 0 && c.number <= 7); // Ctrl, Shift and Alt
        break;
    case Kind::Paint:
    case Kind::Erase:
        FUZZ_CHECK(!c.cells.empty());
        for (int cell : c.cells) FUZZ_CHECK(cell >= 0 && cell <= HighestPaintCell);
        break;
    case Kind::Text: FUZZ_CHECK(c.text.find('\n') == std::string::npos); break;
    case Kind::Click:
    case Kind::Shot:
    case Kind::ShotMaze: FUZZ_CHECK(isWord(c.text)); break;
    case Kind::Select: FUZZ_CHECK(c.number >= 1 && c.number <= 50); break;
    case Kind::Resize:
        FUZZ_CHECK(c.number >= 1 && c.number <= 16384);
        FUZZ_CHECK(c.number2 >= 1 && c.number2 <= 16384);
        break;
    case Kind::Setting:
        FUZZ_CHECK(isWord(c.text) && isWord(c.key));
        FUZZ_CHECK(c.value.find('\n') == std::string::npos);
        break;
    case Kind::Edit:
    case Kind::Caret:
        FUZZ_CHECK(isWord(c.text));
        FUZZ_CHECK(c.number >= 0 && c.number <= LongestEditedText);
        FUZZ_CHECK(c.number2 >= 0 && c.number2 <= LongestEditedText);
        break;
    case Kind::Focus: FUZZ_CHECK(isWord(c.text)); break;
    case Kind::Menu:
        FUZZ_CHECK(c.text == "settings" || c.text == "window" || c.text == "sound");
        break;
    case Kind::Activate:
    case Kind::Deactivate:
    case Kind::Dump: break;
    }
}

std::optional<ScriptCommand> parse(const std::string& line) {
    try {
        return parseScriptLine(line);
    } catch (const std::invalid_argument&) {
        fuzz::checkFailed("a written command is refused", __FILE__, __LINE__);
    }
}

void checkLine(const std::string& line) {
    std::optional<ScriptCommand> c;
    try {
        c = parseScriptLine(line);
    } catch (const std::invalid_argument& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
        // A reason quotes at most 80 characters (each at most 4 bytes) of the line.
        FUZZ_CHECK(std::string_view(e.what()).size() <= 4 * QuotedCharacters + 120);
        return;
    }
    // One CR at the end is the end of a CR LF line; blanks are spaces and tabs.
    std::string_view body(line);
    if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
    const std::size_t first = body.find_first_not_of(" \t");
    if (!c) {
        FUZZ_CHECK(first == std::string_view::npos || body[first] == '#');
        return;
    }
    FUZZ_CHECK(first != std::string_view::npos && body[first] != '#');
    checkCommand(*c);
    if (c->kind == Kind::Text) {
        // The rest of the line after "text" and one blank, exactly.
        FUZZ_CHECK(body.substr(first, 4) == "text");
        FUZZ_CHECK(body.size() >= c->text.size() &&
                   body.substr(body.size() - c->text.size()) == c->text);
    }

    // Written out again, with a CR LF end and with a lone LF end, the same
    // command comes back (a line that ends in CR keeps it only before a CR LF).
    const std::string again = scriptLineOf(*c);
    FUZZ_CHECK(!again.empty());
    const std::optional<ScriptCommand> crlf = parse(again + "\r");
    FUZZ_CHECK(crlf && same(*crlf, *c));
    if (again.back() != '\r') {
        const std::optional<ScriptCommand> lf = parse(again);
        FUZZ_CHECK(lf && same(*lf, *c));
    }
}

// An excerpt shows at most 80 characters; a short plain one is the text itself.
void checkExcerpt(const std::string& text) {
    const std::string shown = excerpt(text);
    FUZZ_CHECK(shown.size() <= 4 * QuotedCharacters + 3);
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (plain && text.size() <= QuotedCharacters) FUZZ_CHECK(shown == text);
    if (plain && text.size() > QuotedCharacters)
        FUZZ_CHECK(shown == text.substr(0, QuotedCharacters) + "...");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes choose the size of the pieces the reader gets (1 to
    // 64 bytes) and its line limit: the game's own when the second has its bit
    // 0x40 set (as a letter or "~" has), else 0 to 47 bytes. The rest is the
    // script.
    if (size < 2) return 0;
    const std::size_t piece = data[0] % 64 + 1;
    const std::size_t limit = (data[1] & 0x40) ? MaxScriptLine : data[1] % 48;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    checkExcerpt(std::string(text));

    std::size_t given = 0;
    ScriptReader reader(
        [&](char* into, std::size_t room) -> long {
            const std::size_t n = std::min({room, piece, text.size() - given});
            text.copy(into, n, given);
            given += n;
            return static_cast<long>(n);
        },
        limit);
    // The lines as an LF cuts them, with no empty last line.
    std::size_t at = 0;
    int lineNo = 0;
    std::string line;
    for (;;) {
        const ScriptReader::Result r = reader.next(line);
        FUZZ_CHECK(r != ScriptReader::Result::Failed);
        if (r == ScriptReader::Result::End) {
            FUZZ_CHECK(at >= text.size());
            FUZZ_CHECK(reader.lineNumber() == lineNo);
            break;
        }
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view expected = text.substr(at, end - at);
        const bool fits =
            expected.size() <= limit || (expected.size() == limit + 1 && expected.back() == '\r');
        ++lineNo;
        FUZZ_CHECK(reader.lineNumber() == lineNo);
        if (r == ScriptReader::Result::TooLong) {
            FUZZ_CHECK(!fits);
            // Read no further than the limit needs, and one piece.
            FUZZ_CHECK(given <= at + limit + 2 + piece);
            break;
        }
        FUZZ_CHECK(fits && line == expected);
        checkLine(line);
        at = end + 1;
    }
    return 0;
}
