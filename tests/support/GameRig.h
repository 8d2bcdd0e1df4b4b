#pragma once
#include "Mazes.h"
#include "Printers.h"
#include "game/Game.h"
#include "game/Maze.h"
#include "play/PlaySession.h"
#include "scores/HighScoreTable.h"
#include "toolkit/Field.h"
#include <map>
#include <string>
#include <vector>

namespace tottle::test {

// The high-score table's part in a game's end, without the panel: the
// default table, which any result above level 1 with 0 points enters.
struct PlainScores : ScoreKeeper {
    explicit PlainScores(Showable& panelOK) : PanelOK(panelOK) {}
    Showable& PanelOK;
    HighScoreTable table = HighScoreTable::defaults();
    int nameEntries = 0; // how often the name box was opened
    bool enters(std::int32_t level, std::int32_t points) const override {
        return table.enters({level, points});
    }
    void openNameEntry() override { ++nameEntries; }
    void closeNameEntry() override { PanelOK.setShown(true); }
};

// Where a game's end goes in a rig: the table's part, the panel and its OK
// strip (the rig's own plain ones, or a real panel's).
struct RigScores {
    ScoreKeeper& keeper;
    Showable& HighPanel;
    Showable& PanelOK;
};

// A play session with plain widgets, a virtual clock and a host that records
// what the game reports: the rules and the game's life without a window.
struct GameRig : GameHost, PlayListener {
    Field field;
    GaugeModel gauge{Colour::Green, Colour::Red};
    GaugeModel gaugeAm{Colour::Blue, Colour::Navy};
    PlainCaption point{"0"}, levelText{"1"};
    PlainShowable labelpause{false};
    PlainShowable highPanel{false}, panelCredit{false}, panelOK{true};
    PlainScores scores{panelOK};
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    Timer timerSpel{scheduler, "TimerSpel", NoGameInterval, false};
    Timer timerScore{scheduler, "TimerScore", 100, false};
    Timer timerCool{scheduler, "TimerCool", 100, true};
    SplitMix64 rng{1};
    PlaySession session;
    Game& game;
    std::vector<std::string> sounds;
    int gameOvers = 0;               // each game over the session told of
    std::vector<bool> testGameOvers; // each test game's end: cleared or not
    std::string fileError;

    explicit GameRig(unsigned long long seed = 1) : GameRig(nullptr, seed) {}
    explicit GameRig(RigScores side, unsigned long long seed = 1) : GameRig(&side, seed) {}

private:
    // The rig's own table and panel unless a side is given. The members are
    // read here, once the rig's bases are made.
    GameRig(const RigScores* side, unsigned long long seed)
        : session(GameWidgets{field, gauge, gaugeAm, point, levelText, labelpause, timerSpel,
                              timerScore},
                  PlayWidgets{timerCool, side ? side->HighPanel : highPanel, panelCredit,
                              side ? side->PanelOK : panelOK},
                  *this, side ? side->keeper : scores, *this, rng),
          game(session.game()), keeper_(side ? side->keeper : scores) {
        rng.seed(seed);
        game.mazeSource = [this](int level) { return mazeOf(level); };
        timerSpel.setHandler([this] { game.TimerSpelTimer(); });
        timerScore.setHandler([this] { game.TimerScoreTimer(); });
        game.buildBoard();
        session.begin(); // as the window's first activation
        sounds.clear();
    }

public:
    // Maze `level` from its rows (row 1 first), held in memory for the game to
    // load as it would load the file.
    void maze(int level, const std::vector<std::string>& rows) {
        mazes_[level] = splitLines(mazeText("Level " + std::to_string(level), rows), MazeLinesRead);
    }
    // Start: a new game with the tick running, as the Start area does it. A
    // name entry that a game over opened is closed first, as if the player
    // had given a name.
    Outcome start() {
        if (session.nameEntryPending()) keeper_.closeNameEntry();
        return session.handle(Command::Start);
    }
    void tick() { scheduler.advance(clock, clock.now() + 100); }
    GameState& s() { return game.state; }
    PictureItem& cell(CellIndex k) { return game.board.image(k); }
    bool shown(CellIndex k) { return game.board.image(k).Visible(); }

    void PlaySound(Sound s) override { sounds.push_back("play " + std::to_string(soundNumber(s))); }
    void LoopSound(Sound s) override { sounds.push_back("loop " + std::to_string(soundNumber(s))); }
    void StopSound(Sound s) override { sounds.push_back("stop " + std::to_string(soundNumber(s))); }
    void focusMainWindow() override {}
    void mazeFileError(const std::string& d) override { fileError = d; }
    void gameEnded(Outcome how) override {
        if (how == Outcome::TestGameCleared || how == Outcome::TestGameLost)
            testGameOvers.push_back(how == Outcome::TestGameCleared);
        else
            ++gameOvers;
    }

private:
    // The maze the rig was given for the level; for any other, the file in
    // game.mazeFolder when that is set (the shipped mazes, say).
    MazeRead mazeOf(int level) const {
        if (auto m = mazes_.find(level); m != mazes_.end()) return {true, m->second, {}};
        if (!game.mazeFolder.empty()) return game.readLevelFile(level);
        return {false, {}, mazeFileName(level) + ": no such maze in the rig"};
    }
    ScoreKeeper& keeper_;
    std::map<int, std::vector<std::string>> mazes_;
};

} // namespace tottle::test
