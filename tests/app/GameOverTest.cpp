#include "InProcessGame.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace tottle::test;

// An enemy shut in a short corridor with the player throws until the energy
// is gone: the game ends with sound 3, the music comes back and the table opens.
TEST(GameOver, TheLastEnergyEndsTheGame) {
    GameFolder dir;
    dir.withSounds();
    dir.maze(1, {std::string(22, 'X'), "XSOFXXXXXXXXXXXXXXXXXX", std::string(22, 'X')});
    GameRun run = playInProcess(dir, "key F1\nwait 120000\ndump\nkey Right\nwait 100\ndump\n", 11);
    ASSERT_EQ(run.dumps().size(), 2u);
    QJsonObject d = run.dumps()[0];
    // After the end an arrow only flips the frame.
    QJsonObject after = run.dumps()[1];
    EXPECT_EQ(after["playerCell"], d["playerCell"]);
    EXPECT_EQ(after["player"], d["player"]);
    EXPECT_EQ(after["moveRequested"].toInt(), 0);
    EXPECT_NE(after["animFrame"], d["animFrame"]);
    EXPECT_EQ(d["energy"].toInt(), 0);
    EXPECT_TRUE(d["highPanel"].toBool());
    EXPECT_FALSE(d["timerSpel"].toObject()["enabled"].toBool());
    EXPECT_EQ(d["timerSpel"].toObject()["interval"].toInt(), 1000);
    // Level 1 with 0 points does not beat the default table: no name entry.
    EXPECT_TRUE(d["panelOK"].toBool());
    EXPECT_FALSE(d["hightextEnabled"].toBool());
    const auto sounds = run.sounds();
    auto last3 = std::find(sounds.rbegin(), sounds.rend(), "play 3");
    ASSERT_NE(last3, sounds.rend());
    EXPECT_EQ(*(last3 - 1), "loop 9"); // the music starts with the end
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "play 1"), 20); // 20 hits of 5
}
