#pragma once
#include "toolkit/KeySet.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The player's settings and their file, an INI file (docs/settings.md):
//
//     [display]  scale=auto (or 1, 2, 3, 4)   window=fullscreen (or window)
//     [sound]    music=true  effects=true  volume=100 (0 to 100)
//     [play]     pauseOnFocusLoss=false  pauseInEditor=false  escapeCloses=true
//     [editor]   showPreview=true
//     [keys]     set=arrows (or wasd, own)  own=W A S D Space
//
// The file layer reads the file (a regular file only, never waited on, at most
// 64 KiB) and saves it whole; SettingsText.h reads and changes the INI text. A
// save changes the values of the keys it sets and keeps every other byte:
// comments, keys and groups the game does not know, values of its own that it
// could not read. Nothing here throws.
namespace tottle {

enum class WindowMode { Fullscreen, Window };

struct Settings {
    // [display]
    int scale = 0; // 0: auto (autoScale), else 1 to 4
    WindowMode window = WindowMode::Fullscreen;
    // [sound]
    bool music = true;
    bool effects = true;
    int volume = 100; // 0 to 100
    // [play]
    bool pauseOnFocusLoss = false;
    bool pauseInEditor = false;
    bool escapeCloses = true;
    // [editor]
    bool showMazePreview = true; // editor/showPreview
    // [keys]
    KeySet keys; // keys/set, and keys/own: the five own keys

    bool operator==(const Settings&) const = default;
};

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

// Writes one key with its value from s: what the Settings window's change
// asks for.
std::string saveSetting(const std::string& path, const Settings& s, std::string_view group,
                        std::string_view key);

// The settings as the script driver's dump shows them, one JSON object:
// {"display":{"scale":"auto","window":"fullscreen"},"sound":{"music":true,
// "effects":true,"volume":100},"play":{"pauseOnFocusLoss":false,
// "pauseInEditor":false,"escapeCloses":true},"editor":{"showPreview":true},
// "keys":{"set":"arrows","own":"W A S D Space"}}.
// Each value has the type of its kind: scale and window are strings, as the
// file writes them ("auto", "1" to "4"; "fullscreen", "window"), so scale has
// one type whatever it holds; the switches are booleans and volume a number.
std::string settingsJson(const Settings& s);

// The largest whole scale s >= 1 at which the 800 x 600 window fits the
// screen: 800·s <= screenW and 600·s <= screenH; 1 when even 1 does not fit.
int autoScale(int screenW, int screenH);

// The scale the game uses on that screen: the chosen one, or autoScale for auto.
int scaleInEffect(const Settings& s, int screenW, int screenH);

// The player's settings file: $XDG_CONFIG_HOME/tottle/tottle.conf, or
// ~/.config/tottle/tottle.conf when XDG_CONFIG_HOME is unset or not absolute.
std::string userSettingsPath();

} // namespace tottle
