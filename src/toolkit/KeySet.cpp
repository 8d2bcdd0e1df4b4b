/*
 * Turns the keys of the chosen set into the keys the game acts on, and checks and reads a player's
 * own set. An array of keys is indexed by action throughout, in the order Up, Left, Down, Right,
 * Throw, so an index and a KeyAction are cast into each other. keyRefusal holds the rules for one
 * key, and takeOwnKeys applies them to each key of a text in turn.
 */
#include "KeySet.h"
#include "KeyNames.h"
#include "Keys.h"

namespace tottle {

namespace {
constexpr int WasdKeys[KeyActionCount] = {'W', 'A', 'S', 'D', VirtualKey::Space};

// The keys the game's own rules use: the menu's F keys, Settings, the window,
// pause and mute.
bool gameKey(int key) {
    using namespace VirtualKey;
    return (key >= F1 && key <= F6) || key == F11 || key == P || key == M;
}
} // namespace

int actionKey(KeyAction a) {
    switch (a) {
    case KeyAction::Up: return VirtualKey::Up;
    case KeyAction::Left: return VirtualKey::Left;
    case KeyAction::Down: return VirtualKey::Down;
    case KeyAction::Right: return VirtualKey::Right;
    case KeyAction::Throw: return VirtualKey::Space;
    }
    return 0;
}

const char* actionName(KeyAction a) {
    static constexpr const char* names[] = {"Up", "Left", "Down", "Right", "Throw"};
    return names[static_cast<int>(a)];
}

int keyForSet(const KeySet& set, int virtualKey) {
    if (set.kind == KeySetKind::Arrows) return virtualKey;
    const int* keys = set.kind == KeySetKind::Wasd ? WasdKeys : set.own.data();
    for (int i = 0; i < KeyActionCount; ++i)
        if (keys[i] == virtualKey) return actionKey(static_cast<KeyAction>(i));
    // A key outside the set passes unchanged: with Wasd, A becomes Left, while the arrow keys
    // still work.
    return virtualKey;
}

// An empty answer means that the key may be taken. Just the first chosen entries of keys are
// compared, since the rest are not picked yet. An action may have its own fixed key: Space is
// accepted for Throw but refused for Up.
std::string keyRefusal(int key, KeyAction action, const std::array<int, KeyActionCount>& keys,
                       int chosen) {
    const std::string name = keyName(key);
    if (name.empty()) return "Take a letter, a digit or F7 to F12";
    if (gameKey(key)) return name + " is a key of the game's own";
    if (key == VirtualKey::Escape) return "Escape keeps the keys as they were";
    if (key == VirtualKey::Tab) return "Tab moves between the controls";
    for (int i = 0; i < KeyActionCount; ++i) {
        const auto other = static_cast<KeyAction>(i);
        if (key == actionKey(other) && other != action)
            return name + " is always " + actionName(other);
    }
    for (int i = 0; i < chosen && i < KeyActionCount; ++i)
        if (keys[i] == key)
            return name + " is " + actionName(static_cast<KeyAction>(i)) + " already";
    return {};
}

std::string ownKeysText(const std::array<int, KeyActionCount>& keys) {
    std::string out;
    for (int k : keys) {
        if (!out.empty()) out += ' ';
        out += keyName(k);
    }
    return out;
}

bool takeOwnKeys(std::string_view text, std::array<int, KeyActionCount>& keys) {
    // The keys are gathered here first, so the caller's array keeps its old set whenever false is
    // returned.
    std::array<int, KeyActionCount> read{};
    int n = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        if (n == KeyActionCount) return false;
        // An unknown name gives 0, a code without a name, which keyRefusal turns down.
        const int key = virtualKeyByName(text.substr(at, end - at), true);
        if (!keyRefusal(key, static_cast<KeyAction>(n), read, n).empty()) return false;
        read[n++] = key;
        at = end;
    }
    if (n != KeyActionCount) return false;
    keys = read;
    return true;
}

} // namespace tottle
