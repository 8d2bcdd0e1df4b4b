#pragma once
// The script language's lines, read without a window: what the driver, the
// recordings and the fuzzer parse. Plain C++.
#include "files/Quote.h" // how a message quotes a piece of the script
#include "toolkit/Clock.h"
#include "toolkit/KeyNames.h" // the keys and their modifiers, as a line names them
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tottle {

// One parsed script line.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Key,
        Text,
        Click,
        Select,
        Activate,
        Deactivate,
        Resize,
        Dump,
        Shot,
        ShotMaze,
        Paint,
        Erase,
        Setting,
        Focus,
        Edit,
        Caret,
        Menu
    };
    Kind kind = Kind::Dump;
    // wait MS, select I, resize W, the key's modifiers (KeyModifier), edit FROM, caret ANCHOR
    std::int64_t number = 0;
    std::int64_t number2 = 0; // resize H, edit LENGTH, caret POSITION
    std::string text;         // key name, text, widget name, file, setting GROUP, menu entry
    std::string key;          // setting KEY
    std::string value;        // setting VALUE; edit: the text put in, as it is (unescaped)
    std::vector<int> cells;   // paint and erase: the cells, 0 to 615
};

// The longest wait a script may ask for: 2^63 - 1 milliseconds.
constexpr std::int64_t LongestWait = std::numeric_limits<std::int64_t>::max();

// How far the headless clock goes, in milliseconds since start-up (about 11.6
// days): it works through every timer tick on its way, and beyond this that
// would take longer than anyone waits. A wait that would take it further is a
// bad line.
constexpr Millis HeadlessClockReach = 1'000'000'000;

// The largest window a headless run makes, in pixels, either way round, as the
// largest screens are (8K): a `resize` beyond it is made as large as that, and
// said so. In the real window the bound is the screen's.
constexpr int HeadlessWindowWidth = 7680, HeadlessWindowHeight = 4320;

// Parses one line; nullopt for a blank or comment line. Throws std::invalid_argument
// with the reason for a bad line.
std::optional<ScriptCommand> parseScriptLine(const std::string& line);

// The highest cell a paint or erase line names (the board's 616 cells from 0).
constexpr int HighestPaintCell = 615;

// The entries of the main window's menu that a `menu` line chooses: Settings...,
// the other way of showing the window, and the sound off or on.
inline constexpr const char* MenuEntries[] = {"settings", "window", "sound"};

// The longest text box a line edits or places the caret in, in UTF-16 units.
constexpr std::int64_t LongestEditedText = std::int64_t(1) << 30;

// A script command as its line, as parseScriptLine reads it back.
std::string scriptLineOf(const ScriptCommand& c);

// % and the controls (and a last space; with highBytes every byte from 0x80
// on) written as %XX.
std::string escapePercent(std::string_view text, bool highBytes);

// The text of an edit line: '%', the controls (a line end too) and a space
// at its end written as %XX, and back; nullopt for a % without two digits.
std::string escapeEditedText(std::string_view text);
std::optional<std::string> unescapeEditedText(std::string_view text);

// Whether NAME is a key a script may press: Left Right Up Down Space Enter
// Escape Tab Backspace, F1 to F12, A to Z, 0 to 9.
bool isKeyName(const std::string& name);

} // namespace tottle
