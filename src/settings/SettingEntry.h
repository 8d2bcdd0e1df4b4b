#pragma once
#include "bindings/KeySet.h"
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One setting of the schema in Settings.h: its key in the file, its type, its
// default, its control in the Settings window, and the member of Settings it
// is kept in. The file, the dump and the window all work from these entries,
// so a setting is written down once.
namespace tottle {

struct Settings;

// What a setting holds. The type decides how the file writes the value, how
// the dump shows it and which control the window gives it.
enum class SettingType {
    Switch, // true or false; a JSON boolean; a check box
    Range,  // a whole number from lo to hi; a JSON number; a slider, its number beside it
    Choice, // one word of a list; a JSON string; a list to choose from, with a caption
    Keys,   // the player's five own keys by name; a JSON string; pressed in turn
};

// The boxes of the Settings window, each under its heading.
enum class SettingsBox { Display, Sound, Play, Keys, Editor };

// One value a choice can take.
struct SettingChoice {
    const char* value; // as the file writes it: "auto", "window"
    const char* label; // as the window lists it (UTF-8): "Auto", "Window"
};

// Where a setting shows in the Settings window.
struct SettingShown {
    SettingsBox box;
    const char* label;   // the control's caption (UTF-8); a list's and a slider's stand beside it
    const char* control; // the control's name, FormSettings.NAME to a script: the type's
                         // prefix (Check, Slider, Combo, Button) and a word of its own
};

struct SettingEntry {
    const char* group = ""; // the file's [group]: "display"
    const char* key = "";   // the key in it: "scale"
    SettingType type = SettingType::Switch;
    // A Switch is 0 or 1, a Range from lo to hi, a Choice the index of one of
    // its choices; the default is one of them. Keys have their default as
    // the file writes them.
    int lo = 0, hi = 0;
    int byDefault = 0;
    std::span<const SettingChoice> choices = {};
    const char* defaultKeys = nullptr;
    SettingShown shown = {};
    // The member of Settings it is kept in: a Switch, Range or Choice as a
    // whole number as above (get, set); Keys as the file writes them (keys,
    // takeKeys: false, and the member as it was, for keys that cannot be).
    int (*get)(const Settings&) = nullptr;
    void (*set)(Settings&, int) = nullptr;
    std::string (*keys)(const Settings&) = nullptr;
    bool (*takeKeys)(Settings&, std::string_view) = nullptr;
    // A whole number the member holds (a Keys entry: its first key), for
    // finding the entry of a member at compile time (schema::keeps).
    int (*probe)(const Settings&) = nullptr;

    // The value in s as the file writes it ("auto", "2", "true", "100").
    std::string show(const Settings& s) const;
    // Takes a value as the file has it, whatever the case of its letters;
    // false, and s as it was, for one the setting does not take.
    bool take(Settings& s, std::string_view text) const;
    // What the value may be, for a warning: "auto, 1, 2, 3 or 4".
    std::string expected() const;
    // The dump shows the value as a JSON string (else as written, a boolean
    // or a number).
    bool quotedInJson() const { return type == SettingType::Choice || type == SettingType::Keys; }
    // Sets the default in s.
    void reset(Settings& s) const;
};

namespace schema {

// The member a path of member pointers leads to: &Settings::keys, &KeySet::kind.
template <auto First, auto... Rest> constexpr auto& member(auto& s) {
    if constexpr (sizeof...(Rest) == 0)
        return s.*First;
    else
        return member<Rest...>(s.*First);
}
template <auto... Path>
using MemberType = std::remove_cvref_t<decltype(member<Path...>(std::declval<Settings&>()))>;

template <auto... Path> constexpr int getWhole(const Settings& s) {
    return static_cast<int>(member<Path...>(s));
}
template <auto... Path> void setWhole(Settings& s, int v) {
    member<Path...>(s) = static_cast<MemberType<Path...>>(v);
}

constexpr bool same(std::string_view a, std::string_view b) {
    return a == b;
}

// True or false, in a bool.
template <auto... Path>
constexpr SettingEntry toggle(const char* group, const char* key, bool byDefault,
                              SettingShown shown) {
    static_assert(std::is_same_v<MemberType<Path...>, bool>);
    return {.group = group,
            .key = key,
            .type = SettingType::Switch,
            .lo = 0,
            .hi = 1,
            .byDefault = byDefault ? 1 : 0,
            .shown = shown,
            .get = getWhole<Path...>,
            .set = setWhole<Path...>,
            .probe = getWhole<Path...>};
}

// A whole number from lo to hi, in an int.
template <auto... Path>
constexpr SettingEntry range(const char* group, const char* key, int lo, int hi, int byDefault,
                             SettingShown shown) {
    static_assert(std::is_same_v<MemberType<Path...>, int>);
    return {.group = group,
            .key = key,
            .type = SettingType::Range,
            .lo = lo,
            .hi = hi,
            .byDefault = byDefault,
            .shown = shown,
            .get = getWhole<Path...>,
            .set = setWhole<Path...>,
            .probe = getWhole<Path...>};
}

// One of the choices, in an int or an enum that holds its index in the list
// (the enum's values in the list's order). The default is named by its value.
template <auto... Path>
constexpr SettingEntry choice(const char* group, const char* key,
                              std::span<const SettingChoice> choices, const char* byDefault,
                              SettingShown shown) {
    static_assert(std::is_same_v<MemberType<Path...>, int> || std::is_enum_v<MemberType<Path...>>);
    int index = 0;
    while (!same(choices[static_cast<std::size_t>(index)].value, byDefault)) ++index;
    return {.group = group,
            .key = key,
            .type = SettingType::Choice,
            .lo = 0,
            .hi = static_cast<int>(choices.size()) - 1,
            .byDefault = index,
            .choices = choices,
            .shown = shown,
            .get = getWhole<Path...>,
            .set = setWhole<Path...>,
            .probe = getWhole<Path...>};
}

template <auto... Path> std::string keysText(const Settings& s) {
    return ownKeysText(member<Path...>(s));
}
template <auto... Path> bool takeKeysText(Settings& s, std::string_view text) {
    return takeOwnKeys(text, member<Path...>(s));
}

// The player's five own keys, in a KeySet's array.
template <auto... Path>
constexpr SettingEntry ownKeys(const char* group, const char* key, const char* byDefault,
                               SettingShown shown) {
    static_assert(std::is_same_v<MemberType<Path...>, std::array<int, KeyActionCount>>);
    return {.group = group,
            .key = key,
            .type = SettingType::Keys,
            .defaultKeys = byDefault,
            .shown = shown,
            .keys = keysText<Path...>,
            .takeKeys = takeKeysText<Path...>,
            .probe = [](const Settings& s) { return member<Path...>(s)[0]; }};
}

// The prefix of a control's name, by the setting's type.
constexpr std::string_view controlPrefix(SettingType t) {
    switch (t) {
    case SettingType::Switch: return "Check";
    case SettingType::Range: return "Slider";
    case SettingType::Choice: return "Combo";
    case SettingType::Keys: return "Button";
    }
    return "";
}

// What the file, the dump and the window take for granted of a schema: each
// key once, a group's keys one after the other (the dump writes each group
// once), each control's name once and with its type's prefix, defaults
// within their bounds.
constexpr bool wellFormed(std::span<const SettingEntry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SettingEntry& e = entries[i];
        const std::string_view control = e.shown.control;
        if (e.lo > e.byDefault || e.byDefault > e.hi) return false;
        if (!control.starts_with(controlPrefix(e.type)) ||
            control.size() == controlPrefix(e.type).size())
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            const SettingEntry& before = entries[j];
            if (same(before.group, e.group) && same(before.key, e.key)) return false;
            if (same(before.shown.control, e.shown.control)) return false;
            if (same(before.group, e.group) && !same(entries[i - 1].group, e.group)) return false;
        }
    }
    return true;
}

} // namespace schema

} // namespace tottle
