#include "InProcessGame.h"
#include <gtest/gtest.h>

using namespace tottle::test;

namespace {
// Start at row 3, column 3; a wall to the left of it, an energy item below.
void corridor(const GameFolder& dir) {
    dir.withSounds();
    dir.maze(1, {std::string(22, 'X'), "XOOOOOOOOOOOOOOOOOOOOX", "XXSOOOOOOOOOOOOOOOOOOX",
                 "XOEOOOOOOOOOOOOOOOOOFX", "XOOOOOOOOOOOOOOOOOOOOX"});
}
const int Start = 3 * 22 - 22 + 3; // row 3, column 3 = 47

QJsonObject player(const QJsonObject& d) {
    return d["player"].toObject();
}
} // namespace

TEST(Player, ArrowsOutsideARunningGameOnlyFlipTheFrame) {
    GameFolder dir;
    corridor(dir);
    // Before the first game, while paused, and (not here) after game over.
    GameRun run =
        playInProcess(dir, "key Right\ndump\nkey F1\nwait 100\nkey P\nkey Right\nwait 100\ndump\n");
    auto d = run.dumps();
    EXPECT_EQ(d[0]["animFrame"].toInt(), 0);
    EXPECT_EQ(d[0]["moveRequested"].toInt(), 0);
    EXPECT_EQ(d[0]["playerDir"].toInt(), 0);
    EXPECT_EQ(d[1]["playerCell"].toInt(), Start);
    EXPECT_EQ(player(d[1])["picture"].toString(), "b43");
    EXPECT_EQ(d[1]["moveRequested"].toInt(), 0);
}

TEST(Player, TurnsAtTheKeyAndStepsOnTheTick) {
    GameFolder dir;
    corridor(dir);
    GameRun run = playInProcess(
        dir,
        "key F1\nwait 100\nkey Right\ndump\nwait 100\ndump\nkey Right\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(player(d[0])["picture"].toString(), "b42"); // turned at once
    EXPECT_EQ(d[0]["moveRequested"].toInt(), 1);
    EXPECT_EQ(d[0]["playerCell"].toInt(), Start);
    EXPECT_EQ(d[1]["playerCell"].toInt(), Start + 1);
    EXPECT_EQ(player(d[1])["left"].toInt(), player(d[0])["left"].toInt() + 20);
    EXPECT_EQ(d[1]["moveRequested"].toInt(), 0);
    // The same arrow again leaves the picture as the step drew it.
    EXPECT_EQ(player(d[2])["picture"], player(d[1])["picture"]);
    // The step shows the frame chosen by the tick's animation frame.
    const QString expected = d[3]["animFrame"].toInt() == 1 ? "b42" : "b42b";
    EXPECT_EQ(player(d[3])["picture"].toString(), expected);
    EXPECT_EQ(d[3]["playerCell"].toInt(), Start + 2);
}

TEST(Player, LeftThenUpMakesOneStepUp) {
    GameFolder dir;
    corridor(dir);
    GameRun run =
        playInProcess(dir, "key F1\nwait 100\nkey Left\ndump\nkey Up\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    EXPECT_EQ(player(d[0])["picture"].toString(), "b44");
    EXPECT_EQ(player(d[1])["picture"].toString(), "b41");
    EXPECT_EQ(d[2]["playerCell"].toInt(), Start - 22);
    EXPECT_EQ(d[2]["playerDir"].toInt(), 1);
}

TEST(Player, WallsAndItemsStopTheStep) {
    GameFolder dir;
    corridor(dir);
    // Left is a wall; the energy item lies below the start until it is collected.
    GameRun run = playInProcess(dir, "key F1\nwait 100\nkey Left\nwait 100\ndump\n");
    QJsonObject d = run.lastDump();
    EXPECT_EQ(d["playerCell"].toInt(), Start);
    EXPECT_EQ(player(d)["picture"].toString(), "b44");
    EXPECT_EQ(d["moveRequested"].toInt(), 0);
    EXPECT_EQ(d["playerDir"].toInt(), 4);
}

TEST(Player, AnItemBesideThePlayerIsCollectedThenTheCellIsFree) {
    GameFolder dir;
    dir.withSounds();
    // The item is one column away from the start: one step brings the player beside it.
    dir.maze(1, {std::string(22, 'X'), "XSOEOOOOOOOOOOOOOOOOFX", "XOOOOOOOOOOOOOOOOOOOOX"});
    GameRun run = playInProcess(
        dir, "key F1\nwait 100\nkey Right\nwait 100\ndump\nkey Right\nwait 100\ndump\n");
    auto d = run.dumps();
    EXPECT_EQ(d[0]["playerCell"].toInt(), 25);
    EXPECT_FALSE(cellVisible(d[0], 26)); // collected in the tick of the step
    EXPECT_EQ(d[0]["point"].toString(), "20");
    EXPECT_EQ(d[1]["playerCell"].toInt(), 26);
}
