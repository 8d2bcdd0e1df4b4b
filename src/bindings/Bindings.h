#pragma once
// Every key and gamepad button the game answers, and what each stands for:
// one table. The main window's keys, the key sets' places, the pads' presses,
// the keys a replay answers, the keys the Settings window refuses and every
// key the player is shown (the background's key hint, the Settings window's
// lines, the pause and sound labels, the menu's shortcuts) all come from it,
// so giving a command another key is one row. Plain C++ over the virtual key
// codes (toolkit/Keys.h).
#include "Command.h"
#include "KeySet.h"
#include "toolkit/Keys.h"
#include <span>
#include <string>
#include <vector>

namespace tottle {

// A gamepad's buttons and left stick as the game knows them: SDL gives every
// pad it knows one layout (input/GamepadMapper.h turns its numbers into these).
enum class PadAction {
    Up, // the D-pad or the left stick
    Right,
    Down,
    Left,
    South, // A on most pads
    East,  // B
    Start,
    Back, // Back (Select)
};

// A button as the player is told it: "up" (on the D-pad or the left stick), "A", "Start".
constexpr const char* padButtonName(PadAction a) {
    constexpr const char* names[] = {"up", "right", "down", "left", "A", "B", "Start", "Back"};
    return names[static_cast<int>(a)];
}

// When a pad's press counts: Start stands for one command while no game is
// under way and for another while one is (paused or not).
enum class PadWhen { Always, NoGame, UnderWay };

// What a key does while a replay plays in the window, where no key reaches the game.
enum class ReplayKey { None, Pause, Faster, Slower, End };

// One row: a key, the command it stands for in the main window, the pad's
// button that presses the same key, and what the player is told.
struct Binding {
    // None: a key the windows keep for themselves; to the main window's
    // handler it is any key, which only flips the animation frame.
    Command command = Command::None;
    int key = 0;
    const char* what = ""; // what it does, as the player is told: "walk", "pause"
    bool hint = false;     // shown in the key hints (the background's, the Settings window's)
    bool onPad = false;
    PadAction button = PadAction::Up;
    PadWhen when = PadWhen::Always;
    ReplayKey replay = ReplayKey::None;
    // A kept key's reason not to be a key of a key set ("Tab moves between
    // the controls"); the game's own keys have theirs from the key sets.
    const char* refusal = nullptr;

    constexpr Binding hinted() const {
        Binding b = *this;
        b.hint = true;
        return b;
    }
    constexpr Binding pad(PadAction a, PadWhen w = PadWhen::Always) const {
        Binding b = *this;
        b.onPad = true;
        b.button = a;
        b.when = w;
        return b;
    }
    constexpr Binding inReplay(ReplayKey r) const {
        Binding b = *this;
        b.replay = r;
        return b;
    }
};

constexpr Binding bind(Command c, int key, const char* what) {
    return Binding{.command = c, .key = key, .what = what};
}
constexpr Binding keep(int key, const char* what, const char* refusal) {
    return Binding{.key = key, .what = what, .refusal = refusal};
}

// The table. A key stands once; a command may have several keys, the first
// its own (the one a key set's key becomes, a pad presses and the player is
// shown first). Rows with the same `what` are shown together, in the table's
// order.
inline constexpr Binding Bindings[] = {
    bind(Command::WalkUp, VirtualKey::Up, "walk").hinted().pad(PadAction::Up),
    bind(Command::WalkLeft, VirtualKey::Left, "walk")
        .hinted()
        .pad(PadAction::Left)
        .inReplay(ReplayKey::Slower),
    bind(Command::WalkDown, VirtualKey::Down, "walk").hinted().pad(PadAction::Down),
    bind(Command::WalkRight, VirtualKey::Right, "walk")
        .hinted()
        .pad(PadAction::Right)
        .inReplay(ReplayKey::Faster),
    bind(Command::Throw, VirtualKey::Space, "throw").hinted().pad(PadAction::South),
    bind(Command::Start, VirtualKey::F1, "start a game").pad(PadAction::Start, PadWhen::NoGame),
    bind(Command::HighScores, VirtualKey::F2, "show the high scores").pad(PadAction::Back),
    bind(Command::EditMazes, VirtualKey::F3, "edit the mazes"),
    bind(Command::Credits, VirtualKey::F4, "show the credits"),
    bind(Command::Quit, VirtualKey::F5, "quit").inReplay(ReplayKey::End),
    bind(Command::Settings, VirtualKey::F6, "open the settings"),
    bind(Command::FullScreen, VirtualKey::F11, "full screen or a window"),
    bind(Command::Pause, VirtualKey::P, "pause")
        .hinted()
        .pad(PadAction::Start, PadWhen::UnderWay)
        .inReplay(ReplayKey::Pause),
    bind(Command::Mute, VirtualKey::M, "sound off or on"),
    keep(VirtualKey::Escape, "close a panel or a window", "Escape keeps the keys as they were")
        .pad(PadAction::East)
        .inReplay(ReplayKey::End),
    keep(VirtualKey::Tab, "move between the controls", "Tab moves between the controls"),
};

// The commands a key set gives keys to, in KeyAction's order.
inline constexpr Command KeySetCommands[KeyActionCount] = {
    Command::WalkUp, Command::WalkLeft, Command::WalkDown, Command::WalkRight, Command::Throw};

// The row of a key; null for a key the game does not bind.
constexpr const Binding* bindingOfKey(int key) {
    for (const Binding& b : Bindings)
        if (b.key == key) return &b;
    return nullptr;
}

// What a key stands for in the main window; None for any other key.
constexpr Command commandOfKey(int key) {
    const Binding* b = bindingOfKey(key);
    return b ? b->command : Command::None;
}

// A command's own key: its first row's; 0 for a command without a key.
constexpr int keyOf(Command c) {
    for (const Binding& b : Bindings)
        if (b.command == c && c != Command::None) return b.key;
    return 0;
}

// The place a command has in a key set, or -1 for a command no key set changes.
constexpr int keySetPlace(Command c) {
    for (int i = 0; i < KeyActionCount; ++i)
        if (KeySetCommands[i] == c) return i;
    return -1;
}

// The keys of the WASD set, in KeyAction's order: W A S D, and SPACE throws.
inline constexpr int WasdKeys[KeyActionCount] = {'W', 'A', 'S', 'D', keyOf(Command::Throw)};

// A key the game binds to nothing, the highest free F key: what a recording
// writes for a key without a name, which the main window takes for nothing.
constexpr int keyWithoutCommand() {
    for (int k = VirtualKey::F12; k >= VirtualKey::F1; --k)
        if (!bindingOfKey(k)) return k;
    return 0;
}
static_assert(keyWithoutCommand() != 0, "an F key must stay free");

// What a key does in a replay.
constexpr ReplayKey replayKeyOf(int key) {
    const Binding* b = bindingOfKey(key);
    return b ? b->replay : ReplayKey::None;
}

// The key a pad's press is, by the script language's name ("Up", "Space",
// "F1"), as the game stands (a game under way, paused or not); "" for a
// press that stands for nothing then.
const char* padKeyName(PadAction a, bool underWay);

// A key as the player is shown it: "SPACE", "P", "F11", "Up".
std::string keyCaption(int key);
// A command's own key, so shown.
std::string keyCaption(Command c);

// One line of what the player is told: what the keys do ("walk"), the keys
// under the player's key set ("W A S D or the arrows") and the pad's buttons
// ("the D-pad or the left stick"; empty when no button does it).
struct KeyHint {
    std::string what;
    std::string keys;
    std::string pad;
};

// The line of the rows that do what c's row does ("walk" for WalkUp).
KeyHint keyHint(Command c, const KeySet& set = {});
// The lines of the key hints (walk, throw, pause), in the table's order.
std::vector<KeyHint> keyHints(const KeySet& set);
// A line for every key and button, in the table's order: what a How to play
// window lists.
std::vector<KeyHint> allKeyHints(const KeySet& set);

// The keys no key set may take, as a sentence's list: "F1 to F6, F11, P, M,
// Escape or Tab".
std::string reservedKeysText();

} // namespace tottle
