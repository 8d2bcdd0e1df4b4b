// A seed and a script replay a game exactly: the same two give the same
// output to the byte and the same picture, another seed gives another game.
#include "Scenario.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace tottle::test;

namespace {

// Four enemies free to roam and throw, items to collect, walls to stop at.
std::vector<std::string> playground() {
    return openMaze({"XSOOOOOOOOOOOOOOOOOOOX", "XOOOEOOOOOAOOOOOOOKOOX", "XOOXXXXOOOOOOOOXXXXOOX",
                     "XOOOOOOOOOFOOOOOOOOOOX", "XOOOOOOOOOOOOOOOOOOOOX", "XODOOOOOOOOOOOOOOOODOX",
                     "XOOOOOFOOOOOOOOOOFOOOX", "XOOOOOOOOOOOOOOOOOOOOX", "XOOXXOOOOOEOOOOOOXXOOX",
                     "XOOOOOOOOOOOOOOOOOOOOX", "XOOOOOOOOOOFOOOOOOOOOX"});
}

// Start, then a round of arrows, throws and waits again and again, a pause
// in the middle, a dump after every round and a picture at the end.
std::string longGame(const std::string& shotFile) {
    const char* round[] = {"key Right", "wait 200", "key Down",  "key Space", "wait 300",
                           "key Right", "wait 100", "key Space", "key Left",  "wait 200",
                           "key Up",    "wait 100", "key Down",  "wait 400",  "key Space"};
    std::string script = "key F1\nwait 100\ndump\n";
    for (int r = 0; r < 16; ++r) {
        for (const char* line : round) script += std::string(line) + "\n";
        script += "dump\n";
        if (r == 7) script += "key P\nwait 2000\ndump\nkey P\n";
    }
    return script + "wait 1000\nshot " + shotFile + "\ndump\n";
}

struct Replay {
    GameRun run;
    std::string shot; // the PNG bytes of the picture
};

Replay play(unsigned long long seed) {
    GameFolder dir;
    dir.withSounds();
    dir.maze(1, playground());
    Replay r{runGame(dir, longGame(dir.file("play.png")), seed), dir.read("play.png")};
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    return r;
}

} // namespace

TEST(Replay, TheSameSeedAndScriptGiveTheSameBytes) {
    const Replay a = play(20261221), b = play(20261221);
    ASSERT_EQ(a.run.dumps().size(), 1u + 16 + 1 + 1);
    EXPECT_TRUE(a.run.out == b.run.out) << "the standard output differs";
    EXPECT_FALSE(a.shot.empty());
    EXPECT_TRUE(a.shot == b.shot) << "the picture differs";
    // The script played: the player moved and threw, the game paused, and
    // the enemies moved and threw.
    std::set<int> cells;
    bool threw = false, paused = false;
    for (const QJsonObject& d : a.run.dumps()) {
        cells.insert(d["playerCell"].toInt());
        threw |= d["ammo"].toInt() < 100;
        paused |= d["paused"].toBool();
    }
    EXPECT_GT(cells.size(), 3u);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(paused);
    EXPECT_NE(a.run.dumps()[1]["objects"], a.run.dumps()[0]["objects"]);
    const auto sounds = a.run.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "play 0"), sounds.end()) << "no enemy threw";
}

TEST(Replay, AnotherSeedGivesAnotherGame) {
    const Replay a = play(20261221), b = play(20261222);
    const auto da = a.run.dumps(), db = b.run.dumps();
    ASSERT_EQ(da.size(), db.size());
    EXPECT_NE(da.front()["cellsPicture"], db.front()["cellsPicture"]); // the walls are drawn
    EXPECT_NE(da, db);
}
