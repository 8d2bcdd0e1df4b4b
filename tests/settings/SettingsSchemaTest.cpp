// The schema, entry by entry: each value a setting can take goes through the
// file and the dump and comes back as it was; each default and each refusal
// is the entry's. A setting added to the schema is tested here as it stands.
#include "TempFolder.h"
#include "settings/Settings.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <gtest/gtest.h>
#include <map>

using namespace tottle;
using tottle::test::TempFolder;

namespace {

std::string nameOf(const SettingEntry& e) {
    return std::string(e.group) + "/" + e.key;
}

// The settings with e at each value it can take, the default among them.
std::vector<Settings> valuesOf(const SettingEntry& e) {
    std::vector<Settings> out;
    if (e.type == SettingType::Keys) {
        for (const char* keys : {"W A S D Space", "I J K L 0", "Up F7 Enter 9 Space"}) {
            Settings s;
            EXPECT_TRUE(e.take(s, keys)) << keys;
            out.push_back(s);
        }
        return out;
    }
    std::vector<int> values = {e.lo, e.hi, (e.lo + e.hi) / 2, e.byDefault};
    if (e.type == SettingType::Choice)
        for (int i = e.lo; i <= e.hi; ++i) values.push_back(i);
    for (int v : values) {
        Settings s;
        e.set(s, v);
        out.push_back(s);
    }
    return out;
}

// The settings with e at a value other than its default.
Settings awayFromDefault(const SettingEntry& e) {
    for (const Settings& s : valuesOf(e))
        if (e.show(s) != e.show(Settings{})) return s;
    ADD_FAILURE() << nameOf(e) << " takes its default alone";
    return {};
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

QJsonObject dumped(const Settings& s) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(settingsJson(s))).object();
}

// What the dump of s shows for e.
QJsonValue dumpedAt(const Settings& s, const SettingEntry& e) {
    return dumped(s)[QString::fromLatin1(e.group)].toObject()[QString::fromLatin1(e.key)];
}

// The value as the dump should show it: by its type.
QJsonValue asJson(const SettingEntry& e, const Settings& s) {
    const QString text = QString::fromStdString(e.show(s));
    switch (e.type) {
    case SettingType::Switch: return e.get(s) != 0;
    case SettingType::Range: return e.get(s);
    case SettingType::Choice:
    case SettingType::Keys: return text;
    }
    return {};
}

} // namespace

TEST(SettingsSchema, EveryValueOfEveryEntryGoesThroughTheFileAndTheDump) {
    for (const SettingEntry& e : settingsSchema()) {
        for (const Settings& s : valuesOf(e)) {
            const std::string text = e.show(s);
            SCOPED_TRACE(nameOf(e) + "=" + text);
            const TempFolder dir;
            const std::string path = dir.file("tottle.conf");
            ASSERT_EQ(saveSetting(path, s, e.group, e.key), "");
            EXPECT_EQ(dir.read("tottle.conf"),
                      "[" + std::string(e.group) + "]\n" + e.key + "=" + text + "\n");
            const SettingsRead read = loadSettings(path);
            EXPECT_EQ(read.settings, s);
            EXPECT_TRUE(read.warnings.empty());
            EXPECT_EQ(settingValue(s, e.group, e.key), text);

            // Any case of the letters is the same value.
            Settings taken;
            EXPECT_TRUE(e.take(taken, upper(text)));
            EXPECT_EQ(taken, s);

            EXPECT_EQ(dumpedAt(s, e), asJson(e, s));
        }
    }
}

TEST(SettingsSchema, TheDefaultsAreTheEntriesDefaults) {
    const Settings defaults;
    std::string file;
    for (const SettingEntry& e : settingsSchema()) {
        SCOPED_TRACE(nameOf(e));
        const std::string text = e.type == SettingType::Keys     ? std::string(e.defaultKeys)
                                 : e.type == SettingType::Choice ? e.choices[e.byDefault].value
                                 : e.type == SettingType::Switch ? (e.byDefault ? "true" : "false")
                                                                 : std::to_string(e.byDefault);
        EXPECT_EQ(e.show(defaults), text);
        EXPECT_EQ(dumpedAt(defaults, e), asJson(e, defaults));
        // Any other value is not the default.
        for (const Settings& s : valuesOf(e)) {
            if (e.show(s) != text) {
                EXPECT_NE(s, defaults) << e.show(s);
            }
        }
        file += "[" + std::string(e.group) + "]\n" + e.key + "=" + text + "\n";
    }
    const TempFolder dir;
    dir.write("every-default.conf", file);
    dir.write("empty.conf", "");
    for (const char* name : {"every-default.conf", "empty.conf"}) {
        const SettingsRead read = loadSettings(dir.file(name));
        EXPECT_EQ(read.settings, defaults) << name;
        EXPECT_TRUE(read.warnings.empty()) << name;
    }
}

// A value no entry takes: the file gives that one setting its default and says
// so; a save refuses it and leaves the file as it was.
TEST(SettingsSchema, EachEntryRefusesAValueItDoesNotTake) {
    for (const SettingEntry& e : settingsSchema()) {
        SCOPED_TRACE(nameOf(e));
        // Every other setting away from its default, to see that it still reads.
        const TempFolder dir;
        const std::string path = dir.file("tottle.conf");
        Settings expected;
        for (const SettingEntry& other : settingsSchema()) {
            if (&other == &e) continue;
            const Settings changed = awayFromDefault(other);
            ASSERT_EQ(saveSetting(path, changed, other.group, other.key), "");
            ASSERT_TRUE(other.take(expected, other.show(changed)));
        }
        const std::string before = dir.read("tottle.conf");

        std::vector<std::string> bads = {"7?x", "", "true false"};
        if (e.type == SettingType::Range) bads.push_back(std::to_string(e.hi + 1));
        for (const std::string& bad : bads) {
            SCOPED_TRACE("\"" + bad + "\"");
            const std::string refusal = nameOf(e) + " \"" + bad + "\" is not " + e.expected();
            dir.write("tottle.conf", before + "[" + e.group + "]\n" + e.key + "=" + bad + "\n");
            const SettingsRead read = loadSettings(path);
            EXPECT_EQ(read.settings, expected);
            EXPECT_EQ(read.warnings, std::vector<std::string>{"tottle: " + path + ": " + refusal +
                                                              "; using " + e.show(Settings{})});

            dir.write("tottle.conf", before);
            EXPECT_EQ(saveSettings(path, {{e.group, e.key, bad}}),
                      path + ": cannot save: " + refusal);
            EXPECT_EQ(dir.read("tottle.conf"), before);
        }
    }
}

// The dump's object has the schema's groups and keys, in the file's order.
TEST(SettingsSchema, TheDumpFollowsTheSchemasOrder) {
    const std::string json = settingsJson(Settings{});
    std::size_t at = 0;
    std::string group;
    std::map<std::string, qsizetype> keys; // by group
    for (const SettingEntry& e : settingsSchema()) {
        if (group != e.group) {
            group = e.group;
            const std::size_t found = json.find("\"" + group + "\":{", at);
            ASSERT_NE(found, std::string::npos) << group;
            at = found;
        }
        const std::size_t found = json.find("\"" + std::string(e.key) + "\":", at);
        ASSERT_NE(found, std::string::npos) << nameOf(e);
        at = found;
        ++keys[group];
    }
    const QJsonObject o = dumped(Settings{});
    EXPECT_EQ(o.size(), static_cast<qsizetype>(keys.size()));
    for (const auto& [name, count] : keys)
        EXPECT_EQ(o[QString::fromStdString(name)].toObject().size(), count);
}
