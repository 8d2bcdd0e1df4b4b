/*
 * Translates between a line of a script and a ScriptCommand, in both directions. parseScriptLine
 * splits the line into words, picks a branch by the first one, checks the argument count and the
 * ranges, and fills in the command; scriptLineOf writes a command back as a line. A malformed line
 * throws std::invalid_argument, which ScriptDriver::run turns into its bad-line message and exit
 * status 2. Arguments in which spaces count are cut from the line itself, since the word list has
 * lost them. The text of an edit is also percent-escaped on the way out and unescaped on the way
 * in.
 */
#include "ScriptLine.h"
#include "toolkit/KeyNames.h"
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tottle {

namespace {

// A run of spaces and tabs separates two words just as one does, so a blank line gives an empty
// list. A carriage return is not a separator here.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    w.reserve(4); // most lines have two words: one allocation
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // Blanks at the end of the line leave j equal to i; without this test they would add an
        // empty word, and parseScriptLine reads the first character of the first word.
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// A decimal from lo to hi in at most maxDigits digits, nothing else. The
// counts of a script have always had at most 12 digits; a wait takes any
// number of them, for the whole range up to 2^63 - 1.
std::int64_t number(const std::string& s, std::int64_t lo, std::int64_t hi, const char* what,
                    std::size_t maxDigits = 12) {
    if (s.empty()) throw std::invalid_argument(std::string("bad ") + what);
    // Leading zeros count as digits: with the limit of 12, a 1 written with twelve zeros before it
    // is refused.
    if (s.size() > maxDigits)
        throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
    std::int64_t v = 0;
    // The loop goes on after an overflow, so a stray character further on is still reported as a
    // bad number and not as one out of range.
    bool tooLarge = false;
    for (char c : s) {
        if (c < '0' || c > '9')
            throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
        const int d = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With v at
        // 922337203685477580, a next digit 7 gives exactly 2^63 - 1 and passes, while an 8 lowers
        // the quotient to 922337203685477579 and sets the flag.
        if (v > (std::numeric_limits<std::int64_t>::max() - d) / 10) tooLarge = true;
        if (!tooLarge) v = v * 10 + d;
    }
    if (tooLarge || v < lo || v > hi)
        throw std::invalid_argument(std::string(what) + " out of range (" + std::to_string(lo) +
                                    " to " + std::to_string(hi) + "): " + excerpt(s));
    return v;
}

// "Ctrl+Shift+Z": the modifiers, each once and in any order, then the key.
std::pair<int, std::string> keyWithModifiers(const std::string& word) {
    int mods = 0;
    std::size_t at = 0;
    // Each part that ends in a plus sign must be a modifier, and what follows the last plus is the
    // key. "Ctrl+Shift+Z" cuts at 4 and 10 and leaves "Z"; a lone "+" is an empty modifier and is
    // refused.
    for (std::size_t plus; (plus = word.find('+', at)) != std::string::npos; at = plus + 1) {
        const std::string m = word.substr(at, plus - at);
        const int bit = m == "Ctrl"    ? KeyModifier::Ctrl
                        : m == "Shift" ? KeyModifier::Shift
                        : m == "Alt"   ? KeyModifier::Alt
                                       : 0;
        if (bit == 0)
            throw std::invalid_argument("unknown modifier: " + excerpt(m) +
                                        " (Ctrl, Shift or Alt)");
        if (mods & bit) throw std::invalid_argument("a modifier twice: " + excerpt(word));
        mods |= bit;
    }
    const std::string name = word.substr(at);
    // An unknown name has to stop here: ScriptDriver::pressKey dereferences what its own lookup of
    // the name returns.
    if (!isKeyName(name)) throw std::invalid_argument("unknown key: " + excerpt(name));
    return {mods, name};
}

// What follows the n-th word of the line and the one space after it, exactly.
std::string restAfterWords(const std::string& line, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n; ++k) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    // i stands on the separator after the n-th word and only that one character is dropped, so any
    // further spaces belong to the result. With n = 3, "setting A B  x" gives " x".
    return i < line.size() ? line.substr(i + 1) : std::string();
}

} // namespace

// Works on bytes. Control characters, DEL, the percent sign and a space in last place become %XX,
// so a line feed turns into %0A and the result stays on one line; "a b " becomes "a b%20". Bytes
// from 0x80 up are escaped only when highBytes is set.
std::string escapePercent(std::string_view text, bool highBytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative without the cast: it
        // would pass for a control character and index hex below zero.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '%' || b < 0x20 || b == 0x7F || (b >= 0x80 && highBytes) ||
            (b == ' ' && i + 1 == text.size())) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string escapeEditedText(std::string_view text) {
    return escapePercent(text, false);
}

// Takes hexadecimal digits in either case, though escapePercent writes capitals. Gives nullopt
// when a % lacks its two digits, while an empty text is a valid result.
std::optional<std::string> unescapeEditedText(std::string_view text) {
    auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A digit past the end of the text counts as -1, so a text ending in "%4" is refused and
        // not read beyond its end.
        const int hi = i + 1 < text.size() ? digit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? digit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Together with the loop's own step this passes all three characters. A decoded % is not
        // looked at again: "%2541" gives "%41".
        i += 2;
    }
    return out;
}

std::string scriptLineOf(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: return "wait " + std::to_string(c.number);
    // For a key, number holds the modifier bits that keyWithModifiers gathered.
    case K::Key: return "key " + keyChord(static_cast<int>(c.number), c.text);
    case K::Text: return "text " + c.text;
    case K::Click: return "click " + c.text;
    case K::Select: return "select FormMaze.Listm " + std::to_string(c.number);
    case K::Activate: return "activate";
    case K::Deactivate: return "deactivate";
    case K::Resize: return "resize " + std::to_string(c.number) + " " + std::to_string(c.number2);
    case K::Dump: return "dump";
    case K::Shot: return "shot " + c.text;
    case K::ShotMaze: return "shot FormMaze " + c.text;
    case K::Paint:
    case K::Erase: {
        std::string line = c.kind == K::Paint ? "paint" : "erase";
        for (int cell : c.cells) line += " " + std::to_string(cell);
        return line;
    }
    case K::Setting: return "setting " + c.text + " " + c.key + " " + c.value;
    case K::Focus: return "focus " + c.text;
    case K::Menu: return "menu " + c.text;
    // The value is escaped because a raw line feed in it would split the command over two lines.
    case K::Edit:
        return "edit " + c.text + " " + std::to_string(c.number) + " " + std::to_string(c.number2) +
               " " + escapeEditedText(c.value);
    case K::Caret:
        return "caret " + c.text + " " + std::to_string(c.number) + " " + std::to_string(c.number2);
    }
    return {};
}

bool isKeyName(const std::string& n) {
    return virtualKeyByName(n) != 0;
}

// Gives nullopt for a blank line or a comment, which the driver skips. What depends on the
// windows, such as whether a widget exists, is left for the command's execution.
std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
    std::string line = raw;
    // From a file with CRLF line ends, "dump" would otherwise be an unknown command, and a `text`
    // line would type the carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    // Blanks may stand before the #, but a # after the first word is ordinary text.
    if (w.empty() || w[0][0] == '#') return std::nullopt;
    ScriptCommand c;
    const std::string& cmd = w[0];
    // n counts the command word too, so expect(3) on "resize 5" says that resize takes 2
    // arguments.
    auto expect = [&](std::size_t n) {
        if (w.size() != n)
            throw std::invalid_argument(cmd + " takes " + std::to_string(n - 1) + " argument" +
                                        (n == 2 ? "" : "s"));
    };
    if (cmd == "wait") {
        expect(2);
        c.kind = ScriptCommand::Kind::Wait;
        c.number = number(w[1], 0, LongestWait, "milliseconds", std::string::npos);
    } else if (cmd == "key") {
        expect(2);
        auto [mods, name] = keyWithModifiers(w[1]);
        c.kind = ScriptCommand::Kind::Key;
        c.number = mods;
        c.text = std::move(name);
    } else if (cmd == "text") {
        // The rest of the line after "text ", exactly.
        std::size_t at = line.find("text") + 4;
        c.kind = ScriptCommand::Kind::Text;
        // at is the index of the separator after the command: "text  hi" types " hi", and a bare
        // "text" types nothing.
        c.text = at < line.size() ? line.substr(at + 1) : std::string();
    } else if (cmd == "click") {
        expect(2);
        c.kind = ScriptCommand::Kind::Click;
        c.text = w[1];
    } else if (cmd == "select") {
        expect(3);
        if (w[1] != "FormMaze.Listm") throw std::invalid_argument("only FormMaze.Listm can select");
        c.kind = ScriptCommand::Kind::Select;
        c.number = number(w[2], 1, 50, "item");
    } else if (cmd == "deactivate") {
        expect(1);
        c.kind = ScriptCommand::Kind::Deactivate;
    } else if (cmd == "activate") {
        expect(1);
        c.kind = ScriptCommand::Kind::Activate;
    } else if (cmd == "resize") {
        expect(3);
        c.kind = ScriptCommand::Kind::Resize;
        c.number = number(w[1], 1, 16384, "width");
        c.number2 = number(w[2], 1, 16384, "height");
    } else if (cmd == "paint" || cmd == "erase") {
        if (w.size() < 2) throw std::invalid_argument(cmd + " takes one cell or more");
        c.kind = cmd == "paint" ? ScriptCommand::Kind::Paint : ScriptCommand::Kind::Erase;
        // One bad cell throws, so the whole stroke is refused before any of it is painted.
        for (std::size_t i = 1; i < w.size(); ++i)
            c.cells.push_back(static_cast<int>(number(w[i], 0, HighestPaintCell, "cell")));
    } else if (cmd == "setting") {
        // setting GROUP KEY VALUE: the value is the rest of the line (own keys
        // hold spaces).
        if (w.size() < 4) throw std::invalid_argument("setting takes a group, a key and a value");
        c.kind = ScriptCommand::Kind::Setting;
        c.text = w[1];
        c.key = w[2];
        // The word count above makes sure the value is not blank. Whether the group, key and value
        // fit is checked in ScriptDriver::setting.
        c.value = restAfterWords(line, 3);
    } else if (cmd == "menu") {
        expect(2);
        bool known = false;
        for (const char* e : MenuEntries) known = known || w[1] == e;
        if (!known)
            throw std::invalid_argument("no menu entry " + excerpt(w[1]) +
                                        " (settings, window or sound)");
        c.kind = ScriptCommand::Kind::Menu;
        c.text = w[1];
    } else if (cmd == "focus") {
        expect(2);
        c.kind = ScriptCommand::Kind::Focus;
        c.text = w[1];
    } else if (cmd == "edit") {
        // edit NAME FROM LENGTH TEXT: the text after the fourth space, exactly,
        // with % and the controls written as %XX; none for a deletion.
        if (w.size() < 4)
            throw std::invalid_argument("edit takes a box, a place, a length and a text");
        c.kind = ScriptCommand::Kind::Edit;
        c.text = w[1];
        // Only fixed limits are checked here; ScriptDriver::edit compares the place and the place
        // plus length with the text the box holds. "edit Box 3 2" has four words and an empty
        // text, so it deletes the characters from 3 up to 5.
        c.number = number(w[2], 0, LongestEditedText, "place");
        c.number2 = number(w[3], 0, LongestEditedText, "length");
        std::optional<std::string> text = unescapeEditedText(restAfterWords(line, 4));
        if (!text) throw std::invalid_argument("bad text: a % without two hexadecimal digits");
        c.value = std::move(*text);
    } else if (cmd == "caret") {
        expect(4);
        c.kind = ScriptCommand::Kind::Caret;
        c.text = w[1];
        c.number = number(w[2], 0, LongestEditedText, "anchor");
        // Unlike in an edit, the second number is a position and not a length, and it may be
        // smaller than the anchor.
        c.number2 = number(w[3], 0, LongestEditedText, "place");
    } else if (cmd == "dump") {
        expect(1);
        c.kind = ScriptCommand::Kind::Dump;
    } else if (cmd == "shot") {
        // FormMaze names the window only when a file follows it. "shot FormMaze" has two words and
        // takes the other branch, as a picture of the main window in a file of that name.
        if (w.size() == 3 && w[1] == "FormMaze") {
            c.kind = ScriptCommand::Kind::ShotMaze;
            c.text = w[2];
        } else {
            expect(2);
            c.kind = ScriptCommand::Kind::Shot;
            c.text = w[1];
        }
    } else {
        throw std::invalid_argument("unknown command: " + excerpt(cmd));
    }
    return c;
}

} // namespace tottle
