// A test game plays one maze handed over as text, with the rules of a game,
// and ends when the maze is cleared or the energy is used up, without a game
// over: no later level, no high score.
#include "GameRig.h"
#include <gtest/gtest.h>

namespace tottle::test {
namespace {

std::vector<std::string> lines(const std::vector<std::string>& rows) {
    return splitLines(mazeText("Test", rows));
}

// Start the test game as the Play button does.
void play(GameRig& r, const std::vector<std::string>& rows) {
    ASSERT_EQ(r.session.startTestGame(lines(rows)), Outcome::Started);
}

TEST(TestGame, PlaysTheGivenMazeFromAFreshStart) {
    GameRig r; // it holds no maze file at all
    r.start();
    r.tick();
    EXPECT_FALSE(r.fileError.empty()) << "a normal game reads level 1's file";
    r.fileError.clear();
    r.s().Score = 500;
    r.gauge.setProgress(20);

    play(r, boxedEnemyMaze({"XSOOOOOOOOOOOOOOOOOOOX"}));
    EXPECT_TRUE(r.session.testGame());
    EXPECT_EQ(r.s().Score, 0);
    EXPECT_EQ(r.gauge.Progress(), 100);
    EXPECT_EQ(r.gaugeAm.Progress(), 100);
    r.tick();
    EXPECT_EQ(r.fileError, "");
    EXPECT_EQ(r.s().PlayerCell, cellAt(2, 2));
    EXPECT_TRUE(r.shown(cellAt(26, 20)));
    EXPECT_TRUE(r.session.testGame());
    EXPECT_TRUE(r.timerSpel.enabled());
}

TEST(TestGame, EndsWhenTheMazeIsCleared) {
    GameRig r;
    play(r, openMaze({"XSOOOOOOOOOOOOOOOOOOOX"})); // no enemy: cleared at once
    r.tick();
    EXPECT_EQ(r.s().LevelNo, 2);
    EXPECT_TRUE(r.session.testGame());
    r.tick(); // where a game would load level 2
    EXPECT_EQ(r.testGameOvers, std::vector<bool>{true});
    EXPECT_EQ(r.gameOvers, 0);
    EXPECT_FALSE(r.session.testGame());
    EXPECT_FALSE(r.timerSpel.enabled());
    EXPECT_EQ(r.fileError, "") << "level 2's file is never read";
    EXPECT_TRUE(r.shown(cellAt(2, 1))) << "the board keeps the maze";
}

TEST(TestGame, EndsOnceWhenTheLastEnergyGoesTwiceInATick) {
    GameRig r;
    const CellIndex p = cellAt(10, 10);
    std::vector<std::string> rows = boxedEnemyMaze();
    rows[9][9] = 'S';
    play(r, rows);
    r.tick();
    r.sounds.clear();
    r.gauge.setProgress(5);
    r.s().balloon(1) = BalloonSlot{p - 1, Direction::Right, 1};
    r.s().balloon(2) = BalloonSlot{p + 22, Direction::Up, 1};
    r.tick();
    EXPECT_EQ(r.testGameOvers, std::vector<bool>{false});
    EXPECT_EQ(r.gameOvers, 0);
    EXPECT_EQ(r.sounds,
              (std::vector<std::string>{"play 1", "play 3", "loop 9", "play 1", "play 3"}));
    EXPECT_FALSE(r.session.testGame());

    // The next Start is a normal game again.
    r.maze(1, openMaze());
    r.start();
    EXPECT_FALSE(r.session.testGame());
}

} // namespace
} // namespace tottle::test
