#pragma once
#include "SettingEntry.h"
#include "bindings/KeySet.h"
#include "toolkit/DrawScale.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The player's settings, their schema and their file, an INI file
// (docs/settings.md).
//
// The schema below the struct is the one list of the settings: each entry
// gives a key of the file, its type, its default, its control in the Settings
// window and the member it is kept in. The file's keys, the dump's settings
// object and the window's controls all come from it, so a new setting is a
// member here, its entry, and its use.
//
// The file layer reads the file (a regular file only, never waited on, at most
// 64 KiB) and saves it whole; SettingsText.h reads and changes the INI text. A
// save changes the values of the keys it sets and keeps every other byte:
// comments, keys and groups the game does not know, values of its own that it
// could not read. Nothing here throws.
namespace tottle {

class Json;

// The scale the game is drawn at: Auto fills the screen or the window, Whole
// takes the largest whole number that fits, or a number chosen.
enum class ScaleChoice { Auto, Whole, One, Two, Three, Four };

enum class WindowMode { Fullscreen, Window };

// Where the window mode's window was last: its inside's place and size on the
// desktop, and whether it was maximized. A width of 0: never placed yet.
struct WindowPlace {
    int x{}, y{}, width{}, height{};
    bool maximized{};
    bool operator==(const WindowPlace&) const = default;
};

// Each member starts at its entry's default; the braces only make sure no
// member is ever left unset.
struct Settings {
    Settings();
    // Every member zero (the keys as KeySet makes them): for the schema's
    // checks at compile time.
    struct Blank {};
    constexpr explicit Settings(Blank) {}

    // [display]
    ScaleChoice scale{};
    WindowMode window{};
    // [sound]
    bool music{};
    bool effects{};
    int volume{}; // 0 to 100
    // [play]
    bool pauseOnFocusLoss{};
    bool pauseInEditor{};
    bool pauseInSettings{};
    bool escapeCloses{};
    // [editor]
    bool showMazePreview{};  // editor/showPreview
    bool askBeforeDiscard{}; // editor/askBeforeDiscard
    // [keys]
    KeySet keys; // keys/set, and keys/own: the five own keys
    // [window], kept by the main window itself
    WindowPlace place;

    bool operator==(const Settings&) const = default;
};

namespace schema {

// Whether e is the entry of the member Path leads to: whether e sees a change
// of that member. (The addresses of its functions cannot be compared at
// compile time in a build with the undefined-behaviour sanitizer.)
template <auto... Path> constexpr bool keeps(const SettingEntry& e) {
    const Settings blank{Settings::Blank{}};
    Settings changed = blank;
    auto& m = member<Path...>(changed);
    if constexpr (std::is_same_v<MemberType<Path...>, bool>)
        m = !m;
    else if constexpr (std::is_enum_v<MemberType<Path...>>)
        m = static_cast<MemberType<Path...>>(static_cast<int>(m) + 1);
    else if constexpr (std::is_same_v<MemberType<Path...>, int>)
        ++m;
    else
        ++m[0];
    return e.probe(changed) != e.probe(blank);
}

using enum SettingsBox;

inline constexpr SettingChoice ScaleChoices[] = {
    {"auto", "Auto (fill)"}, {"whole", "Auto (whole numbers only)"},
    {"1", "1\u00d7"},        {"2", "2\u00d7"},
    {"3", "3\u00d7"},        {"4", "4\u00d7"}};
inline constexpr SettingChoice WindowChoices[] = {{"fullscreen", "Full screen"},
                                                  {"window", "Window"}};
inline constexpr SettingChoice KeySetChoices[] = {
    {"arrows", "Arrows"}, {"wasd", "WASD"}, {"own", "Own keys"}};

// Every setting, in the file's order: the dump shows them so, and the window
// shows each box's settings so, from the top.
inline constexpr SettingEntry Entries[] = {
    choice<&Settings::scale>("display", "scale", ScaleChoices, "auto",
                             {Display, "Scale", "Comboscale"}),
    choice<&Settings::window>("display", "window", WindowChoices, "fullscreen",
                              {Display, "Window", "Combowindow"}),
    toggle<&Settings::music>("sound", "music", true, {Sound, "Music", "Checkmusic"}),
    toggle<&Settings::effects>("sound", "effects", true, {Sound, "Effects", "Checkeffects"}),
    range<&Settings::volume>("sound", "volume", 0, 100, 100, {Sound, "Volume", "Slidervolume"}),
    toggle<&Settings::pauseOnFocusLoss>(
        "play", "pauseOnFocusLoss", false,
        {Play, "Pause when the window loses focus", "Checkpausefocus"}),
    toggle<&Settings::pauseInEditor>("play", "pauseInEditor", false,
                                     {Play, "Pause while Edit Mazes is open", "Checkpauseeditor"}),
    toggle<&Settings::pauseInSettings>(
        "play", "pauseInSettings", true,
        {Play, "Pause while Settings is open", "Checkpausesettings"}),
    toggle<&Settings::escapeCloses>("play", "escapeCloses", true,
                                    {Play, "Escape closes", "Checkescape"}),
    toggle<&Settings::showMazePreview>("editor", "showPreview", true,
                                       {Editor, "Show the maze beside its text", "Checkpreview"}),
    toggle<&Settings::askBeforeDiscard>(
        "editor", "askBeforeDiscard", true,
        {Editor, "Ask before a change is thrown away", "Checkaskdiscard"}),
    choice<&Settings::keys, &KeySet::kind>("keys", "set", KeySetChoices, "arrows",
                                           {Keys, "Keys", "Combokeys"}),
    ownKeys<&Settings::keys, &KeySet::own>("keys", "own", "W A S D Space",
                                           {Keys, "Choose", "Buttonkeys"}),
};
static_assert(wellFormed(Entries));

// The window mode's place, which the main window keeps as it moves: in the
// file like the others, but no control shows it and the dump leaves it out.
inline constexpr int Far = 1 << 20;
inline constexpr SettingShown Unshown{Display, "", ""};
inline constexpr SettingEntry PlaceEntries[] = {
    range<&Settings::place, &WindowPlace::x>("window", "x", -Far, Far, 0, Unshown),
    range<&Settings::place, &WindowPlace::y>("window", "y", -Far, Far, 0, Unshown),
    range<&Settings::place, &WindowPlace::width>("window", "width", 0, Far, 0, Unshown),
    range<&Settings::place, &WindowPlace::height>("window", "height", 0, Far, 0, Unshown),
    toggle<&Settings::place, &WindowPlace::maximized>("window", "maximized", false, Unshown),
};

} // namespace schema

// The schema's entries, in the file's order.
inline std::span<const SettingEntry> settingsSchema() {
    return schema::Entries;
}
// The window's place: [window] x, y, width, height, maximized.
inline std::span<const SettingEntry> placeSchema() {
    return schema::PlaceEntries;
}

// The entry of a member, for code that needs its key or its choices:
// settingFor<&Settings::window>(), settingFor<&Settings::keys, &KeySet::own>().
template <auto... Path> constexpr const SettingEntry& settingFor() {
    constexpr std::size_t index = [] {
        std::size_t i = 0;
        while (!schema::keeps<Path...>(schema::Entries[i])) ++i; // past the end: no entry
        return i;
    }();
    return schema::Entries[index];
}

// The entry of group/key; null for a key the game does not keep.
const SettingEntry* findSetting(std::string_view group, std::string_view key);

// One key of the file, as the file names it: "display", "scale".
struct SettingKey {
    const char* group;
    const char* key;
};

// Every key the game keeps, in the file's order (display, sound, play, editor,
// keys).
std::span<const SettingKey> settingKeys();

// The value of group/key as the file writes it ("auto", "2", "window", "true",
// "100"); empty for a key the game does not keep.
std::string settingValue(const Settings& s, std::string_view group, std::string_view key);

struct SettingsRead {
    Settings settings;
    // One line each, ready for stderr, e.g.
    // tottle: /home/me/.config/tottle/tottle.conf: display/scale "7" is not auto,
    // 1, 2, 3 or 4; using auto
    std::vector<std::string> warnings;
};

// Reads the settings at path. No file: the defaults, silently. A file that
// cannot be read (a folder, a named pipe, no permission, larger than 64 KiB):
// the defaults and one warning. A value the game does not take: that setting's
// default and one warning naming the key and the value. Keys the file lacks
// keep their defaults; keys the game does not know are left alone.
SettingsRead loadSettings(const std::string& path);

struct SettingChange {
    std::string group, key, value; // the value as the file writes it
};

// Writes the changed keys into the file at path, making its folder when
// missing; every other byte stays as it was. Two games saving at once take
// their turns, under a lock on the folder. A link is written through (made
// where it leads when it leads nowhere yet), and a file with a second name
// keeps it. Returns an error text, empty on success; on failure the file is
// as it was. It fails for a key the game does not keep or a value it does not
// take, a file that cannot be read (so its keys would be lost), a file that is
// plainly not the game's (a link to a file with none of the game's groups),
// and a folder or file that cannot be written.
std::string saveSettings(const std::string& path, const std::vector<SettingChange>& changes);

// Writes the window's place from s ([window]).
std::string savePlace(const std::string& path, const Settings& s);

// Writes one key with its value from s: what the Settings window's change
// asks for.
std::string saveSetting(const std::string& path, const Settings& s, std::string_view group,
                        std::string_view key);

// The settings as the script driver's dump shows them, one JSON object of the
// schema's groups, each of its keys, in the file's order:
// {"display":{"scale":"auto","window":"fullscreen"},"sound":{"music":true,
// "effects":true,"volume":100},...,"keys":{"set":"arrows","own":"W A S D Space"}}.
// Each value has its type's JSON type: a choice is a string as the file writes
// it ("auto", "1" to "4"), so scale has one type whatever it holds; a switch is
// a boolean and a range a number.
std::string settingsJson(const Settings& s);
// The settings' part of the script driver's dump: settings, and the scale the
// game is drawn at (scaleInEffect: a whole number as one, else 1.8 and the like).
void dumpSettings(Json& j, const Settings& s, DrawScale scaleInEffect);
// A scale as the dump and the window write it: "1", "1.8", "2.25".
std::string scaleText(DrawScale s);

// The largest whole scale s >= 1 at which the 800 x 600 picture fits an area
// of w x h pixels: 800·s <= w and 600·s <= h; 1 when even 1 does not fit.
DrawScale wholeScale(int w, int h);
// Auto: the picture fills the area. Below 2 the largest scale in twentieths
// that fits (1.8 on 1920 x 1080, 1.5 in a 1200 x 900 window), so a cell
// stays a whole number of pixels; from 2 up the whole scale, which already
// fills five sixths or more of the fractional one and keeps every pixel of
// the art an exact block (2 on 2560 x 1440, 3 on 3840 x 2160).
DrawScale autoScale(int w, int h);

// The scale the game uses in an area of w x h pixels (the screen, or the
// window's inside): the chosen one, or the Auto one.
DrawScale scaleInEffect(const Settings& s, int w, int h);
// The choice that keeps a scale the game was drawn at on the same screen or
// window: a whole one from 1 to 4 as chosen, any other as Auto gave it.
ScaleChoice choiceKeeping(DrawScale s);

// What the game is drawn at when the window's inside may take at most free
// (the screen, or its free area less the window's frame): scaleInEffect, but
// a chosen scale larger than free is refused for the largest whole one that
// fits, with why: "3× does not fit the screen's 1920 × 1040 free pixels:
// the game is drawn at 1×".
struct ScaleFit {
    DrawScale used;
    std::string refusal; // empty when the scale fits
};
ScaleFit fitScale(const Settings& s, int w, int h, int freeW, int freeH);
// The chosen scale itself, or none (0) for the Auto ones; and the choice of
// a whole scale from 1 to 4.
int chosenScale(const Settings& s);
constexpr ScaleChoice scaleChoice(int whole) {
    return static_cast<ScaleChoice>(static_cast<int>(ScaleChoice::One) + whole - 1);
}

// The player's settings file: $XDG_CONFIG_HOME/tottle/tottle.conf, or
// ~/.config/tottle/tottle.conf when XDG_CONFIG_HOME is unset or not absolute.
std::string userSettingsPath();

} // namespace tottle
