// The play session on its own: every command in every state, with what it
// comes to and the state it leaves; Start's steps; the game over, the test
// game's end and the replay's end, each through the session.
#include "GameRig.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace tottle::test {
namespace {

// Where a session stands, as a test reads it back.
enum class Where { Title, Running, Paused, NameEntry, TestGame, TestPaused };

// Turns a Where into the words a failing check shows. The switch has no default, so a compiler
// that warns about unhandled enumerators points here when Where gains a value.
const char* whereName(Where w) {
    switch (w) {
    case Where::Title: return "title";
    case Where::Running: return "running";
    case Where::Paused: return "paused";
    case Where::NameEntry: return "name entry";
    case Where::TestGame: return "test game";
    case Where::TestPaused: return "test game paused";
    }
    // Reached only by a value outside the enumerators; it keeps a return on every path.
    return "?";
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Where. With it, a failed EXPECT_EQ on two positions prints, say, "paused" and "running" instead
// of raw values.
void PrintTo(Where w, std::ostream* os) {
    *os << whereName(w);
}

// Folds two answers of the session, state() and testGame(), into one value that a table can hold.
// The test flag is asked only while running or paused; a Title or NameEntry result therefore says
// nothing about it, and a test that cares must check testGame() itself.
Where where(const PlaySession& s) {
    switch (s.state()) {
    case PlayState::Title: return Where::Title;
    case PlayState::NameEntry: return Where::NameEntry;
    case PlayState::Running: return s.testGame() ? Where::TestGame : Where::Running;
    case PlayState::Paused: return s.testGame() ? Where::TestPaused : Where::Paused;
    }
    // As in whereName, only a value outside the enumerators gets here.
    return Where::Title;
}

// The player at row 2, column 2, an enemy boxed in far off: the level goes on
// and nothing moves or throws but what a test puts there.
std::vector<std::string> arena() {
    // The row's S is where the player starts, with open cells to its right. Tests rely on that
    // free neighbour when they put a balloon at PlayerCell + 1.
    return boxedEnemyMaze({"XSOOOOOOOOOOOOOOOOOOOX"});
}

// The same maze as arena(), but as the separate text lines startTestGame takes, so an ordinary
// game and a test game are played on the same ground.
std::vector<std::string> arenaLines() {
    return splitLines(mazeText("Test", arena()));
}

// The rig with the arena put in as maze 1 before any game starts, since the first tick after a
// start loads the level from it. Tests build a new Play for each case, so no timer, score or panel
// carries over from one case to the next.
struct Play : GameRig {
    Play() { maze(1, arena()); }
    void running() {
        start();
        tick(); // loads level 1
    }
    // An enemy's balloon beside the player takes the last energy in the next tick.
    void loseLastEnergy() {
        // Needs a loaded level, because the balloon is placed relative to PlayerCell. The gauge
        // goes down to 5 so that a single hit is enough: the balloon stands one cell to the right
        // and flies left, into the player.
        gauge.setProgress(5);
        s().balloon(1) = BalloonSlot{s().PlayerCell + 1, Direction::Left, 1};
        tick();
    }
    // ASSERT_EQ returns from this helper alone, not from the test that called it. If the start
    // fails, the tick is skipped and the caller goes on, so a caller should confirm the position
    // it expects.
    void testGame() {
        ASSERT_EQ(session.startTestGame(arenaLines()), Outcome::Started);
        tick();
    }
};

// The states a command is tried in, each set up as a player gets there.
struct Stand {
    // Used in the failure trace, to tell which setup a failed check belongs to.
    const char* name;
    Where is;
    // Expects a Play fresh from its constructor and brings it to the position in `is`.
    std::function<void(Play&)> reach;
};
// The order is part of the contract: the answers in the command table are matched to these entries
// by position, and one test takes the name entry as stands[4]. A new entry in the middle shifts
// both.
const Stand stands[] = {
    {"before the first game", Where::Title, [](Play&) {}},
    {"after a game over", Where::Title,
     [](Play& p) {
         p.running();
         p.loseLastEnergy(); // level 1, 0 points: equal to entry 9, no name
     }},
    {"a game running", Where::Running, [](Play& p) { p.running(); }},
    {"a game paused", Where::Paused,
     [](Play& p) {
         p.running();
         p.session.handle(Command::Pause);
     }},
    {"a name entry", Where::NameEntry,
     [](Play& p) {
         p.running();
         // Set after running(), because a start puts the score back to 0. With 10 points on level
         // 1 the result beats entry 9, where 0 points only equals it, and so the game over asks
         // for a name.
         p.game.SetScore(10);
         p.loseLastEnergy();
     }},
    {"a test game", Where::TestGame, [](Play& p) { p.testGame(); }},
    {"a test game paused", Where::TestPaused,
     [](Play& p) {
         p.testGame();
         p.session.handle(Command::Pause);
     }},
};
// Sizes the answers of each Row. A row with too many answers does not compile, but one with too
// few does: the rest are value-initialized, so a new stand needs an answer written into every row.
constexpr std::size_t StandCount = std::size(stands);

// Checks the setups before other tests lean on them, and ties each position to what the timers and
// panels show.
TEST(PlaySession, EachSetupIsWhereItSaysAndTheWidgetsHoldIt) {
    for (const Stand& stand : stands) {
        SCOPED_TRACE(stand.name);
        Play p;
        stand.reach(p);
        ASSERT_EQ(where(p.session), stand.is);
        // A paused game counts as under way; only the title and the name entry do not.
        const bool underWay = stand.is != Where::Title && stand.is != Where::NameEntry;
        const bool paused = stand.is == Where::Paused || stand.is == Where::TestPaused;
        // The game timer carries two facts. Its interval tells whether a game is under way, its
        // enabled flag whether that game is moving: a paused game keeps its interval but is
        // disabled, while at the title both are off.
        EXPECT_EQ(p.timerSpel.interval() != NoGameInterval, underWay);
        EXPECT_EQ(p.timerSpel.enabled(), underWay && !paused);
        EXPECT_EQ(p.labelpause.isShown(), paused);
        EXPECT_EQ(p.panelOK.isShown(), stand.is != Where::NameEntry);
    }
}

// What each command comes to in each state of `stands`, and where it leaves
// the session.
struct Answer {
    Outcome outcome;
    Where after;
};
// One action with its answer for each stand. The action is a function rather than a Command so
// that startTestGame, pauseIfRunning and replayEnd can stand in the same table as the commands.
struct Row {
    const char* name;
    std::function<Outcome(PlaySession&)> act;
    Answer in[StandCount];
};

// Captures the command by value, since the parameter is gone by the time the returned function
// runs. It goes through handle(), the way of a click, so no animation frame is flipped.
std::function<Outcome(PlaySession&)> command(Command c) {
    return [c](PlaySession& s) { return s.handle(c); };
}

TEST(PlaySession, EveryCommandInEveryState) {
    using O = Outcome;
    using W = Where;
    // Columns: before the first game, after a game over, running, paused,
    // name entry, test game, test game paused.
    const Row rows[] = {
        {"a key that stands for nothing",
         command(Command::None),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Ignored, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Ignored, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"throw",
         command(Command::Throw),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Played, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Played, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"start",
         command(Command::Start),
         {{O::Started, W::Running},
          {O::Started, W::Running},
          {O::Started, W::Running},
          {O::Started, W::Running},
          {O::Refused, W::NameEntry},
          {O::Started, W::Running},
          {O::Started, W::Running}}},
        {"high scores",
         command(Command::HighScores),
         {{O::HighScores, W::Title},
          {O::HighScores, W::Title},
          {O::HighScores, W::Running},
          {O::HighScores, W::Paused},
          {O::HighScores, W::NameEntry},
          {O::HighScores, W::TestGame},
          {O::HighScores, W::TestPaused}}},
        {"edit mazes",
         command(Command::EditMazes),
         {{O::Editor, W::Title},
          {O::Editor, W::Title},
          {O::Editor, W::Running},
          {O::Editor, W::Paused},
          {O::Editor, W::NameEntry},
          {O::Editor, W::TestGame},
          {O::Editor, W::TestPaused}}},
        {"credits",
         command(Command::Credits),
         {{O::Credits, W::Title},
          {O::Credits, W::Title},
          {O::Credits, W::Running},
          {O::Credits, W::Paused},
          {O::Credits, W::NameEntry},
          {O::Credits, W::TestGame},
          {O::Credits, W::TestPaused}}},
        {"quit",
         command(Command::Quit),
         {{O::Quit, W::Title},
          {O::Quit, W::Title},
          {O::Quit, W::Running},
          {O::Quit, W::Paused},
          {O::Refused, W::NameEntry},
          {O::Quit, W::TestGame},
          {O::Quit, W::TestPaused}}},
        {"walk left",
         command(Command::WalkLeft),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Played, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Played, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"walk right",
         command(Command::WalkRight),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Played, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Played, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"walk up",
         command(Command::WalkUp),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Played, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Played, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"walk down",
         command(Command::WalkDown),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Played, W::Running},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Played, W::TestGame},
          {O::Ignored, W::TestPaused}}},
        {"pause",
         command(Command::Pause),
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Paused, W::Paused},
          {O::Resumed, W::Running},
          {O::Ignored, W::NameEntry},
          {O::Paused, W::TestPaused},
          {O::Resumed, W::TestGame}}},
        {"settings",
         command(Command::Settings),
         {{O::Settings, W::Title},
          {O::Settings, W::Title},
          {O::Settings, W::Running},
          {O::Settings, W::Paused},
          {O::Refused, W::NameEntry},
          {O::Settings, W::TestGame},
          {O::Settings, W::TestPaused}}},
        {"full screen",
         command(Command::FullScreen),
         {{O::FullScreen, W::Title},
          {O::FullScreen, W::Title},
          {O::FullScreen, W::Running},
          {O::FullScreen, W::Paused},
          {O::FullScreen, W::NameEntry},
          {O::FullScreen, W::TestGame},
          {O::FullScreen, W::TestPaused}}},
        {"mute",
         command(Command::Mute),
         {{O::Mute, W::Title},
          {O::Mute, W::Title},
          {O::Mute, W::Running},
          {O::Mute, W::Paused},
          {O::Mute, W::NameEntry},
          {O::Mute, W::TestGame},
          {O::Mute, W::TestPaused}}},
        {"play a test game",
         [](PlaySession& s) { return s.startTestGame(arenaLines()); },
         {{O::Started, W::TestGame},
          {O::Started, W::TestGame},
          {O::Started, W::TestGame},
          {O::Started, W::TestGame},
          {O::Refused, W::NameEntry},
          {O::Started, W::TestGame},
          {O::Started, W::TestGame}}},
        {"pause if running",
         [](PlaySession& s) { return s.pauseIfRunning(); },
         {{O::Ignored, W::Title},
          {O::Ignored, W::Title},
          {O::Paused, W::Paused},
          {O::Ignored, W::Paused},
          {O::Ignored, W::NameEntry},
          {O::Paused, W::TestPaused},
          {O::Ignored, W::TestPaused}}},
        {"the replay's end",
         [](PlaySession& s) { return s.replayEnd(); },
         {{O::Title, W::Title},
          {O::Title, W::Title},
          {O::Title, W::Title},
          {O::Title, W::Title},
          {O::Title, W::Title},
          {O::Title, W::Title},
          {O::Title, W::Title}}},
    };
    // Each pair of row and stand gets its own Play, so an action that ends or restarts a game
    // cannot colour the next answer.
    for (const Row& row : rows)
        for (std::size_t i = 0; i < StandCount; ++i) {
            SCOPED_TRACE(std::string(row.name) + " in " + stands[i].name);
            Play p;
            stands[i].reach(p);
            // The action runs in this check and changes the session, so the position must be read
            // in a later statement. Example: "pause" in "a game paused" must return Resumed here,
            // and the next check must then find Running.
            EXPECT_EQ(row.act(p.session), row.in[i].outcome);
            EXPECT_EQ(where(p.session), row.in[i].after);
        }
}

// handle() and keyDown() take the same commands; the difference tested here is that only keyDown()
// changes AnimFrame, even for a command that is then ignored or refused.
TEST(PlaySession, AKeyFlipsTheFrameFirstWhateverItStandsForAndAClickDoesNot) {
    for (const Stand& stand : stands) {
        SCOPED_TRACE(stand.name);
        for (Command c : {Command::None, Command::Quit, Command::Pause, Command::WalkUp,
                          Command::HighScores, Command::Settings}) {
            Play p;
            stand.reach(p);
            // Read after the setup, so whatever the setup's ticks did to the frame is left out of
            // the comparison.
            const std::int32_t frame = p.s().AnimFrame;
            p.session.handle(c);
            EXPECT_EQ(p.s().AnimFrame, frame) << "a click";
            // The command now acts a second time on the same session: Pause in a running game was
            // paused by the click and is resumed by this key. The frame must change either way.
            p.session.keyDown(c);
            EXPECT_NE(p.s().AnimFrame, frame) << "a key";
        }
    }
}

// Before the start, what it should reset is put in the opposite state: panels shown, idle timer
// on, score at 70. Without that, the checks for hidden panels and a zero score could pass although
// Start did nothing.
TEST(PlaySession, StartTakesItsStepsInOrderFromAPausedGame) {
    Play p;
    p.running();
    p.session.handle(Command::Pause);
    p.highPanel.setShown(true);
    p.panelCredit.setShown(true);
    p.timerCool.setEnabled(true);
    p.game.SetScore(70);
    // Drops the sounds of the setup, so the list compared at the end holds those of this Start
    // alone.
    p.sounds.clear();
    EXPECT_EQ(p.session.handle(Command::Start), Outcome::Started);
    EXPECT_EQ(p.timerSpel.interval(), GameTickInterval);
    EXPECT_TRUE(p.timerSpel.enabled());
    EXPECT_FALSE(p.timerCool.enabled()) << "the idle animation ends";
    EXPECT_FALSE(p.highPanel.isShown());
    EXPECT_FALSE(p.panelCredit.isShown());
    EXPECT_FALSE(p.labelpause.isShown()) << "a new game is not paused";
    EXPECT_EQ(p.s().Score, 0);
    EXPECT_EQ(p.s().LevelNo, 1);
    EXPECT_EQ(p.s().LoadLevel, 1) << "the next tick loads level 1";
    // NewGame's music, then the music off and the fanfare.
    EXPECT_EQ(p.sounds, (std::vector<std::string>{"loop 9", "stop 9", "play 8"}));
}

TEST(PlaySession, StartDuringANameEntryChangesNothing) {
    Play p;
    // Picks the name entry by its position in `stands`; the assertion below stops the test if the
    // order has changed.
    stands[4].reach(p);
    ASSERT_EQ(where(p.session), Where::NameEntry);
    p.sounds.clear();
    // A full copy, so the comparison at the end covers every field GameState compares, not just
    // the few a start is known to touch.
    const GameState before = p.s();
    EXPECT_EQ(p.session.keyDown(Command::Start), Outcome::Refused);
    EXPECT_EQ(p.session.startTestGame(arenaLines()), Outcome::Refused);
    EXPECT_TRUE(p.sounds.empty());
    EXPECT_EQ(p.timerSpel.interval(), NoGameInterval);
    EXPECT_FALSE(p.timerSpel.enabled());
    EXPECT_TRUE(p.highPanel.isShown());
    // The refused key still flips the frame, so that one field is put back before comparing;
    // anything else that differs is a failure.
    GameState after = p.s();
    after.AnimFrame = before.AnimFrame; // the key's first step
    EXPECT_EQ(after, before);
}

// No tick runs between the keys, so the requested step is still waiting when the throw comes. With
// 0 balloons the throw is ignored and MoveRequested stays 1; with 1 balloon it is played, the step
// drops to 0 and the balloon gauge to 0.
TEST(PlaySession, AThrowNeedsABalloonAndAThrowThatIsNotMadeKeepsTheStep) {
    Play p;
    p.running();
    EXPECT_EQ(p.session.keyDown(Command::WalkRight), Outcome::Played);
    EXPECT_EQ(p.s().MoveRequested, 1);
    p.gaugeAm.setProgress(0);
    EXPECT_EQ(p.session.keyDown(Command::Throw), Outcome::Ignored);
    EXPECT_EQ(p.s().MoveRequested, 1);
    p.gaugeAm.setProgress(1);
    EXPECT_EQ(p.session.keyDown(Command::Throw), Outcome::Played);
    EXPECT_EQ(p.s().MoveRequested, 0) << "a throw cancels the step";
    EXPECT_EQ(p.gaugeAm.Progress(), 0);
}

TEST(PlaySession, APauseHoldsTheTickUntilPAgain) {
    Play p;
    p.running();
    EXPECT_EQ(p.session.handle(Command::Pause), Outcome::Paused);
    EXPECT_EQ(p.timerSpel.interval(), GameTickInterval) << "a paused game is under way";
    const GameState before = p.s();
    // The random generator's state is kept beside the game state, because a tick that drew a
    // number without moving anything would otherwise go unseen.
    const auto draws = p.rng.state();
    for (int i = 0; i < 5; ++i) p.tick();
    EXPECT_EQ(p.s(), before);
    EXPECT_EQ(p.rng.state(), draws) << "no tick, no draw";
    EXPECT_EQ(p.session.keyDown(Command::WalkDown), Outcome::Ignored);
    // Unlike the Pause command, pauseIfRunning() does not toggle: called on a paused game it
    // leaves the pause in place.
    EXPECT_EQ(p.session.pauseIfRunning(), Outcome::Ignored);
    EXPECT_TRUE(p.labelpause.isShown());
    EXPECT_EQ(p.session.handle(Command::Pause), Outcome::Resumed);
    EXPECT_TRUE(p.timerSpel.enabled());
    // One tick after the resume must draw random numbers. This also shows that the unchanged state
    // above came from the pause and not from a tick that never draws.
    p.tick();
    EXPECT_NE(p.rng.state(), draws);
}

// The game over, from the balloon phase: its steps, and the name entry when
// the result beats entry 9.
TEST(PlaySession, TheGameOverTakesItsStepsThroughTheSession) {
    for (bool better : {false, true}) {
        SCOPED_TRACE(better ? "a better result" : "equal to entry 9");
        Play p;
        p.running();
        // Only the caption is changed, not LevelNo. The result then counts as level 3 with 0
        // points, which beats entry 9, and LevelNo is expected to go from 1 to 3.
        if (better) p.levelText.setCaption("3"); // the game over reads the level shown
        p.sounds.clear();
        p.loseLastEnergy();
        // The whole list is compared, so both the order and the absence of further sounds are
        // checked. The game over after level 50 gives "loop 9" alone; the two played sounds belong
        // to losing the last energy.
        EXPECT_EQ(p.sounds, (std::vector<std::string>{"play 1", "play 3", "loop 9"}));
        EXPECT_EQ(p.timerSpel.interval(), NoGameInterval);
        EXPECT_FALSE(p.timerSpel.enabled());
        EXPECT_TRUE(p.highPanel.isShown());
        EXPECT_EQ(p.s().LevelNo, better ? 3 : 1);
        EXPECT_EQ(p.gameOvers, 1);
        EXPECT_EQ(p.scores.nameEntries, better ? 1 : 0);
        EXPECT_EQ(p.panelOK.isShown(), !better);
        EXPECT_EQ(where(p.session), better ? Where::NameEntry : Where::Title);
        EXPECT_FALSE(p.session.underWay());
    }
}

TEST(PlaySession, AfterTheFiftiethLevelTheGameOverTakesTheSamePath) {
    Play p;
    p.running();
    // The level number and the caption are set together, since the game over takes the level from
    // the caption.
    p.s().LevelNo = 50;
    p.levelText.setCaption("50");
    p.s().object(1).Kind = 'X'; // the last enemy is gone: the level is cleared
    // Two ticks are needed: this one clears the level and moves LevelNo on to 51, the next one
    // ends the game instead of loading it. The sounds are cleared in between, so only those of the
    // game over remain.
    p.tick();
    ASSERT_EQ(p.s().LevelNo, 51);
    p.sounds.clear();
    p.tick(); // where level 51 would load
    EXPECT_EQ(p.sounds, std::vector<std::string>{"loop 9"});
    EXPECT_EQ(p.s().Score, 1000);
    EXPECT_EQ(p.field.VisaPoint().Caption(), "1000");
    EXPECT_EQ(p.gameOvers, 1);
    EXPECT_EQ(where(p.session), Where::NameEntry);
    EXPECT_TRUE(p.highPanel.isShown());
}

// Both ways a test game can end must report once, through testGameOvers and not through gameOvers,
// and leave the high-score panel and the name entry alone.
TEST(PlaySession, ATestGameEndsOnceAndNeverReachesTheHighScores) {
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "cleared" : "the energy used up, twice in the last tick");
        Play p;
        p.testGame();
        p.game.SetScore(500); // it would enter the table
        p.sounds.clear();
        if (cleared) {
            // With its one enemy gone the level is cleared in the first tick; the second, in which
            // an ordinary game would load level 2, ends the test game.
            p.s().object(1).Kind = 'X';
            p.tick(); // cleared: level 2 is due
            p.tick();
        } else {
            p.gauge.setProgress(5);
            // Two hits fall into one tick: one balloon comes from the right, the other from below,
            // as 22 cells further on is the same column one row down. One hit already uses up the
            // 5 left, so the second must not end the game again.
            p.s().balloon(1) = BalloonSlot{p.s().PlayerCell + 1, Direction::Left, 1};
            p.s().balloon(2) = BalloonSlot{p.s().PlayerCell + 22, Direction::Up, 1};
            p.tick();
        }
        // The braces make a list of one element, the flag itself, so this checks both that the end
        // was reported exactly once and that it was told rightly as cleared or lost.
        EXPECT_EQ(p.testGameOvers, std::vector<bool>{cleared});
        EXPECT_EQ(p.gameOvers, 0);
        EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), "loop 9"), 1);
        EXPECT_EQ(p.timerSpel.interval(), NoGameInterval);
        EXPECT_FALSE(p.timerSpel.enabled());
        EXPECT_FALSE(p.highPanel.isShown());
        EXPECT_EQ(p.scores.nameEntries, 0);
        // Asked on its own, because where() returns Title without looking at this flag.
        EXPECT_FALSE(p.session.testGame());
        EXPECT_EQ(where(p.session), Where::Title);
        EXPECT_EQ(p.session.handle(Command::Pause), Outcome::Ignored);
    }
}

TEST(PlaySession, TheReplaysEndIsTheTitleScreenFromAnyState) {
    for (const Stand& stand : stands) {
        SCOPED_TRACE(stand.name);
        Play p;
        // Comes before the setup, so the games, pauses and name entry of the setup all happen with
        // the replay on.
        p.session.startReplay();
        stand.reach(p);
        // Shown on purpose, so that the check for a hidden panel tests something in every stand.
        p.panelCredit.setShown(true);
        EXPECT_TRUE(p.session.replaying());
        EXPECT_EQ(p.session.replayEnd(), Outcome::Title);
        EXPECT_FALSE(p.session.replaying());
        EXPECT_EQ(p.timerSpel.interval(), NoGameInterval);
        EXPECT_FALSE(p.timerSpel.enabled());
        EXPECT_FALSE(p.labelpause.isShown());
        EXPECT_FALSE(p.highPanel.isShown());
        EXPECT_FALSE(p.panelCredit.isShown());
        EXPECT_TRUE(p.panelOK.isShown());
        EXPECT_TRUE(p.timerCool.enabled()) << "the title screen's babies again";
        // A start is refused during a name entry, so Started here also proves that replayEnd()
        // closed the entry and did not just hide its panel.
        EXPECT_EQ(p.session.handle(Command::Start), Outcome::Started);
    }
}

TEST(PlaySession, AWalkCommandIsItsDirection) {
    for (Direction d : AllDirections) {
        // The two conversions must undo each other, or a key would walk one way and be read back
        // as another.
        EXPECT_EQ(walkDirection(walkCommand(d)), d);
        Play p;
        // A walk is ignored unless a game is running, so the direction could not change without
        // this. The check below needs no tick: the key itself sets PlayerDir.
        p.running();
        p.session.keyDown(walkCommand(d));
        EXPECT_EQ(p.s().PlayerDir, d);
    }
    // Outside the walks both conversions fall back to None: no direction gives no command, and a
    // command such as Throw gives no direction.
    EXPECT_EQ(walkCommand(Direction::None), Command::None);
    EXPECT_EQ(walkDirection(Command::Throw), Direction::None);
}

} // namespace
} // namespace tottle::test
