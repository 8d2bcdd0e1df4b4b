// What a settings save keeps: every byte but the values it sets, the links a
// player made, and the other game's change when two save at once.
#include "AllChanged.h"
#include "TempFolder.h"
#include "settings/Settings.h"
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tottle;
using tottle::test::allChanged;
using tottle::test::TempFolder;
namespace fs = std::filesystem;

namespace {

const std::vector<SettingChange> MusicOff = {{"sound", "music", "false"}};

} // namespace

// Each file as it was and as the save leaves it, byte for byte.
TEST(SettingsSave, ChangesOnlyTheValuesItSets) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<SettingChange> changes;
        std::string after;
    };
    const Case cases[] = {
        {"a Windows path, a key in UTF-8, a list and quotes of the player's",
         "[mine]\npath=C:\\dir\\file\ncaf\xc3\xa9=1\nlist=a,b,c\nq=\"x y\"\n[sound]\nmusic=true\n",
         MusicOff,
         "[mine]\npath=C:\\dir\\file\ncaf\xc3\xa9=1\nlist=a,b,c\nq=\"x "
         "y\"\n[sound]\nmusic=false\n"},
        {"a key in Latin-1", "caf\xe9=1\n[sound]\nmusic=true\n", MusicOff,
         "caf\xe9=1\n[sound]\nmusic=false\n"},
        {"comments of both kinds", "# mine\n[sound]\n; quiet\nmusic=true\n", MusicOff,
         "# mine\n[sound]\n; quiet\nmusic=false\n"},
        {"a byte-order mark", "\xef\xbb\xbf[sound]\nmusic=true\n", MusicOff,
         "\xef\xbb\xbf[sound]\nmusic=false\n"},
        {"spaces around the = and a comment after the value",
         "[sound]\n  music = true   ; for now\n", MusicOff,
         "[sound]\n  music = false   ; for now\n"},
        {"a quoted value", "[sound]\nmusic=\"true\"\n", MusicOff, "[sound]\nmusic=false\n"},
        {"an empty value",
         "[sound]\nvolume=\n",
         {{"sound", "volume", "40"}},
         "[sound]\nvolume=40\n"},
        {"a line that is no pair", "[sound]\nvolume 50\nmusic=true\n", MusicOff,
         "[sound]\nvolume 50\nmusic=false\n"},
        {"the key twice: both", "[sound]\nmusic=true\n[sound]\nmusic=maybe\n", MusicOff,
         "[sound]\nmusic=false\n[sound]\nmusic=false\n"},
        {"a key the group lacks, after its last pair, CR LF ends",
         "[sound]\r\nvolume=5\r\n\r\n[mine]\r\nx=1\r\n", MusicOff,
         "[sound]\r\nvolume=5\r\nmusic=false\r\n\r\n[mine]\r\nx=1\r\n"},
        {"mixed line ends: a new line ends as the line before it", "[sound]\rvolume=5\n\n[mine]\n",
         MusicOff, "[sound]\rvolume=5\nmusic=false\n\n[mine]\n"},
        {"a group the file lacks, after a last line ending in a lone CR", "[mine]\nx=1\r", MusicOff,
         "[mine]\nx=1\r\r[sound]\rmusic=false\r"},
        {"a key of a group with no pairs yet", "[sound]\n; nothing yet\n", MusicOff,
         "[sound]\nmusic=false\n; nothing yet\n"},
        {"other groups and keys by case are the player's",
         "[Sound]\nmusic=true\n[sound]\nMusic=true\n", MusicOff,
         "[Sound]\nmusic=true\n[sound]\nMusic=true\nmusic=false\n"},
        {"a group the file lacks, after a last line with no end", "[mine]\nx=1", MusicOff,
         "[mine]\nx=1\n\n[sound]\nmusic=false\n"},
        {"a group the file lacks, after a blank line", "[mine]\nx=1\n\n", MusicOff,
         "[mine]\nx=1\n\n[sound]\nmusic=false\n"},
        {"keys of two groups at once, one there, one new",
         "[sound]\nmusic=true\n",
         {{"sound", "music", "false"}, {"keys", "set", "own"}, {"keys", "own", "I J K L 0"}},
         "[sound]\nmusic=false\n\n[keys]\nset=own\nown=I J K L 0\n"},
        {"a value it already has: no change", "[sound]\nmusic = false ; yes\n", MusicOff,
         "[sound]\nmusic = false ; yes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder dir;
        dir.write("tottle.conf", c.before);
        ASSERT_EQ(saveSettings(dir.file("tottle.conf"), c.changes), "");
        EXPECT_EQ(dir.read("tottle.conf"), c.after);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"tottle.conf"});
        const Settings read = loadSettings(dir.file("tottle.conf")).settings;
        for (const SettingChange& change : c.changes)
            EXPECT_EQ(settingValue(read, change.group, change.key), change.value) << change.key;
    }
}

// The file as the earlier version wrote it, through QSettings, from the
// player's own lines and every setting changed: read as it was meant, and the
// next save changes one value, not the lines that version had rewritten.
TEST(SettingsSave, AFileAnEarlierVersionWroteReadsAndSavesAsBefore) {
    const std::string earlier = "[display]\nscale=3\nwindow=window\n\n"
                                "[editor]\nshowPreview=false\n\n"
                                "[keys]\nown=I J K L 0\nset=own\n\n"
                                "[mine]\ncaf%E9=1\nlist=a, b, c\npath=C:\fir\\file\nq=x y\n\n"
                                "[play]\nescapeCloses=false\npauseInEditor=true\n"
                                "pauseOnFocusLoss=true\n\n"
                                "[sound]\neffects=false\nmusic=false\nvolume=42\n";
    const TempFolder dir;
    dir.write("tottle.conf", earlier);
    const SettingsRead read = loadSettings(dir.file("tottle.conf"));
    Settings expected = allChanged();
    expected.askBeforeDiscard = true; // that version had no such keys: their defaults
    expected.pauseInSettings = true;
    EXPECT_EQ(read.settings, expected);
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(saveSettings(dir.file("tottle.conf"), {{"sound", "volume", "100"}}), "");
    std::string after = earlier;
    after.replace(after.find("volume=42"), 9, "volume=100");
    EXPECT_EQ(dir.read("tottle.conf"), after);
}

// Values as a player may write them by hand, read as the earlier version read
// them.
TEST(SettingsSave, HandWrittenValuesReadAsBefore) {
    const TempFolder dir;
    dir.write("tottle.conf", "[display] \n window = Window \n"
                             "[sound]\nmusic=false ; quiet, please\neffects=\"false\"\n"
                             "volume=5\nvolume=7\n"
                             "[keys]\nown=\"I J K L 0\"\nset=own\n");
    const SettingsRead read = loadSettings(dir.file("tottle.conf"));
    Settings expected = allChanged();
    expected.scale = ScaleChoice::Auto;
    expected.volume = 7; // the later of two
    expected.pauseOnFocusLoss = expected.pauseInEditor = false;
    expected.escapeCloses = expected.showMazePreview = expected.askBeforeDiscard = true;
    expected.pauseInSettings = true;
    EXPECT_EQ(read.settings, expected);
    EXPECT_TRUE(read.warnings.empty());
}

// Links of the player's: the file they lead to is written and they stay
// links; a second name of the file keeps it.
TEST(SettingsSave, ThroughTheLinksAPlayerMade) {
    struct Case {
        const char* what;
        void (*make)(const TempFolder&);
        const char* written; // the file that gets the change
        const char* after;
    };
    const Case cases[] = {
        {"a link to a settings file in a folder of the player's",
         [](const TempFolder& d) {
             d.write("dotfiles/tottle.conf", "[sound]\nvolume=5\n");
             fs::create_symlink("dotfiles/tottle.conf", d.file("tottle.conf"));
         },
         "dotfiles/tottle.conf", "[sound]\nvolume=5\nmusic=false\n"},
        {"a link that leads nowhere yet",
         [](const TempFolder& d) {
             fs::create_symlink(d.file("dotfiles/tottle.conf"), d.file("tottle.conf"));
         },
         "dotfiles/tottle.conf", "[sound]\nmusic=false\n"},
        {"a link to a file of another name that holds the game's groups",
         [](const TempFolder& d) {
             d.write("dotfiles/games.ini", "[sound]\nvolume=5\n");
             fs::create_symlink("dotfiles/games.ini", d.file("tottle.conf"));
         },
         "dotfiles/games.ini", "[sound]\nvolume=5\nmusic=false\n"},
        {"a link to a file of another name with nothing in it yet",
         [](const TempFolder& d) {
             d.write("dotfiles/tottle.ini", "; Tottle\n");
             fs::create_symlink("dotfiles/tottle.ini", d.file("tottle.conf"));
         },
         "dotfiles/tottle.ini", "; Tottle\n\n[sound]\nmusic=false\n"},
        {"a hard link",
         [](const TempFolder& d) {
             d.write("dotfiles/tottle.conf", "[sound]\nvolume=5\n");
             fs::create_hard_link(d.file("dotfiles/tottle.conf"), d.file("tottle.conf"));
         },
         "dotfiles/tottle.conf", "[sound]\nvolume=5\nmusic=false\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder d;
        fs::create_directory(d.path() / "dotfiles");
        c.make(d);
        const bool wasLink = fs::is_symlink(d.file("tottle.conf"));
        ASSERT_EQ(saveSettings(d.file("tottle.conf"), MusicOff), "");
        EXPECT_EQ(fs::is_symlink(d.file("tottle.conf")), wasLink);
        EXPECT_EQ(d.read(c.written), c.after);
        EXPECT_EQ(d.read("tottle.conf"), c.after);
        EXPECT_FALSE(loadSettings(d.file("tottle.conf")).settings.music);
    }
}

// Two games that save a change each at the same moment: under the lock the
// later reads what the earlier wrote, so both changes stay. Run many times,
// since a lost change shows only in some races.
TEST(SettingsSave, GamesSavingAtOnceKeepEveryChange) {
    const TempFolder dir;
    const std::string path = dir.file("tottle.conf");
    constexpr int Rounds = 200;
    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        dir.write("tottle.conf", "[sound]\nmusic=true\neffects=true\n");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(go[1]);
                char byte;
                (void)::read(go[0], &byte, 1); // both wait here until the pipe closes
                const std::string error =
                    saveSettings(path, {{"sound", c ? "effects" : "music", "false"}});
                ::_exit(error.empty() ? 0 : 1);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const Settings s = loadSettings(path).settings;
        if (s.music || s.effects) ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << Rounds << " rounds";
    EXPECT_EQ(dir.names(), std::vector<std::string>{"tottle.conf"});
}

// A settings folder that cannot be locked (here: one that may be written but
// not listed, by a player, not root) is saved into all the same, and stderr
// says the lock is missing.
TEST(SettingsSave, AFolderThatCannotBeLockedIsSavedIntoAndSaysSo) {
    const TempFolder dir;
    dir.write("tottle.conf", "[sound]\nmusic=true\n");
    ::chmod(dir.file("tottle.conf").c_str(), 0666);
    ::chmod(dir.path().c_str(), 0333);
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(err[1], 2);
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            ::prctl(PR_SET_DUMPABLE, 1); // its /proc/self is its own again, as a player's is
        }
        ::_exit(saveSettings(dir.file("tottle.conf"), MusicOff).empty() ? 0 : 1);
    }
    ::close(err[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(said, "tottle: " + dir.file("tottle.conf") + ": saved without a lock (" +
                        dir.path().string() +
                        ": cannot lock: Permission denied): a game saving its settings at the "
                        "same moment could lose its change\n");
    EXPECT_EQ(dir.read("tottle.conf"), "[sound]\nmusic=false\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"tottle.conf"});
}
