#pragma once
#include "bindings/Command.h"
#include "game/Game.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"
#include "toolkit/Tick.h"
#include "toolkit/Widgets.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tottle {

// The state of play. The widgets hold it, as the game has always read it back:
// no game is under way while TimerSpel's interval is NoGameInterval, a game is
// paused while Labelpause shows, and a result waits for its name while PanelOK
// is hidden.
enum class PlayState {
    Title,     // no game under way: before the first game, and after one has ended
    Running,   // a game under way, its tick running
    Paused,    // a game under way, its tick stopped by P
    NameEntry, // a game has ended and its result waits for a name
};

// What a command or a game's end came to, for the windows to show; the widgets
// that hold the state of play the session has set itself.
enum class Outcome {
    Ignored, // nothing to do in this state
    Refused, // not while a result waits for its name
    Played,  // a walk or a throw went to the game
    Started, // a new game (or test game) runs from its first maze
    Paused,
    Resumed,
    GameOver,        // the high-score panel shows the table
    NameEntry,       // the same, and the result waits there for a name
    TestGameCleared, // a test game's end, its maze cleared
    TestGameLost,    // a test game's end, the energy used up
    Title,           // back to the title screen, at a replay's end
    // The windows open (or close, as a second click does) what was asked for.
    HighScores,
    Editor,
    Credits,
    Settings,
    Quit,
    FullScreen, // full screen or a window, whichever is not in effect
    Mute,       // all sound off, or on again
};

// The high-score table's part in a game's end; the high-score panel keeps it.
class ScoreKeeper {
public:
    virtual ~ScoreKeeper() = default;
    // Whether a result enters the table: it beats entry 9.
    virtual bool enters(std::int32_t level, std::int32_t points) const = 0;
    // PanelOK is hidden: the name box opens and takes the focus, and the
    // High-Score and Quit areas are disabled until the name is entered.
    virtual void openNameEntry() = 0;
    // The entry ends without a name (a replay is over): the OK strip is up
    // again and the areas are enabled, as after Enter.
    virtual void closeNameEntry() = 0;
};

// Hears how a game ended inside the tick: GameOver, NameEntry,
// TestGameCleared or TestGameLost.
class PlayListener {
public:
    virtual ~PlayListener() = default;
    virtual void gameEnded(Outcome how) = 0;
};

// The main window's widgets that hold the state of play, beside the game's own
// TimerSpel and Labelpause.
struct PlayWidgets {
    Timer& TimerCool; // the idle animation of the title screen
    Showable& HighPanel;
    Showable& PanelCredit;
    Showable& PanelOK; // hidden while a result waits for its name
};

// The game's life, without a window: whether a game is under way, paused or
// waiting for a name, whether it is a test game, whether a replay plays. It
// is decided here and nowhere else, and written into the widgets exactly as
// the game reads it back. Each command is answered with an Outcome for the
// windows to show. The session owns the game, and hears its end.
class PlaySession : public GameEnd {
public:
    PlaySession(GameWidgets gameWidgets, PlayWidgets widgets, GameHost& host, ScoreKeeper& scores,
                PlayListener& listener, SplitMix64& rng);

    Game& game() { return game_; }
    const Game& game() const { return game_; }

    PlayState state() const;
    // A game has started and has not ended; it may be paused.
    bool underWay() const { return TimerSpel_.interval() != NoGameInterval; }
    bool paused() const { return Labelpause_.isShown(); }
    bool nameEntryPending() const { return !w_.PanelOK.isShown(); }
    // The game under way is a test game of the editor's maze.
    bool testGame() const { return testGame_ && underWay(); }
    // A recording plays the game; the player's own keys wait for its end.
    bool replaying() const { return replaying_; }

    // The window's first activation: a fresh game state, the music, and no
    // game under way.
    void begin();
    // A key press: whatever the key stands for, it flips AnimFrame first.
    Outcome keyDown(Command c);
    // A command without that first step: a click on a menu area, say.
    Outcome handle(Command c);
    // Play in the editor: a test game of one maze, the lines of its file.
    Outcome startTestGame(std::vector<std::string> mazeLines);
    // The window has lost the keyboard, or Edit Mazes opens, with the setting
    // for it on: a game whose tick runs pauses as P pauses it.
    Outcome pauseIfRunning();
    void startReplay() { replaying_ = true; }
    // The replay is over: no game under way and no name entry, the panels
    // closed, the title screen's babies again.
    Outcome replayEnd();

    // The game's end, from the tick (GameEnd).
    void GameOver() override;
    void TestMazeCleared() override { endTestGame(true); }

private:
    Outcome start(std::optional<std::vector<std::string>> testMaze);
    Outcome pause();
    void stopTick();
    void endTestGame(bool cleared);
    // The tick runs and the game is not paused: the game's keys are obeyed.
    bool ticking() const { return TimerSpel_.enabled() && !paused(); }

    Timer& TimerSpel_;
    Showable& Labelpause_;
    PlayWidgets w_;
    GameHost& host_;
    ScoreKeeper& scores_;
    PlayListener& listener_;
    Game game_;
    bool testGame_ = false; // the last game started is a test game
    bool replaying_ = false;
};

} // namespace tottle
