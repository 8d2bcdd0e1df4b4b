#pragma once
// The keys that walk and throw: the arrows and SPACE always, and, as the
// player chooses in the Settings window, W A S D or five keys of the
// player's own as well. Plain C++ over the virtual key codes (Keys.h); the
// commands they stand for and the game's own keys are the bindings'
// (Bindings.h).
#include <array>
#include <string>
#include <string_view>

namespace tottle {

enum class KeySetKind { Arrows, Wasd, Own };

// The five things a key set names, in the order the player chooses them and
// the settings file writes them.
enum class KeyAction { Up, Left, Down, Right, Throw };
inline constexpr int KeyActionCount = 5;

// The game's own key for an action (its command's own key): an arrow, or SPACE.
int actionKey(KeyAction a);
// "Up", "Left", "Down", "Right", "Throw".
const char* actionName(KeyAction a);

struct KeySet {
    KeySetKind kind = KeySetKind::Arrows;
    // The player's own keys, in KeyAction's order; used while kind is Own.
    std::array<int, KeyActionCount> own = {'W', 'A', 'S', 'D', ' '};
    bool operator==(const KeySet&) const = default;
};

// The key the game takes a press for: under WASD, W is Up; under own keys,
// the key chosen for Down is Down; every other key, the arrows and SPACE
// among them, is itself.
int keyForSet(const KeySet& set, int virtualKey);

// Why `key` cannot be the key for `action`, given the keys already chosen
// for the actions before it (first `chosen` entries of `keys`); empty when
// it can. Refused: a key without a name, the keys the game uses for itself
// (F1 to F6, F11, P, M), the keys the windows keep (Escape closes the window,
// Tab moves between its controls), an arrow or SPACE for another action than
// its own, and a key chosen already.
std::string keyRefusal(int key, KeyAction action, const std::array<int, KeyActionCount>& keys,
                       int chosen);

// The own keys as the settings file writes them: their names in KeyAction's
// order, one space between ("W A S D Space").
std::string ownKeysText(const std::array<int, KeyActionCount>& keys);
// Reads them back (the names' case does not matter, spaces may be more than
// one); false, and `keys` as it was, when they are not five keys that could
// be chosen one after the other.
bool takeOwnKeys(std::string_view text, std::array<int, KeyActionCount>& keys);

} // namespace tottle
