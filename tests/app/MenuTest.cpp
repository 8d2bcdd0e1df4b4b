/*
 * Checks the main window's commands: pause, start, credits, the maze editor and quit, and the
 * animation shown before the first game. Key presses and clicks on named areas are played as a
 * script, and the dumps between them show the state right after a command or some ticks later.
 * Where the keyboard focus lies matters as much as the key, since an open panel's button or a name
 * being entered can take keys from the main window.
 */
#include "InProcessGame.h"
#include <gtest/gtest.h>
#include <set>

using namespace tottle::test;

namespace {
// The F keeps the level alive. Without an enemy it would be cleared on its loading tick, and the
// tick after would close the game for want of maze 2.
void simpleMaze(const GameFolder& dir) {
    dir.withSounds();
    dir.maze(1, {std::string(22, 'X'), "XSOOOOOOOOOOOOOOOOOOOX", "XOOOOOOOOOOOOOOOOOOOFX",
                 "XOOOOOOOOOOOOOOOOOOOOX"});
}
bool paused(const QJsonObject& d) {
    return d["paused"].toBool();
}
bool ticking(const QJsonObject& d) {
    return d["timerSpel"].toObject()["enabled"].toBool();
}
} // namespace

TEST(Pause, BeforeAGamePDoesNothing) {
    GameFolder dir;
    simpleMaze(dir);
    GameRun run = playInProcess(dir, "key P\ndump\n");
    QJsonObject d = run.lastDump();
    EXPECT_FALSE(paused(d));
    EXPECT_FALSE(ticking(d));
    EXPECT_EQ(d["animFrame"].toInt(), 0); // every key flips the frame
}

TEST(Pause, PPausesAndResumesWhereTheGameStood) {
    GameFolder dir;
    simpleMaze(dir);
    // The four dumps fall right after the pause, 1000 ms into it, right after the resume and 100
    // ms later. The long wait would hold ten ticks if the timer still ran.
    GameRun run = playInProcess(
        dir, "key F1\nwait 300\nkey P\ndump\nwait 1000\ndump\nkey P\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_TRUE(paused(d[0]));
    EXPECT_FALSE(ticking(d[0]));
    EXPECT_EQ(d[0]["timerSpel"].toObject()["interval"].toInt(), 100);
    // Nothing moved and nothing was drawn while paused.
    for (const char* f : {"objects", "cellsVisible", "animFrame", "halfTick"})
        EXPECT_EQ(d[0][f], d[1][f]) << f;
    EXPECT_FALSE(paused(d[2]));
    EXPECT_TRUE(ticking(d[2]));
    EXPECT_NE(d[2]["halfTick"], d[3]["halfTick"]); // the tick runs again
}

TEST(Start, WhilePausedStartsAFreshUnpausedGame) {
    GameFolder dir;
    simpleMaze(dir);
    GameRun run =
        playInProcess(dir, "key F1\nwait 300\nkey P\nclick ImageStart\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    // The first dump comes before any tick of the new game: the counters are reset and loadLevel
    // is set, but maze 1 is loaded by the tick that the second dump follows.
    EXPECT_FALSE(paused(d[0]));
    EXPECT_TRUE(ticking(d[0]));
    EXPECT_EQ(d[0]["levelNo"].toInt(), 1);
    EXPECT_EQ(d[0]["point"].toString(), "0");
    EXPECT_EQ(d[0]["loadLevel"].toInt(), 1);
    EXPECT_FALSE(d[0]["timerCool"].toObject()["enabled"].toBool());
    EXPECT_EQ(d[1]["playerCell"].toInt(), 24);
}

TEST(Credits, F4OpensAndTheSecondF4GoesToTheOkButton) {
    GameFolder dir;
    simpleMaze(dir);
    // The panel is closed in three ways: Enter, Space and a click. Closing must give the focus
    // back to the main window, or the next F4 would go to the button and not open the panel again.
    GameRun run =
        playInProcess(dir, "key F4\ndump\nkey F4\ndump\nkey Enter\ndump\nkey F4\nkey Space\ndump\n"
                           "key F4\nclick Button1\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_TRUE(d[0]["panelCredit"].toBool());
    EXPECT_EQ(d[0]["focus"].toString(), "Button1");
    EXPECT_TRUE(d[1]["panelCredit"].toBool()); // the button took F4, the handler did not
    // The main window's handler flips the frame at every key, so an unchanged frame shows that the
    // key never reached it.
    EXPECT_EQ(d[1]["animFrame"], d[0]["animFrame"]);
    EXPECT_FALSE(d[2]["panelCredit"].toBool()); // Enter on OK
    EXPECT_EQ(d[2]["focus"].toString(), "MainForm");
    EXPECT_FALSE(d[3]["panelCredit"].toBool()); // SPACE on OK
    EXPECT_FALSE(d[4]["panelCredit"].toBool()); // a click on OK
}

TEST(Start, ClosesBothPanels) {
    GameFolder dir;
    simpleMaze(dir);
    // The two panels can be open together, so a start has to close both and take the focus back.
    GameRun run = playInProcess(dir, "key F2\nclick ImageCredit\ndump\nclick ImageStart\ndump\n");
    auto d = run.dumps();
    EXPECT_TRUE(d[0]["highPanel"].toBool());
    EXPECT_TRUE(d[0]["panelCredit"].toBool());
    EXPECT_FALSE(d[1]["highPanel"].toBool());
    EXPECT_FALSE(d[1]["panelCredit"].toBool());
    EXPECT_EQ(d[1]["focus"].toString(), "MainForm");
}

TEST(Quit, F5AndTheQuitAreaCloseAtOnce) {
    for (const char* how : {"key F5\n", "click ImageQuit\n"}) {
        GameFolder dir;
        simpleMaze(dir);
        GameRun run = playInProcess(dir, std::string("key F1\nwait 200\n") + how + "dump\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.of("closed").size(), 1u);
        // The script's dump comes after the quit, so an empty list shows that the game closed
        // before the next command. No message means that it closed without asking.
        EXPECT_TRUE(run.dumps().empty());
        EXPECT_TRUE(run.of("message").empty());
    }
}

TEST(IdleAnimation, ShowsOnlyFirstFrameBabiesUntilTheFirstStart) {
    GameFolder dir;
    simpleMaze(dir);
    // The dump is taken before F1, so it holds the idle field alone. The fixed seed makes the
    // count of babies the same in every run.
    GameRun run = playInProcess(dir, "wait 20000\ndump\nkey F1\nwait 5000\nkey F5\n", 3);
    QJsonObject d = run.lastDump();
    int shown = 0;
    const std::set<std::string> babies = {"b41", "b42", "b43", "b44", "b11", "b12", "b13", "b14"};
    for (int k = 1; k <= 616; ++k) {
        std::string p = cellPicture(d, k);
        // A cell that still has b1 has shown no baby. Second-frame pictures such as b42b are left
        // out of the set and would fail here.
        if (p != "b1") {
            EXPECT_TRUE(babies.count(p)) << p;
        }
        shown += cellVisible(d, k);
    }
    // 200 steps, half of them show a baby: a good part of the field, far from all.
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 200);
}

TEST(EditMaze, F3ShowsTheEditorAndTheGameGoesOn) {
    GameFolder dir;
    simpleMaze(dir);
    GameRun run = playInProcess(dir, "key F1\nwait 100\nclick ImageMazes\nwait 500\ndump\n");
    QJsonObject d = run.lastDump();
    EXPECT_TRUE(d["formMaze"].toObject()["visible"].toBool());
    EXPECT_TRUE(ticking(d));
}

TEST(Quit, WaitsWhileANameIsBeingEntered) {
    GameFolder dir;
    dir.withSounds();
    // Mazes without enemies clear one per tick, so 5100 ms covers the 50 levels and the tick that
    // ends the game.
    for (int level = 1; level <= 50; ++level) dir.maze(level, {std::string(22, 'X'), "XSOOX"});
    // After level 50 the game ends with a result for the table; the credits
    // panel opened and closed gives the keys back to the main window.
    GameRun run =
        playInProcess(dir, "key F1\nwait 5100\nclick ImageCredit\nkey Enter\nkey F5\ndump\n");
    EXPECT_TRUE(run.of("closed").empty());
    QJsonObject d = run.lastDump();
    // The name entry is still open: F5 neither closed the game nor ended the entry.
    EXPECT_FALSE(d["panelOK"].toBool());
    EXPECT_TRUE(d["hightextEnabled"].toBool());
}
