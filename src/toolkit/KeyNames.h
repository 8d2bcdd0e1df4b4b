#pragma once
#include <string>
#include <string_view>

namespace tottle {

// The keys by the names the script language gives them (`key NAME`), which
// the settings file uses too: Left Right Up Down Space Enter Escape Tab
// Backspace, F1 to F12, A to Z and 0 to 9.

// The virtual key code (Keys.h) of a name; 0 for a name that is none of
// these. With anyCase the case of its letters does not matter ("space", "w").
int virtualKeyByName(std::string_view name, bool anyCase = false);

// The name of a virtual key code, as the script language writes it; empty
// for a code without one.
std::string keyName(int virtualKey);

// The keys held with a key press, `key Ctrl+Shift+Z`.
namespace KeyModifier {
inline constexpr int Ctrl = 1, Shift = 2, Alt = 4;
}

// A key with its modifiers as a script names it: "Ctrl+Shift+Z", the
// modifiers in the order Ctrl, Shift, Alt.
std::string keyChord(int modifiers, const std::string& name);

} // namespace tottle
