#include "ScriptLine.h"
#include "toolkit/KeyNames.h"
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tottle {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    w.reserve(4); // most lines have two words: one allocation
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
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
    if (s.size() > maxDigits)
        throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
    std::int64_t v = 0;
    bool tooLarge = false;
    for (char c : s) {
        if (c < '0' || c > '9')
            throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
        const int d = c - '0';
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
    if (!isKeyName(name)) throw std::invalid_argument("unknown key: " + excerpt(name));
    return {mods, name};
}

} // namespace

std::string scriptLineOf(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: return "wait " + std::to_string(c.number);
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
    }
    return {};
}

bool isKeyName(const std::string& n) {
    return virtualKeyByName(n) != 0;
}

std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return std::nullopt;
    ScriptCommand c;
    const std::string& cmd = w[0];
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
        for (std::size_t i = 1; i < w.size(); ++i)
            c.cells.push_back(static_cast<int>(number(w[i], 0, HighestPaintCell, "cell")));
    } else if (cmd == "dump") {
        expect(1);
        c.kind = ScriptCommand::Kind::Dump;
    } else if (cmd == "shot") {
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
