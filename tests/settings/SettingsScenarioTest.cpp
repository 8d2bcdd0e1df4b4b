// The settings in the running game, through the script driver: what a script
// run reads, what each choice changes, and what it never changes (the sound
// calls, the rules).
#include "Scenario.h"
#include <QJsonArray>
#include <gtest/gtest.h>

namespace tottle::test {
namespace {

// A game folder with a maze whose enemy sits boxed in, so a game runs on.
class SettingsGame : public ::testing::Test {
protected:
    void SetUp() override {
        folder.withSounds();
        folder.maze(1, boxedEnemyMaze());
    }
    // Runs the script with --settings FILE (a file of these lines) when given.
    GameRun run(const std::string& script, const std::string& settings = {}) {
        std::vector<std::string> extra;
        if (!settings.empty()) {
            folder.write("play.conf", settings);
            extra = {"--settings", folder.file("play.conf")};
        }
        GameRun r = runGame(folder, script, 1, extra);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    GameFolder folder;
};

QJsonObject group(const QJsonObject& dump, const char* name) {
    return dump.value("settings").toObject().value(name).toObject();
}

std::vector<int> gains(const QJsonObject& dump) {
    std::vector<int> g;
    for (const QJsonValue& v : dump.value("gains").toArray()) g.push_back(v.toInt());
    return g;
}

// A script run plays with the defaults, whatever the player's own settings
// file says, and never writes it; --settings plays with a file, read only.
TEST_F(SettingsGame, AScriptRunIgnoresThePlayersSettings) {
    const std::string planted = "[display]\nscale=2\nwindow=window\n[sound]\nmusic=false\n";
    TempFolder config;
    config.write("tottle.conf", planted);
    std::filesystem::create_directories(config.path() / "tottle");
    config.write("tottle/tottle.conf", planted);
    Launch launch;
    launch.args = {"--dir", folder.path().string(), "--headless", "--seed", "1", "--script", "-"};
    launch.env = {{"XDG_CONFIG_HOME", config.path().string()}};
    folder.write("s.txt", "key F11\ndump\n");
    launch.standardInput = folder.file("s.txt");
    const GameRun r = runTottle(launch);
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(group(d, "display").value("scale").toString(), "auto");
    EXPECT_EQ(group(d, "display").value("window").toString(), "window"); // F11 in this run
    EXPECT_TRUE(group(d, "sound").value("music").toBool());
    EXPECT_EQ(d.value("scaleInEffect").toInt(), 1);
    EXPECT_EQ(config.read("tottle/tottle.conf"), planted);

    const GameRun withFile = run("key F11\ndump\n", planted);
    EXPECT_EQ(group(withFile.lastDump(), "display").value("window").toString(), "fullscreen");
    EXPECT_FALSE(group(withFile.lastDump(), "sound").value("music").toBool());
    EXPECT_EQ(folder.read("play.conf"), planted) << "--settings is only read";
}

// Each pause choice pauses a running game as P does, and only when chosen.
TEST_F(SettingsGame, ThePauseChoices) {
    const struct {
        const char* settings;
        const char* how;
        bool paused;
    } cases[] = {
        {"", "deactivate", false},
        {"[play]\npauseOnFocusLoss=true\n", "deactivate", true},
        {"", "key F3", false},
        {"[play]\npauseInEditor=true\n", "key F3", true},
        {"[play]\npauseOnFocusLoss=true\n", "key F3", true}, // the editor takes the focus
        {"", "key F6", true},                                // Settings pauses unless told not to
        {"[play]\npauseInSettings=false\n", "key F6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.how);
        const GameRun r =
            run(std::string("key F1\nwait 500\n") + c.how + "\ndump\nwait 500\ndump\n", c.settings);
        const auto d = r.dumps();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].value("paused").toBool(), c.paused);
        EXPECT_EQ(d[0].value("timerSpel").toObject().value("enabled").toBool(), !c.paused);
        if (c.paused) {
            EXPECT_EQ(d[0].value("halfTick"), d[1].value("halfTick")); // the tick stands still
        }
    }
    // Before a game, or paused already, nothing is paused or resumed.
    const GameRun idle = run("deactivate\nkey F1\nwait 300\nkey P\ndeactivate\ndump\n",
                             "[play]\npauseOnFocusLoss=true\n");
    EXPECT_TRUE(idle.lastDump().value("paused").toBool());
    EXPECT_EQ(run("deactivate\ndump\n", "[play]\npauseOnFocusLoss=true\n")
                  .lastDump()
                  .value("paused")
                  .toBool(),
              false);
}

// Closing Settings resumes the pause that opening it made, and no other: not
// the player's own P, nor a game that was not under way.
TEST_F(SettingsGame, ClosingSettingsResumesOnlyItsOwnPause) {
    const struct {
        const char* before; // what comes before F6
        bool pausedWhileOpen, pausedAfter;
    } cases[] = {
        {"key F1\nwait 500\n", true, false},
        {"key F1\nwait 500\nkey P\n", true, true},
        {"wait 500\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const GameRun r =
            run(std::string(c.before) + "key F6\nwait 300\ndump\nclick FormSettings.Buttonclose\n"
                                        "wait 300\ndump\nwait 300\ndump\n");
        const auto d = r.dumps();
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[0].value("paused").toBool(), c.pausedWhileOpen);
        EXPECT_EQ(d[1].value("paused").toBool(), c.pausedAfter);
        if (c.pausedWhileOpen) { // a game: its tick runs again, or stands still
            EXPECT_EQ(d[1].value("timerSpel").toObject().value("enabled").toBool(), !c.pausedAfter);
            EXPECT_EQ(d[1].value("halfTick") == d[2].value("halfTick"), c.pausedAfter);
        }
    }
}

// The sound choices change only the gains: the same sound calls, at their times.
TEST_F(SettingsGame, TheSoundChoicesChangeOnlyTheGains) {
    const std::string script =
        "dump\nkey F1\nwait 300\nkey M\ndump\nwait 300\nkey M\ndump\nkey F1\n";
    const GameRun plain = run(script);
    const auto d = plain.dumps();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(gains(d[0]), std::vector<int>(10, 100));
    EXPECT_EQ(gains(d[1]), std::vector<int>(10, 0)); // M: all muted
    EXPECT_EQ(gains(d[2]), std::vector<int>(10, 100));
    const struct {
        const char* settings;
        int effects, music;
    } cases[] = {
        {"[sound]\nmusic=false\n", 100, 0},
        {"[sound]\neffects=false\n", 0, 100},
        {"[sound]\nvolume=50\n", 25, 25},
        {"[sound]\nvolume=0\nmusic=false\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const GameRun r = run(script, c.settings);
        std::vector<int> want(10, c.effects);
        want[9] = c.music;
        EXPECT_EQ(gains(r.dumps()[0]), want);
        EXPECT_EQ(r.sounds(), plain.sounds());
    }
}

// F11 switches between full screen and a window of 800 x 600; Escape closes
// the panels and the editor while escapeCloses is on.
TEST_F(SettingsGame, F11AndEscape) {
    const GameRun f11 = run("dump\nkey F11\ndump\nkey F11\ndump\n");
    const auto d = f11.dumps();
    ASSERT_EQ(d.size(), 3u);
    const QJsonObject windowed = d[1].value("layout").toObject();
    EXPECT_EQ(group(d[1], "display").value("window").toString(), "window");
    EXPECT_EQ(windowed.value("W").toInt(), 800);
    EXPECT_EQ(windowed.value("H").toInt(), 600);
    EXPECT_EQ(d[2].value("layout"), d[0].value("layout"));

    // Enter after each: the OK that Escape left open closes, and the keys go
    // to the main window again.
    const std::string escapes = "key F4\nkey Escape\ndump\nkey Enter\nkey F2\nkey Escape\ndump\n"
                                "key Enter\nkey F3\nkey Escape\ndump\n";
    const GameRun on = run(escapes);
    for (const QJsonObject& e : on.dumps()) {
        EXPECT_FALSE(e.value("panelCredit").toBool());
        EXPECT_FALSE(e.value("highPanel").toBool());
        EXPECT_FALSE(e.value("formMaze").toObject().value("visible").toBool());
    }
    const GameRun off = run(escapes, "[play]\nescapeCloses=false\n");
    const auto o = off.dumps();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_TRUE(o[0].value("panelCredit").toBool());
    EXPECT_TRUE(o[1].value("highPanel").toBool());
    EXPECT_TRUE(o[2].value("formMaze").toObject().value("visible").toBool());
}

} // namespace
} // namespace tottle::test
