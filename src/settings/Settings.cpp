/*
 * Reads the settings file into a Settings, writes changes back into the file's text, shows the
 * settings as JSON, and works out the scale the game is drawn at. loadSettings() starts from the
 * defaults and turns what it cannot use into warnings. saveSettings() checks every change first,
 * then locks the folder, reads the file, edits its text and writes it whole; saveSetting() and
 * savePlace() both go through it. The scale functions work from a width and height in pixels, with
 * DrawScale counting in twentieths.
 */
#include "Settings.h"
#include "SettingsText.h"
#include "cli/UserData.h"
#include "files/Files.h"
#include "files/Quote.h"
#include "toolkit/Json.h"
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

std::string keyText(const SettingEntry& e) {
    return std::string(e.group) + "/" + e.key;
}

// A file the game may write its settings into: its own tottle.conf (with no
// other name), a file with nothing in it yet but comments, or one that holds a
// group of the game's. Any other (a link to the player's .gitconfig, say) is
// plainly not the game's, and a save leaves it alone.
bool isSettingsFile(const std::string& target, const std::vector<IniLine>& lines) {
    struct stat st {};
    // A failed stat counts as the game's own, as for a file not made yet. One with a second hard
    // link must qualify by its contents instead.
    const bool ownName = nameOf(target) == SettingsFileName &&
                         (::stat(target.c_str(), &st) != 0 || st.st_nlink <= 1);
    bool empty = true;
    for (const IniLine& l : lines) {
        if (l.kind == IniLine::Kind::Blank || l.kind == IniLine::Kind::Comment) continue;
        // The search goes on past a foreign group or a stray key, because one of the game's groups
        // may still follow and is enough.
        empty = false;
        if (l.kind == IniLine::Kind::Group &&
            std::any_of(settingsSchema().begin(), settingsSchema().end(),
                        [&](const SettingEntry& e) { return l.group == e.group; }))
            return true;
    }
    return ownName || empty;
}

} // namespace

std::span<const SettingKey> settingKeys() {
    // Built on the first call and kept, so the span returned stays valid.
    static const auto keys = [] {
        std::array<SettingKey, std::size(schema::Entries)> k{};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = {schema::Entries[i].group, schema::Entries[i].key};
        return k;
    }();
    return keys;
}

// An unknown setting gives an empty string. saveSetting() can pass that on, since saveSettings()
// looks the setting up itself and refuses it by name.
std::string settingValue(const Settings& s, std::string_view group, std::string_view key) {
    const SettingEntry* e = findSetting(group, key);
    return e ? e->show(s) : std::string();
}

SettingsRead loadSettings(const std::string& path) {
    SettingsRead out;
    const FileRead file = readRegularFile(path, SettingsFileLimit, BeyondLimit::Refuse);
    // A missing file is no fault: the defaults stand and no warning is given.
    if (!file.exists) return out;
    if (!file.ok) {
        out.warnings.push_back("tottle: " + file.error + "; using the default settings");
        return out;
    }
    const std::vector<IniLine> lines = iniLines(file.bytes);
    const Settings defaults;
    for (const std::span<const SettingEntry> entries : {settingsSchema(), placeSchema()})
        for (const SettingEntry& e : entries) {
            // A key the file lacks is passed over in silence. A value that take() refuses leaves
            // the member as it was, still at its default, so the warning can name that default as
            // the one in use.
            const std::optional<std::string> value = iniFind(file.bytes, lines, e.group, e.key);
            if (!value || e.take(out.settings, *value)) continue;
            out.warnings.push_back("tottle: " + path + ": " + keyText(e) + " \"" + excerpt(*value) +
                                   "\" is not " + e.expected() + "; using " + e.show(defaults));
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
    // One bad change returns before the disk is touched, so the changes are saved together or not
    // at all.
    for (const SettingChange& c : changes) {
        const SettingEntry* e = findSetting(c.group, c.key);
        if (!e) return cannot + "the game has no setting " + c.group + "/" + c.key;
        Settings scratch;
        if (!e->take(scratch, c.value))
            return cannot + keyText(*e) + " \"" + excerpt(c.value) + "\" is not " + e->expected();
        // Going through take() and show() gives the file's own spelling: "TRUE" for a switch is
        // saved as "true", and "02" for a choice "2" as "2".
        values.push_back({e->group, e->key, e->show(scratch)});
    }

    const std::string folder = folderOf(path);
    std::error_code ec;
    // No error when the folder is already there. It has to exist before it can be locked.
    fs::create_directories(folder, ec);
    if (ec) return cannot + "cannot make the folder " + folder + ": " + ec.message();
    // Two games saving at once take their turns, each reading what the other
    // wrote; the lock is the folder's, so it leaves no file behind. A folder
    // that cannot be locked is saved into all the same, and stderr says so.
    std::optional<FolderLock> lock;
    // Kept until the file has been written, so a save that fails, or has nothing to change, does
    // not print the warning.
    std::string unlocked;
    try {
        lock.emplace(folder);
    } catch (const FileError& error) {
        unlocked = error.what();
    }

    // Read only after the lock is taken. Read earlier, the text could lack what another game has
    // just saved, and writing it back would undo that change.
    const FileRead file = readRegularFile(path, SettingsFileLimit, BeyondLimit::Refuse);
    // A file that is there but cannot be read in full is left alone, as the new text is built from
    // its bytes and would lose the rest.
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
    // The same limit as for reading: a larger file would be refused by the next loadSettings().
    if (text.size() > SettingsFileLimit)
        return cannot + "it would be larger than " + sizeText(SettingsFileLimit) +
               "; nothing was saved";
    // Equal text needs no write, so the file is left untouched. A missing file does not count as
    // equal.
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

// Hands over all the place entries in one call, so they are written together under one lock rather
// than one by one.
std::string savePlace(const std::string& path, const Settings& s) {
    std::vector<SettingChange> changes;
    for (const SettingEntry& e : placeSchema()) changes.push_back({e.group, e.key, e.show(s)});
    return saveSettings(path, changes);
}

std::string settingsJson(const Settings& s) {
    // The schema keeps a group's keys together (schema::wellFormed).
    const std::span<const SettingEntry> entries = settingsSchema();
    Json all;
    // The inner loop moves i on. It runs at least once for each group, as the entry that names the
    // group matches itself, so the outer loop always ends.
    for (std::size_t i = 0; i < entries.size();) {
        const char* group = entries[i].group;
        Json one;
        for (; i < entries.size() && std::string_view(entries[i].group) == group; ++i) {
            const SettingEntry& e = entries[i];
            if (e.quotedInJson())
                one.field(e.key, e.show(s));
            else
                one.raw(e.key, e.show(s));
        }
        all.raw(group, one.str());
    }
    return all.str();
}

void dumpSettings(Json& j, const Settings& s, DrawScale scaleInEffect) {
    j.raw("settings", settingsJson(s));
    j.raw("scaleInEffect", scaleText(scaleInEffect));
}

// Each twentieth is five hundredths. 40 twentieths leave no remainder and give "2"; 36 give 1 and
// 16 * 5 = 80, shortened to "1.8"; 45 give 2 and 25, so "2.25"; 21 give 1 and 5, which needs the
// extra zero of "1.05".
std::string scaleText(DrawScale s) {
    // Twentieths are exact in two decimals: 1.8, 2.25, 1.05.
    const int t = s.twentieths(), whole = t / DrawScale::One, hundredths = t % DrawScale::One * 5;
    if (hundredths == 0) return std::to_string(whole);
    if (hundredths % 10 == 0) return std::to_string(whole) + "." + std::to_string(hundredths / 10);
    return std::to_string(whole) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

// The division drops the fraction and the tighter side decides: 1920 by 1080 gives 2 and 1, so 1.
// An area smaller than 800 by 600 still gets 1, and the picture is then larger than the area.
DrawScale wholeScale(int w, int h) {
    return DrawScale::whole(std::max(1, std::min(w / 800, h / 600)));
}

DrawScale autoScale(int w, int h) {
    // 800·t/20 <= w and 600·t/20 <= h, t in twentieths
    const DrawScale fill = DrawScale::ofTwentieths(std::min(w / 40, h / 30));
    // Fractions are kept only below 2. 1920 by 1080 gives min(48, 36) = 36 twentieths, drawn at
    // 1.8; 2560 by 1440 gives min(64, 48) = 48, or 2.4, and falls back to the whole scale 2.
    return fill.twentieths() >= 2 * DrawScale::One ? wholeScale(w, h) : fill;
}

// The fixed scale the player chose, or 0 when the scale follows the size. Callers use the 0 as
// false, so a fixed choice must never map to it.
int chosenScale(const Settings& s) {
    switch (s.scale) {
    case ScaleChoice::One: return 1;
    case ScaleChoice::Two: return 2;
    case ScaleChoice::Three: return 3;
    case ScaleChoice::Four: return 4;
    case ScaleChoice::Auto:
    case ScaleChoice::Whole: break;
    }
    return 0;
}

DrawScale scaleInEffect(const Settings& s, int w, int h) {
    if (const int chosen = chosenScale(s)) return DrawScale::whole(chosen);
    return s.scale == ScaleChoice::Whole ? wholeScale(w, h) : autoScale(w, h);
}

// Gives the fixed choice equal to s. A scale without one, such as 1.8 or 5, becomes Auto; Whole is
// never given.
ScaleChoice choiceKeeping(DrawScale s) {
    switch (s.twentieths()) {
    case 1 * DrawScale::One: return ScaleChoice::One;
    case 2 * DrawScale::One: return ScaleChoice::Two;
    case 3 * DrawScale::One: return ScaleChoice::Three;
    case 4 * DrawScale::One: return ScaleChoice::Four;
    default: return ScaleChoice::Auto;
    }
}

ScaleFit fitScale(const Settings& s, int w, int h, int freeW, int freeH) {
    const DrawScale wanted = scaleInEffect(s, w, h);
    // Only a fixed scale is held against the free area. Auto and Whole were worked out from w and
    // h and are returned as they are, with an empty message.
    if (!chosenScale(s) || (wanted.px(800) <= freeW && wanted.px(600) <= freeH))
        return {wanted, {}};
    // A fixed 3 needs 2400 by 1800 pixels. With 1920 by 1040 free it does not fit, and min(2, 1)
    // brings it down to 1. The settings are not changed, only the scale returned.
    const DrawScale used = wholeScale(freeW, freeH);
    return {used, scaleText(wanted) + "\u00d7 does not fit the screen's " + std::to_string(freeW) +
                      " \u00d7 " + std::to_string(freeH) + " free pixels: the game is drawn at " +
                      scaleText(used) + "\u00d7"};
}

// Empty when there is no configuration folder to put the file in, so a caller has to check before
// using the path.
std::string userSettingsPath() {
    const std::string config = xdgFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty()) return {};
    return (fs::path(config) / "tottle" / "tottle.conf").string();
}

} // namespace tottle
