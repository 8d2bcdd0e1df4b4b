#include "Settings.h"
#include "Json.h"
#include "ScriptLine.h"
#include "SettingsText.h"
#include "UserData.h"
#include "files/Files.h"
#include "files/Quote.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace tottle {

namespace {

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t SettingsFileLimit = 64 * 1024;
constexpr const char* SettingsFileName = "tottle.conf";

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A whole number from lo to hi written in digits only; false otherwise.
bool takeWhole(std::string_view text, int lo, int hi, int& out) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::atoi(std::string(text).c_str());
    if (n < lo || n > hi) return false;
    out = n;
    return true;
}

bool takeSwitch(std::string_view text, bool& out) {
    const std::string t = lower(text);
    if (t != "true" && t != "false") return false;
    out = t == "true";
    return true;
}

std::string switchText(bool on) {
    return on ? "true" : "false";
}

// One key the game keeps: how its value is written and read. A value's text
// is taken whatever its letters' case; it is written in lower case (the own
// keys by their names, as the script language writes them).
struct Entry {
    SettingKey name;
    const char* expected; // what the value may be, for the warnings
    bool jsonString;      // the dump quotes the value (else it is JSON as written)
    std::string (*show)(const Settings&);
    bool (*take)(Settings&, std::string_view); // false: not a value of this key
};

// A true-or-false key, kept in one member.
template <bool Settings::*Member> Entry switchEntry(const char* group, const char* key) {
    return {{group, key},
            "true or false",
            false,
            [](const Settings& s) { return switchText(s.*Member); },
            [](Settings& s, std::string_view t) { return takeSwitch(t, s.*Member); }};
}

const Entry Entries[] = {
    {{"display", "scale"},
     "auto, 1, 2, 3 or 4",
     true,
     [](const Settings& s) { return s.scale == 0 ? std::string("auto") : std::to_string(s.scale); },
     [](Settings& s, std::string_view t) {
         if (lower(t) != "auto") return takeWhole(t, 1, 4, s.scale);
         s.scale = 0;
         return true;
     }},
    {{"display", "window"},
     "fullscreen or window",
     true,
     [](const Settings& s) {
         return std::string(s.window == WindowMode::Window ? "window" : "fullscreen");
     },
     [](Settings& s, std::string_view t) {
         const std::string v = lower(t);
         if (v != "fullscreen" && v != "window") return false;
         s.window = v == "window" ? WindowMode::Window : WindowMode::Fullscreen;
         return true;
     }},
    switchEntry<&Settings::music>("sound", "music"),
    switchEntry<&Settings::effects>("sound", "effects"),
    {{"sound", "volume"},
     "a whole number from 0 to 100",
     false,
     [](const Settings& s) { return std::to_string(s.volume); },
     [](Settings& s, std::string_view t) { return takeWhole(t, 0, 100, s.volume); }},
    switchEntry<&Settings::pauseOnFocusLoss>("play", "pauseOnFocusLoss"),
    switchEntry<&Settings::pauseInEditor>("play", "pauseInEditor"),
    switchEntry<&Settings::escapeCloses>("play", "escapeCloses"),
    switchEntry<&Settings::showMazePreview>("editor", "showPreview"),
    {{"keys", "set"},
     "arrows, wasd or own",
     true,
     [](const Settings& s) {
         return std::string(s.keys.kind == KeySetKind::Wasd  ? "wasd"
                            : s.keys.kind == KeySetKind::Own ? "own"
                                                             : "arrows");
     },
     [](Settings& s, std::string_view t) {
         const std::string v = lower(t);
         if (v != "arrows" && v != "wasd" && v != "own") return false;
         s.keys.kind = v == "wasd"  ? KeySetKind::Wasd
                       : v == "own" ? KeySetKind::Own
                                    : KeySetKind::Arrows;
         return true;
     }},
    {{"keys", "own"},
     "five keys for up, left, down, right and throw, such as W A S D Space, none of them "
     "F1 to F6, F11, P, M, Escape or Tab, an arrow or SPACE only in its own place, and "
     "each once",
     true,
     [](const Settings& s) { return ownKeysText(s.keys.own); },
     [](Settings& s, std::string_view t) { return takeOwnKeys(t, s.keys.own); }},
};

const Entry* find(std::string_view group, std::string_view key) {
    for (const Entry& e : Entries)
        if (group == e.name.group && key == e.name.key) return &e;
    return nullptr;
}

std::string keyText(const SettingKey& k) {
    return std::string(k.group) + "/" + k.key;
}

// A file the game may write its settings into: its own tottle.conf (with no
// other name), a file with nothing in it yet but comments, or one that holds a
// group of the game's. Any other (a link to the player's .gitconfig, say) is
// plainly not the game's, and a save leaves it alone.
bool isSettingsFile(const std::string& target, const std::vector<IniLine>& lines) {
    struct stat st {};
    const bool ownName = nameOf(target) == SettingsFileName &&
                         (::stat(target.c_str(), &st) != 0 || st.st_nlink <= 1);
    bool empty = true;
    for (const IniLine& l : lines) {
        if (l.kind == IniLine::Kind::Blank || l.kind == IniLine::Kind::Comment) continue;
        empty = false;
        if (l.kind == IniLine::Kind::Group &&
            std::any_of(std::begin(Entries), std::end(Entries),
                        [&](const Entry& e) { return l.group == e.name.group; }))
            return true;
    }
    return ownName || empty;
}

} // namespace

std::span<const SettingKey> settingKeys() {
    static const auto keys = [] {
        std::array<SettingKey, std::size(Entries)> k{};
        for (std::size_t i = 0; i < k.size(); ++i) k[i] = Entries[i].name;
        return k;
    }();
    return keys;
}

std::string settingValue(const Settings& s, std::string_view group, std::string_view key) {
    const Entry* e = find(group, key);
    return e ? e->show(s) : std::string();
}

SettingsRead loadSettings(const std::string& path) {
    SettingsRead out;
    const FileRead file = readRegularFile(path, SettingsFileLimit, BeyondLimit::Refuse);
    if (!file.exists) return out;
    if (!file.ok) {
        out.warnings.push_back("tottle: " + file.error + "; using the default settings");
        return out;
    }
    const std::vector<IniLine> lines = iniLines(file.bytes);
    const Settings defaults;
    for (const Entry& e : Entries) {
        const std::optional<std::string> value =
            iniFind(file.bytes, lines, e.name.group, e.name.key);
        if (!value || e.take(out.settings, *value)) continue;
        out.warnings.push_back("tottle: " + path + ": " + keyText(e.name) + " \"" +
                               excerpt(*value) + "\" is not " + e.expected + "; using " +
                               e.show(defaults));
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Kind::Bad)
            out.warnings.push_back("tottle: " + path + ": line " + std::to_string(i + 1) +
                                   " is neither a [group] nor a key=value pair; it is skipped");
    return out;
}

std::string saveSettings(const std::string& path, const std::vector<SettingChange>& changes) {
    const std::string cannot = path + ": cannot save: ";
    // Each change checked first, and kept as the file writes it.
    std::vector<IniValue> values;
    for (const SettingChange& c : changes) {
        const Entry* e = find(c.group, c.key);
        if (!e) return cannot + "the game has no setting " + c.group + "/" + c.key;
        Settings scratch;
        if (!e->take(scratch, c.value))
            return cannot + keyText(e->name) + " \"" + excerpt(c.value) + "\" is not " +
                   e->expected;
        values.push_back({e->name.group, e->name.key, e->show(scratch)});
    }

    const std::string folder = folderOf(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return cannot + "cannot make the folder " + folder + ": " + ec.message();
    // Two games saving at once take their turns, each reading what the other
    // wrote; the lock is the folder's, so it leaves no file behind. A folder
    // that cannot be locked is saved into all the same, and stderr says so.
    std::optional<FolderLock> lock;
    std::string unlocked;
    try {
        lock.emplace(folder);
    } catch (const FileError& error) {
        unlocked = error.what();
    }

    const FileRead file = readRegularFile(path, SettingsFileLimit, BeyondLimit::Refuse);
    if (file.exists && !file.ok) return file.error + "; nothing was saved";
    const std::vector<IniLine> lines = iniLines(file.bytes);
    const std::string target = linkTarget(path);
    if (!isSettingsFile(target, lines)) {
        return cannot +
               (target == path ? "it is"
                               : "it leads to " + excerpt(target, std::string::npos) + ",") +
               " not a settings file of the game's; nothing was saved";
    }
    const std::string text = setIniValues(file.bytes, values);
    if (text.size() > SettingsFileLimit)
        return cannot + "it would be larger than " + sizeText(SettingsFileLimit) +
               "; nothing was saved";
    if (file.exists && text == file.bytes) return {};
    try {
        // Into the file a link names (a settings file is often a link into a
        // folder of the player's own), and into a file with a second name.
        saveFileWhole(path, text,
                      SaveOptions{.throughLinks = true, .keepOtherNames = true, .displayName = {}});
    } catch (const FileError& error) {
        return error.what();
    }
    if (!unlocked.empty())
        std::fprintf(stderr,
                     "tottle: %s: saved without a lock (%s): a game saving its settings at the "
                     "same moment could lose its change\n",
                     path.c_str(), unlocked.c_str());
    return {};
}

std::string saveSetting(const std::string& path, const Settings& s, std::string_view group,
                        std::string_view key) {
    return saveSettings(path,
                        {{std::string(group), std::string(key), settingValue(s, group, key)}});
}

std::string settingsJson(const Settings& s) {
    Json all;
    for (std::size_t i = 0; i < std::size(Entries);) {
        const char* group = Entries[i].name.group;
        Json one;
        for (; i < std::size(Entries) && std::string_view(Entries[i].name.group) == group; ++i) {
            const Entry& e = Entries[i];
            if (e.jsonString)
                one.field(e.name.key, e.show(s));
            else
                one.raw(e.name.key, e.show(s));
        }
        all.raw(group, one.str());
    }
    return all.str();
}

int autoScale(int screenW, int screenH) {
    return std::max(1, std::min(screenW / 800, screenH / 600));
}

int scaleInEffect(const Settings& s, int screenW, int screenH) {
    return s.scale >= 1 ? s.scale : autoScale(screenW, screenH);
}

std::string userSettingsPath() {
    const std::string config = xdgFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty()) return {};
    return (fs::path(config) / "tottle" / "tottle.conf").string();
}

} // namespace tottle
