/*
 * Turns a pressed key into the one the bindings know, and checks, writes and reads the player's
 * own five keys. Arrays of keys are indexed by KeyAction's order throughout, so a position in the
 * array is the action. Reading a saved set back puts each name through the same refusal rule,
 * against the names before it.
 */
#include "KeySet.h"
#include "Bindings.h"
#include "toolkit/KeyNames.h"

namespace tottle {

int actionKey(KeyAction a) {
    return keyOf(KeySetCommands[static_cast<int>(a)]);
}

const char* actionName(KeyAction a) {
    static constexpr const char* names[] = {"Up", "Left", "Down", "Right", "Throw"};
    return names[static_cast<int>(a)];
}

int keyForSet(const KeySet& set, int virtualKey) {
    if (set.kind == KeySetKind::Arrows) return virtualKey;
    const int* keys = set.kind == KeySetKind::Wasd ? WasdKeys : set.own.data();
    // With own keys W A S D Space, 'A' sits at index 1, which is Left, so the press becomes Left's
    // own key.
    for (int i = 0; i < KeyActionCount; ++i)
        if (keys[i] == virtualKey) return actionKey(static_cast<KeyAction>(i));
    return virtualKey;
}

std::string keyRefusal(int key, KeyAction action, const std::array<int, KeyActionCount>& keys,
                       int chosen) {
    const std::string name = keyName(key);
    if (name.empty()) return "Take a letter, a digit or F7 to F12";
    if (const Binding* b = bindingOfKey(key)) {
        if (b->command == Command::None) return b->refusal;
        const int place = keySetPlace(b->command);
        if (place < 0) return name + " is a key of the game's own";
        const auto its = static_cast<KeyAction>(place);
        // An arrow or SPACE for its own action passes here and still meets the duplicate check
        // below.
        if (its != action) return name + " is always " + actionName(its);
    }
    // Only the first `chosen` entries count; takeOwnKeys passes an array whose later entries are
    // still zero.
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
    std::array<int, KeyActionCount> read{};
    int n = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        // A sixth word is refused before it could be stored past the array's end.
        if (n == KeyActionCount) return false;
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
