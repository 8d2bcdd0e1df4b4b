#pragma once
#include "Board.h"
#include "GameState.h"
#include "Maze.h"
#include "toolkit/Clock.h"
#include "toolkit/Gauge.h"
#include "toolkit/Observers.h"
#include "toolkit/Random.h"
#include "toolkit/SoundNumbers.h"
#include "toolkit/Widgets.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tottle {

// The widgets whose facts the rules read and write.
struct GameWidgets {
    Field& field;             // Image1 .. Image616, f1 (the player) and VisaPoint
    GaugeModel& Gauge;        // energy
    GaugeModel& GaugeAm;      // balloons in stock (Am, ammunition)
    CaptionHolder& Point;     // the score
    CaptionHolder& LevelText; // the level number
    Showable& Labelpause;     // shown while the game is paused
    Timer& TimerSpel;         // TimerSpel: the game tick (Swedish spel, game)
    Timer& TimerScore;        // the floating points' steps
};

// What the game reports to the window around it.
class GameHost {
public:
    virtual ~GameHost() = default;
    virtual void PlaySound(Sound s) = 0;
    virtual void LoopSound(Sound s) = 0;
    virtual void StopSound(Sound s) = 0;
    // The keyboard focus goes to the main window.
    virtual void focusMainWindow() = 0;
    // A maze file could not be read: the message, then the window closes.
    virtual void mazeFileError(const std::string& detail) = 0;
};

// Where the game's end goes: the play session (src/play), which decides what
// follows. The tick stops TimerSpel before either call.
class GameEnd {
public:
    virtual ~GameEnd() = default;
    // The energy is used up (in a test game too), or the level after the 50th
    // is due. After the balloon phase's call the tick runs on to its end, and
    // two enemy balloons may use the energy up twice in one tick.
    virtual void GameOver() = 0;
    // The one maze of a test game is cleared: its level 2 is due.
    virtual void TestMazeCleared() = 0;
};

class Game {
public:
    Game(GameWidgets widgets, GameHost& host, GameEnd& end, SplitMix64& rng);

    GameState state;
    Board board;
    // MemoBana: the lines of the maze file last read (Swedish bana, course: a level).
    std::vector<std::string> MemoBana;

    GameWidgets& widgets() { return w_; }
    PictureItem& PlayerSprite() { return w_.field.f1(); }
    SplitMix64& rng() { return rng_; }

    void buildBoard() { board.build(); }
    void NewGame();
    // A test game of one maze given as the lines of its file (the editor's
    // text): NewGame, then that maze in place of level 1's file. Once it is
    // cleared no later level loads: the end hears TestMazeCleared.
    void NewTestGame(std::vector<std::string> mazeLines);
    void TimerSpelTimer(); // the game tick

    // The tick's phases, in their order.
    void phaseAnimationFrame();
    bool phaseLevelLoading(); // false: no maze was read and the tick ends here
    void phasePlayerStep();
    void phaseBalloons();
    void phaseHalfTick();
    void phaseObjects();
    void phaseLevelCleared();

    // Keys, as the key handler routes them.
    void flipAnimFrame();
    void arrowKey(Direction dir);
    void throwBalloon();

    // Score, gauges and floating points.
    void SetScore(std::int32_t n);
    void AddEnergy(int n);
    void AddBalloons(int n);
    void ShowFloatingPoints(const std::string& text);
    void TimerScoreTimer();

    // The steps of the object pass, for one slot.
    void pickUpItem(ObjectSlot& slot);
    void moveEnemy(ObjectSlot& slot, int r); // r: the slot's Random(3) + 1
    bool aimEnemy(ObjectSlot& slot);         // true when the enemy throws
    void enemyThrow(ObjectSlot& slot);

    // The game folder, where the maze files are read from; empty: the
    // working directory. A file's messages name it alone, as "b3.qwe".
    std::string mazeFolder;
    // When set, gives the maze of a level in place of its file (tests hand
    // their mazes over from memory).
    std::function<MazeRead(int level)> mazeSource;
    // The file of a level, read from mazeFolder: what a level loads when no
    // maze source is set.
    MazeRead readLevelFile(int level) const;
    // Told of each maze a level loads, from its source or its file, as it
    // was read (a recording keeps it); a test game's maze is none of them.
    Observers<int, const MazeRead&> mazeLoaded;

private:
    void afterLastLevel();
    void hideBalloonCell(CellIndex b);

    std::optional<std::vector<std::string>> testMaze_; // from NewTestGame until the next NewGame
    GameWidgets w_;
    GameHost& host_;
    GameEnd& end_;
    SplitMix64& rng_;
};

} // namespace tottle
