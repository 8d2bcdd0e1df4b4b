/*
 * Runs the settings code on real files in temporary folders and compares the settings, the
 * warnings and the bytes left on disk with what each case expects. Loading gives settings together
 * with a list of warnings, so a bad value costs only itself; saving gives an error text that is
 * empty on success. The early tests cover reading, the middle ones saving and reading back, and
 * the later ones the step from a scale choice and a screen size to a drawing scale. The last test
 * changes the process's environment and puts it back. Most tests walk a table of cases, with a
 * trace naming the case that failed.
 */
#include "AllChanged.h"
#include "TempFolder.h"
#include "settings/Settings.h"
#include "toolkit/Keys.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tottle;
using tottle::test::allChanged;
using tottle::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Builds an expected value as the defaults plus the named changes, so a case lists only what
// should differ. The parameter is a plain function pointer: the lambdas passed in must capture
// nothing.
Settings with(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

// The lines of a file, for finding one among them.
std::vector<std::string> linesOf(const std::string& text) {
    // A line feed ends a line and does not start another: "a\nb\n" gives "a" and "b", with no
    // empty third line. Empty lines in between are kept, and an empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line feed runs to the end of the text; at then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Compares whole lines, not parts of them: a file with volume=50 does not count as having the line
// volume=5, which a plain search of the text would accept.
bool hasLine(const std::string& text, const std::string& line) {
    const auto lines = linesOf(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// Each text is loaded from its own file, and both the settings and the full list of warnings must
// match. A refused value falls back to its default while good keys beside it still count, as with
// volume=150 next to music=false.
TEST(SettingsFile, WhatEachFileGives) {
    struct Case {
        const char* what;
        const char* text;
        Settings expected;
        std::vector<std::string> warnings; // after "tottle: <path>: "
    };
    // Must agree with allChanged() field by field, so a setting added there needs its line here.
    // It is a named string because the first case keeps a pointer into it, which has to stay valid
    // while the cases are used.
    const std::string allText =
        "[display]\nscale=3\nwindow=window\n"
        "[sound]\nmusic=false\neffects=false\nvolume=42\n"
        "[play]\npauseOnFocusLoss=true\npauseInEditor=true\n"
        "pauseInSettings=false\nescapeCloses=false\n[editor]\nshowPreview=false\n"
        "askBeforeDiscard=false\n[keys]\nset=own\nown=I J K L 0\n";
    // Names are matched by case and values are not: Scale=2 is an unknown key and passes in
    // silence, while music=FALSE and scale=Auto are taken. The group counts as well, so scale=2
    // under [mine] changes nothing. Leading zeros are allowed up to a point: 002 is read as 2, but
    // the same number in ten digits is refused.
    const Case cases[] = {
        {"every key changed", allText.c_str(), allChanged(), {}},
        {"the defaults written out",
         "[display]\nscale=auto\nwindow=fullscreen\n[sound]\nmusic=true\neffects=true\n"
         "volume=100\n[play]\npauseOnFocusLoss=false\npauseInEditor=false\npauseInSettings=true\n"
         "escapeCloses=true\n"
         "[editor]\nshowPreview=true\naskBeforeDiscard=true\n[keys]\nset=arrows\n"
         "own=W A S D Space\n",
         Settings{},
         {}},
        {"an empty file", "", Settings{}, {}},
        {"only some keys, CR LF, any case, spaces",
         "[sound]\r\nvolume = 0\r\nmusic=FALSE\r\n[display]\r\nscale=Auto\r\nwindow=Window\r\n",
         with([](Settings& s) {
             // Zero is the low end of the range and a value in its own right; it must not be
             // mistaken for a missing volume, which would give 100.
             s.volume = 0;
             s.music = false;
             s.window = WindowMode::Window;
         }),
         {}},
        {"keys and groups the game does not know",
         "[display]\nzoom=9\nScale=2\n[mine]\nscale=2\ntheme=dark\n",
         Settings{},
         {}},
        {"scale out of range",
         "[display]\nscale=7\n",
         Settings{},
         {"display/scale \"7\" is not auto, whole, 1, 2, 3 or 4; using auto"}},
        {"scale zero, beside a good key",
         "[display]\nscale=0\nwindow=window\n",
         with([](Settings& s) { s.window = WindowMode::Window; }),
         {"display/scale \"0\" is not auto, whole, 1, 2, 3 or 4; using auto"}},
        {"scale with leading zeros, as every version read it",
         "[display]\nscale=002\n",
         with([](Settings& s) { s.scale = ScaleChoice::Two; }),
         {}},
        {"scale with ten digits",
         "[display]\nscale=0000000002\n",
         Settings{},
         {"display/scale \"0000000002\" is not auto, whole, 1, 2, 3 or 4; using auto"}},
        {"scale as a list",
         "[display]\nscale=1,2\n",
         Settings{},
         {"display/scale \"1,2\" is not auto, whole, 1, 2, 3 or 4; using auto"}},
        {"window unknown",
         "[display]\nwindow=maximised\n",
         Settings{},
         {"display/window \"maximised\" is not fullscreen or window; using fullscreen"}},
        {"a switch neither true nor false",
         "[sound]\nmusic=maybe\neffects=1\n",
         Settings{},
         {"sound/music \"maybe\" is not true or false; using true",
          "sound/effects \"1\" is not true or false; using true"}},
        {"volume not a number",
         "[sound]\nvolume=abc\n",
         Settings{},
         {"sound/volume \"abc\" is not a whole number from 0 to 100; using 100"}},
        {"volume too loud, beside a good key",
         "[sound]\nvolume=150\nmusic=false\n",
         with([](Settings& s) { s.music = false; }),
         {"sound/volume \"150\" is not a whole number from 0 to 100; using 100"}},
        {"volume negative",
         "[sound]\nvolume=-1\n",
         Settings{},
         {"sound/volume \"-1\" is not a whole number from 0 to 100; using 100"}},
        {"volume fractional",
         "[sound]\nvolume=5.5\n",
         Settings{},
         {"sound/volume \"5.5\" is not a whole number from 0 to 100; using 100"}},
        {"volume empty",
         "[sound]\nvolume=\n",
         Settings{},
         {"sound/volume \"\" is not a whole number from 0 to 100; using 100"}},
        {"volume huge",
         "[sound]\nvolume=99999999999999999999\n",
         Settings{},
         {"sound/volume \"99999999999999999999\" is not a whole number from 0 to 100; "
          "using 100"}},
        {"a play switch and the editor's",
         "[play]\nescapeCloses=no\n[editor]\nshowPreview=off\n",
         Settings{},
         {"play/escapeCloses \"no\" is not true or false; using true",
          "editor/showPreview \"off\" is not true or false; using true"}},
        {"WASD, in capitals",
         "[keys]\nset=WASD\n",
         with([](Settings& s) { s.keys.kind = KeySetKind::Wasd; }),
         {}},
        {"own keys in any case, spaced out, an arrow in its own place",
         "[keys]\nset=own\nown=  e  Left f12   g space\n",
         with([](Settings& s) {
             // The five keys stand for up, left, down, right and throw, in that order. Left is
             // accepted because it is second, the place for left, and F12 because only F1 to F6
             // and F11 are barred.
             s.keys.kind = KeySetKind::Own;
             s.keys.own = {'E', VirtualKey::Left, VirtualKey::F12, 'G', VirtualKey::Space};
         }),
         {}},
        {"a key set the game does not have",
         "[keys]\nset=joystick\n",
         Settings{},
         {"keys/set \"joystick\" is not arrows, wasd or own; using arrows"}},
        {"a line that is no key=value pair",
         "[sound]\nvolume 50\nmusic=false\n",
         with([](Settings& s) { s.music = false; }),
         {"line 2 is neither a [group] nor a key=value pair; it is skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no case can read a file that an earlier one wrote.
        const TempFolder dir;
        dir.write("tottle.conf", c.text);
        const SettingsRead read = loadSettings(dir.file("tottle.conf"));
        EXPECT_EQ(read.settings, c.expected);
        // The start of a warning holds the folder's path, known only at run time, so it is put in
        // front here. The lists are compared in order: the warning for music has to come before
        // the one for effects.
        std::vector<std::string> expected;
        for (const std::string& w : c.warnings)
            expected.push_back("tottle: " + dir.file("tottle.conf") + ": " + w);
        EXPECT_EQ(read.warnings, expected);
    }
}

// Own keys that could not have been chosen one after the other: the set
// stays as the file says, with the default own keys, and one warning.
TEST(SettingsFile, OwnKeysThatCannotBeTaken) {
    // The part of the warning after the quoted value, the same for each case below. It is searched
    // for inside the warning, so the path and the value in front of it are not checked here.
    const char* expected =
        "is not five keys for up, left, down, right and throw, such as W A S D Space, none of "
        "them F1 to F6, F11, P, M, Escape or Tab, an arrow or SPACE only in its own place, and "
        "each once; using W A S D Space";
    const struct {
        const char* what;
        const char* own;
    } cases[] = {
        {"four keys", "I J K L"},
        {"six keys", "I J K L X Y"},
        {"a key of the game's own", "I J K L P"},
        {"an F key of the game's", "F3 J K L X"},
        {"Escape", "I J K L Escape"},
        {"a key twice", "I J K I X"},
        {"an arrow in another place", "Down J K L X"},
        {"SPACE for a direction", "Space J K L X"},
        {"no such key", "I J K L Shift"},
        {"a list", "I,J,K,L,X"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder dir;
        dir.write("tottle.conf", std::string("[keys]\nset=own\nown=") + c.own + "\n");
        const SettingsRead read = loadSettings(dir.file("tottle.conf"));
        // Only the kind differs from the defaults: the player's choice of own keys is kept, and
        // the five keys are replaced together, not just the bad one.
        EXPECT_EQ(read.settings, with([](Settings& s) { s.keys.kind = KeySetKind::Own; }));
        // An assertion that stops the test, since the next line would read past the end of an
        // empty list.
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(expected), std::string::npos) << read.warnings[0];
    }
}

TEST(SettingsFile, AFileThatCannotBeReadGivesTheDefaultsAndOneWarning) {
    const TempFolder dir;
    // No file at all: the defaults, silently.
    SettingsRead read = loadSettings(dir.file("tottle.conf"));
    // A missing file is the normal state before the first save, so it gives no warning, unlike a
    // file that exists and cannot be used.
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_TRUE(read.warnings.empty());

    struct Case {
        const char* what;
        // Puts something unusable where the settings file belongs. A failed ASSERT inside one of
        // these functions leaves only that function, and the case then runs on.
        void (*make)(const TempFolder&);
        const char* reason;
    };
    // The pipe has no writer, so an ordinary blocking open for reading would hang the test instead
    // of failing it. The kind of file therefore has to be found out without waiting on it.
    const Case cases[] = {
        {"a folder", [](const TempFolder& d) { fs::create_directory(d.file("tottle.conf")); },
         "not a regular file"},
        {"a named pipe, never waited on",
         [](const TempFolder& d) { ASSERT_EQ(::mkfifo(d.file("tottle.conf").c_str(), 0600), 0); },
         "not a regular file"},
        {"larger than a settings file",
         [](const TempFolder& d) {
             // The first two lines are 17 bytes and the line feeds 65536, so 65553 in all, just
             // over 64 KiB. The volume in front is valid on purpose: the defaults expected below
             // show that an oversized file is not read in part.
             d.write("tottle.conf", "[sound]\nvolume=5\n" + std::string(64 * 1024, '\n'));
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder d;
        c.make(d);
        read = loadSettings(d.file("tottle.conf"));
        EXPECT_EQ(read.settings, Settings{});
        ASSERT_EQ(read.warnings.size(), 1u);
        const std::string& w = read.warnings[0];
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // warning begins with the program and the path.
        EXPECT_EQ(w.rfind("tottle: " + d.file("tottle.conf") + ": ", 0), 0u) << w;
        EXPECT_NE(w.find(c.reason), std::string::npos) << w;
        EXPECT_TRUE(w.ends_with("; using the default settings")) << w;
    }
}

TEST(SettingsFile, WithoutPermissionToReadTheDefaultsAndOneWarning) {
    // Permission bits do not hold root back, so the file would be read and the expectations below
    // would fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const TempFolder dir;
    dir.write("tottle.conf", "[sound]\nvolume=5\n");
    // With mode 0 the file is there but cannot be opened, which must give a warning where a
    // missing file gives none.
    ASSERT_EQ(::chmod(dir.file("tottle.conf").c_str(), 0), 0);
    const SettingsRead read = loadSettings(dir.file("tottle.conf"));
    EXPECT_EQ(read.settings, Settings{});
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("Permission denied"), std::string::npos) << read.warnings[0];
}

TEST(SettingsFile, ChangedKeysReadBackAndOnlyThoseAreWritten) {
    const TempFolder dir;
    // Neither the file nor its folders exist yet.
    const std::string path = dir.file("config/tottle/tottle.conf");
    const Settings changed = allChanged();
    // Saves one key at a time, so each save has to keep what the earlier ones wrote, and the first
    // has to make the folders. Since allChanged() leaves no setting at its default, a key missing
    // from settingKeys() shows up as a difference when the file is loaded.
    for (const SettingKey& k : settingKeys())
        ASSERT_EQ(saveSetting(path, changed, k.group, k.key), "") << k.group << "/" << k.key;
    EXPECT_EQ(loadSettings(path).settings, changed);
    EXPECT_TRUE(loadSettings(path).warnings.empty());

    // One more change: that key alone differs.
    Settings louder = changed;
    // 100 is also the default. It must still be written, because leaving the file alone would keep
    // the 42 saved before.
    louder.volume = 100;
    ASSERT_EQ(saveSetting(path, louder, "sound", "volume"), "");
    EXPECT_EQ(loadSettings(path).settings, louder);

    const TempFolder other;
    const std::string one = other.file("tottle.conf");
    ASSERT_EQ(saveSetting(one, changed, "display", "scale"), "");
    // The settings passed in differ from the defaults everywhere, yet the file holds just the key
    // that was named. The check of the names after it shows that no helper file stays behind.
    EXPECT_EQ(other.read("tottle.conf"), "[display]\nscale=3\n");
    EXPECT_EQ(other.names(), std::vector<std::string>{"tottle.conf"});
}

TEST(SettingsFile, WhatTheGameDoesNotKnowSurvivesASave) {
    const TempFolder dir;
    // Mixes refused values, an unknown key, an unknown group and a name with UTF-8 bytes. A save
    // that wrote out the loaded settings would turn scale=7 into auto and lose the rest.
    dir.write("tottle.conf", "[display]\nscale=7\nzoom=9\n"
                             "[sound]\nvolume=abc\nmusic=true\n"
                             "[mine]\nnote=hello world\nname=caf\xc3\xa9\n"
                             "[play]\nescapeCloses=maybe\n");
    // Two changes in one save: music replaces a line in a group that exists, and showPreview needs
    // a new [editor] group.
    ASSERT_EQ(saveSettings(dir.file("tottle.conf"),
                           {{"sound", "music", "false"}, {"editor", "showPreview", "false"}}),
              "");
    const std::string text = dir.read("tottle.conf");
    for (const char* line : {"[display]", "scale=7", "zoom=9", "[sound]", "volume=abc",
                             "music=false", "[mine]", "note=hello world", "name=caf\xc3\xa9",
                             "[play]", "escapeCloses=maybe", "[editor]", "showPreview=false"})
        EXPECT_TRUE(hasLine(text, line)) << line << " in\n" << text;
    // The old line has to be replaced; adding the new one below it would leave two values for one
    // key.
    EXPECT_FALSE(hasLine(text, "music=true")) << text;
    const SettingsRead read = loadSettings(dir.file("tottle.conf"));
    EXPECT_FALSE(read.settings.music);
    EXPECT_EQ(read.warnings.size(), 3u); // scale, volume and escapeCloses, still there
}

TEST(SettingsFile, ASaveThatFailsSaysWhyAndChangesNothing) {
    struct Case {
        const char* what;
        const char* name; // the settings file, in the test's folder
        void (*make)(const TempFolder&);
        std::vector<SettingChange> changes;
        const char* reason;
    };
    // The cases fail at different stages: making the folder, looking at what is there, following
    // links, checking the size, and checking the changes themselves. In the last two the file is
    // fine and only the request is wrong.
    const Case cases[] = {
        {"its folder is a file",
         "plain/tottle.conf",
         [](const TempFolder& d) { d.write("plain", "[sound]\nvolume=5\n"); },
         {{"sound", "music", "false"}},
         "cannot make the folder"},
        {"it is a folder",
         "tottle.conf",
         [](const TempFolder& d) { fs::create_directory(d.file("tottle.conf")); },
         {{"sound", "music", "false"}},
         "not a regular file"},
        {"it is a named pipe",
         "tottle.conf",
         [](const TempFolder& d) { ::mkfifo(d.file("tottle.conf").c_str(), 0600); },
         {{"sound", "music", "false"}},
         "not a regular file"},
        {"a link to a file of another program's",
         "tottle.conf",
         [](const TempFolder& d) {
             d.write("gitconfig", "[core]\n\teditor = vim\n[user]\n\tname = Wobbo\n");
             // The target is a relative name, which is looked up in the folder of the link, so it
             // leads to the file written just above.
             fs::create_symlink("gitconfig", d.file("tottle.conf"));
         },
         {{"sound", "music", "false"}},
         "cannot save: it leads to "},
        {"a link whose target's name holds a terminal's escape",
         "tottle.conf",
         [](const TempFolder& d) {
             // The literal is cut in two because a hex escape takes in every hex digit after it:
             // written in one piece, the c of config would become part of \x07. The expected
             // message shows both control bytes as visible text, so that printing it cannot drive
             // a terminal.
             d.write("git\x1b]0;pwned\x07"
                     "config",
                     "[core]\n\teditor = vim\n");
             fs::create_symlink("git\x1b]0;pwned\x07"
                                "config",
                                d.file("tottle.conf"));
         },
         {{"sound", "music", "false"}},
         "git\\x1B]0;pwned\\x07config, not a settings file"},
        {"a second name of a file of another program's",
         "tottle.conf",
         [](const TempFolder& d) {
             d.write("gitconfig", "[core]\n\teditor = vim\n");
             // A hard link is no link to be followed: both names are equal names of one regular
             // file, so the kind of file gives nothing away, unlike in the symbolic link cases.
             fs::create_hard_link(d.file("gitconfig"), d.file("tottle.conf"));
         },
         {{"sound", "music", "false"}},
         "cannot save: it is not a settings file of the game's; nothing was saved"},
        {"links that go round",
         "tottle.conf",
         [](const TempFolder& d) {
             // Each link leads to the other, so following them never reaches a file, and the
             // system's own error text is expected.
             fs::create_symlink("other.conf", d.file("tottle.conf"));
             fs::create_symlink("tottle.conf", d.file("other.conf"));
         },
         {{"sound", "music", "false"}},
         "Too many levels of symbolic links"},
        {"it would grow too large",
         "tottle.conf",
         [](const TempFolder& d) {
             // 7 bytes for the group line, 5 for note=, 65520 for the x's and a line feed make
             // 65533, three below 64 KiB. The file itself is within the limit; a [sound] group
             // with music=false adds at least 20 bytes and passes it.
             d.write("tottle.conf", "[mine]\nnote=" + std::string(64 * 1024 - 16, 'x') + "\n");
         },
         {{"sound", "music", "false"}},
         "would be larger than 64 KiB"},
        {"a key the game does not keep",
         "tottle.conf",
         [](const TempFolder& d) { d.write("tottle.conf", "[sound]\nmusic=true\n"); },
         {{"sound", "music", "false"}, {"sound", "bass", "11"}},
         "no setting sound/bass"},
        {"a value the key does not take",
         "tottle.conf",
         [](const TempFolder& d) { d.write("tottle.conf", "[sound]\nmusic=true\n"); },
         {{"sound", "volume", "loud"}},
         "sound/volume \"loud\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder d;
        c.make(d);
        // What each name is (a link stays a link), and a file's bytes.
        auto state = [&d](const std::string& n) {
            // Looks at the name itself without following it; the following kind of status would
            // report a link as its target and fail on the links that go round.
            const fs::file_type kind = fs::symlink_status(d.file(n)).type();
            // Only regular files are read, since opening a pipe with no writer could block. A
            // link's target lies in the same folder, so its bytes are compared under its own name.
            return std::pair(kind, kind == fs::file_type::regular ? d.read(n) : "");
        };
        const auto before = d.names();
        std::vector<std::pair<fs::file_type, std::string>> states;
        for (const std::string& n : before) states.push_back(state(n));
        const std::string error = saveSettings(d.file(c.name), c.changes);
        // The error starts with the path alone, without the "tottle: " that the warnings from
        // loading have.
        EXPECT_EQ(error.rfind(d.file(c.name) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The same names as before means that no half-written or temporary file is left. The
        // contents matter too: in the case with sound/bass the change to music is good, but it
        // must not be written when its neighbour is refused.
        EXPECT_EQ(d.names(), before);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(state(before[i]), states[i]) << before[i];
    }
}

TEST(SettingsFile, ASettingsFileThatIsALinkStaysALink) {
    const TempFolder dir;
    fs::create_directory(dir.file("dotfiles"));
    dir.write("dotfiles/tottle.conf", "[sound]\nvolume=5\n");
    // The target lies in another folder and is a settings file, so this link is followed where the
    // ones to a foreign file were refused.
    fs::create_symlink(dir.file("dotfiles/tottle.conf"), dir.file("tottle.conf"));
    ASSERT_EQ(saveSettings(dir.file("tottle.conf"), {{"sound", "music", "false"}}), "");
    // Renaming a new file over the path would put a plain file in the link's place and leave the
    // target with its old contents.
    EXPECT_TRUE(fs::is_symlink(dir.file("tottle.conf")));
    EXPECT_TRUE(hasLine(dir.read("dotfiles/tottle.conf"), "music=false"));
    EXPECT_TRUE(hasLine(dir.read("dotfiles/tottle.conf"), "volume=5"));
}

TEST(SettingsFile, TheDumpsObject) {
    // Compared as text, which fixes the order of groups and keys as well. Switches and the volume
    // are bare JSON values, while the scale is a string because it can be a word such as auto.
    EXPECT_EQ(settingsJson(Settings{}),
              R"({"display":{"scale":"auto","window":"fullscreen"},)"
              R"("sound":{"music":true,"effects":true,"volume":100},)"
              R"("play":{"pauseOnFocusLoss":false,"pauseInEditor":false,"pauseInSettings":true,)"
              R"("escapeCloses":true},)"
              R"("editor":{"showPreview":true,"askBeforeDiscard":true},)"
              R"("keys":{"set":"arrows","own":"W A S D Space"}})");
    // Parsed this time, so only the values count. A scale of 3 is still the string "3", while the
    // volume is the number 42.
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(settingsJson(allChanged()))).object();
    EXPECT_EQ(o["display"]["scale"], "3");
    EXPECT_EQ(o["display"]["window"], "window");
    EXPECT_EQ(o["sound"]["volume"], 42);
    EXPECT_EQ(o["sound"]["music"], false);
    EXPECT_EQ(o["play"]["pauseInEditor"], true);
    EXPECT_EQ(o["editor"]["showPreview"], false);
    EXPECT_EQ(o["editor"]["askBeforeDiscard"], false);
    EXPECT_EQ(o["keys"]["set"], "own");
    EXPECT_EQ(o["keys"]["own"], "I J K L 0");
}

// Auto fills the screen or the window in twentieths below 2 and in whole
// numbers from 2 up; Auto (whole numbers only) in whole numbers everywhere.
TEST(SettingsFile, TheScaleForAScreenOrAWindow) {
    struct Case {
        int w, h;
        const char* fill;  // Auto
        const char* whole; // Auto (whole numbers only)
    };
    // The scale is the smaller of width / 800 and height / 600, rounded down and kept from 1 to 4.
    // For 1366x768 that is 1.28, so 1.25 in twentieths and 1 in whole numbers; for 3840x2160 it is
    // 3.6, so 3. The pairs 839x629 and 840x630, and 1600x1199 and 1600x1200, lie on either side of
    // a step.
    const Case cases[] = {
        {1366, 768, "1.25", "1"},  {1440, 900, "1.5", "1"},   {1920, 1080, "1.8", "1"},
        {1920, 1200, "2", "2"},    {2560, 1080, "1.8", "1"},  {2560, 1440, "2", "2"},
        {3440, 1440, "2", "2"},    {3840, 2160, "3", "3"},    {1200, 900, "1.5", "1"},
        {5120, 2880, "4", "4"},    {7680, 4320, "4", "4"},    {800, 600, "1", "1"},
        {1599, 1199, "1.95", "1"}, {1600, 1199, "1.95", "1"}, {1600, 1200, "2", "2"},
        {839, 629, "1", "1"},      {840, 630, "1.05", "1"},   {640, 480, "1", "1"},
        {0, 0, "1", "1"},          {-5, 900, "1", "1"},
    };
    Settings whole;
    whole.scale = ScaleChoice::Whole;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(scaleText(autoScale(c.w, c.h)), c.fill);
        EXPECT_EQ(scaleText(scaleInEffect(Settings{}, c.w, c.h)), c.fill);
        EXPECT_EQ(scaleText(scaleInEffect(whole, c.w, c.h)), c.whole);
        // The picture fits, and its cells are whole pixels.
        const DrawScale s = autoScale(c.w, c.h);
        // Below 800x600 the scale stays at 1 and the picture is larger than the room, so a fit can
        // be asked for only from that size up.
        if (c.w >= 800 && c.h >= 600) {
            EXPECT_LE(s.px(800), c.w);
            EXPECT_LE(s.px(600), c.h);
        }
        // This is why the steps are twentieths: a cell of 20 becomes exactly as many pixels as the
        // scale has twentieths. At 1.05 that is 21, and 22 cells make 462, the same as 440 scaled
        // at once, so no rounding builds up across the field.
        EXPECT_EQ(s.px(20) * 22, s.px(440));
    }
    EXPECT_EQ(autoScale(1920, 1080).px(440), 792); // the field at 1.8: 36-pixel cells
    EXPECT_EQ(autoScale(1920, 1080).px(560), 1008);
    Settings s;
    s.scale = ScaleChoice::Four; // chosen: kept even where it does not fit
    // At 4 the picture needs 3200x2400 pixels. Turning such a choice down is left to fitScale.
    EXPECT_EQ(scaleInEffect(s, 1920, 1080), DrawScale::whole(4));
}

// A viewer shown in the game's place keeps the game's scale: the choice it
// takes gives that scale again on the same screen, at 1 too.
TEST(SettingsFile, AViewerKeepsTheScaleTheGameWasDrawnAt) {
    const struct {
        int w, h, twentieths;
    } cases[] = {{1920, 1080, 20}, {1920, 1080, 36}, {3840, 2160, 60},
                 {3840, 2160, 40}, {2560, 1440, 40}, {1200, 900, 30}};
    for (const auto& c : cases) {
        Settings s;
        // The choice is made from the scale alone, without the screen. 36 twentieths has to become
        // an automatic choice, as no fixed one gives 1.8, while 20 must not become Auto, which
        // would give 1.8 on the same 1920x1080 screen.
        s.scale = choiceKeeping(DrawScale::ofTwentieths(c.twentieths));
        EXPECT_EQ(scaleInEffect(s, c.w, c.h).twentieths(), c.twentieths)
            << c.w << " " << c.twentieths;
    }
}

// A chosen scale larger than the room the window may take is refused for the
// largest whole one that fits, with why; Auto always fits.
TEST(SettingsFile, AScaleTooLargeForTheScreenIsRefusedWithTheReason) {
    struct Case {
        ScaleChoice chosen;
        int freeW, freeH;
        const char* used;
        std::string refusal;
    };
    // Two needs 1600x1200, so 1040 rows are too few and 1 is used. Four in 2560x1400 falls to 2,
    // since 1400 / 600 is 2.33. At 640x480 not even 1 fits; it is used all the same, and the
    // refusal says so. Auto takes 1040 / 600 = 1.73 down to 1.7 and has nothing to refuse.
    const Case cases[] = {
        {ScaleChoice::Two, 1920, 1040, "1",
         "2\u00d7 does not fit the screen's 1920 \u00d7 1040 free pixels: the game is drawn at "
         "1\u00d7"},
        {ScaleChoice::Four, 2560, 1400, "2",
         "4\u00d7 does not fit the screen's 2560 \u00d7 1400 free pixels: the game is drawn at "
         "2\u00d7"},
        {ScaleChoice::Two, 1600, 1200, "2", ""},
        {ScaleChoice::One, 640, 480, "1",
         "1\u00d7 does not fit the screen's 640 \u00d7 480 free pixels: the game is drawn at "
         "1\u00d7"},
        {ScaleChoice::Auto, 1920, 1040, "1.7", ""},
        {ScaleChoice::Whole, 1920, 1040, "1", ""},
    };
    for (const Case& c : cases) {
        Settings s;
        s.scale = c.chosen;
        // Both pairs of sizes are the same here, so each expected scale follows from a single
        // room.
        const ScaleFit fit = fitScale(s, c.freeW, c.freeH, c.freeW, c.freeH);
        EXPECT_EQ(scaleText(fit.used), c.used) << c.freeW << "x" << c.freeH;
        EXPECT_EQ(fit.refusal, c.refusal);
    }
}

TEST(SettingsFile, AScaleIsWrittenInAsFewDecimalsAsItNeeds) {
    // The numbers are twentieths: 21 / 20 is 1.05 and needs both decimals, 22 / 20 is 1.1 and
    // drops the closing zero, and 60 / 20 is 3 with no point at all.
    const std::pair<int, const char*> cases[] = {{20, "1"},    {21, "1.05"}, {22, "1.1"},
                                                 {25, "1.25"}, {36, "1.8"},  {45, "2.25"},
                                                 {60, "3"},    {79, "3.95"}, {80, "4"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(scaleText(DrawScale::ofTwentieths(t)), text);
}

TEST(SettingsFile, WhereThePlayersFileIs) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_CONFIG_HOME counts. A relative or empty one is treated as if it were
    // unset, and the path is then built from HOME.
    const Case cases[] = {
        {"/xdg/config", "/xdg/config/tottle/tottle.conf"},
        {"relative/config", "/home/wobbo/.config/tottle/tottle.conf"},
        {"", "/home/wobbo/.config/tottle/tottle.conf"},
        {nullptr, "/home/wobbo/.config/tottle/tottle.conf"},
    };
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before anything is set, because setenv may make the pointers from getenv invalid. The
    // optional keeps unset apart from empty, so that the variable can be put back as it was.
    const std::optional<std::string> keptXdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::string keptHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/wobbo", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        // An expectation that lets the test go on: stopping here would skip the lines below and
        // leave the changed environment to later tests in the same process.
        EXPECT_EQ(userSettingsPath(), c.expected) << (c.xdg ? c.xdg : "unset");
    }
    if (keptXdg)
        ::setenv("XDG_CONFIG_HOME", keptXdg->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", keptHome.c_str(), 1);
}
