/*
 * Translates between key names and virtual key codes in both directions, with one table for the
 * named keys and arithmetic for letters, digits and F keys. Both directions share the table, so a
 * name that keyName writes is read back by virtualKeyByName as the same code. keyChord puts the
 * modifiers' prefixes before a name it is given and does not check that name.
 */
#include "KeyNames.h"
#include "Keys.h"
#include <algorithm>

namespace tottle {

namespace {

struct Named {
    const char* name;
    int key;
};

constexpr Named NamedKeys[] = {
    {"Left", VirtualKey::Left},
    {"Right", VirtualKey::Right},
    {"Up", VirtualKey::Up},
    {"Down", VirtualKey::Down},
    {"Space", VirtualKey::Space},
    {"Enter", VirtualKey::Return},
    {"Escape", VirtualKey::Escape},
    {"Tab", VirtualKey::Tab},
    {"Backspace", VirtualKey::Backspace},
};

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same(std::string_view a, std::string_view b, bool anyCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (anyCase ? upper(a[i]) != upper(b[i]) : a[i] != b[i]) return false;
    return true;
}

} // namespace

int virtualKeyByName(std::string_view name, bool anyCase) {
    for (const Named& n : NamedKeys)
        if (same(name, n.name, anyCase)) return n.key;
    if (name.size() == 1) {
        // Letter codes are upper case, so "w" is found with anyCase and gives 0 without it.
        const char c = anyCase ? upper(name[0]) : name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
        return 0;
    }
    // F1 .. F12, as the script language reads them (F01 too).
    if (name.size() < 2 || name.size() > 13 || (name[0] != 'F' && !(anyCase && name[0] == 'f')))
        return 0;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        // The cap at 100 keeps a long run of digits from overflowing and still lies out of range:
        // F999 goes 9, 99, 100 and gives 0.
        n = std::min(n * 10 + (c - '0'), 100);
    }
    return n >= 1 && n <= 12 ? VirtualKey::F1 + n - 1 : 0;
}

std::string keyName(int key) {
    for (const Named& n : NamedKeys)
        if (key == n.key) return n.name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= VirtualKey::F1 && key <= VirtualKey::F12)
        return "F" + std::to_string(key - VirtualKey::F1 + 1);
    return {};
}

std::string keyChord(int modifiers, const std::string& name) {
    std::string s;
    if (modifiers & KeyModifier::Ctrl) s += "Ctrl+";
    if (modifiers & KeyModifier::Shift) s += "Shift+";
    if (modifiers & KeyModifier::Alt) s += "Alt+";
    return s + name;
}

} // namespace tottle
