#pragma once
#include "Mazes.h"
#include "Printers.h"
#include "game/Game.h"
#include "game/Maze.h"
#include "toolkit/Field.h"
#include <map>
#include <string>
#include <vector>

namespace tottle::test {

// A game with plain widgets, a virtual clock and a host that records what the
// game reports: the rules without a window.
struct GameRig : GameHost {
    Field field;
    GaugeModel gauge{Colour::Green, Colour::Red};
    GaugeModel gaugeAm{Colour::Blue, Colour::Navy};
    PlainCaption point{"0"}, levelText{"1"};
    PlainShowable labelpause{false};
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    Timer timerSpel{scheduler, "TimerSpel", 1000, false};
    Timer timerScore{scheduler, "TimerScore", 100, false};
    SplitMix64 rng{1};
    Game game{
        GameWidgets{field, gauge, gaugeAm, point, levelText, labelpause, timerSpel, timerScore},
        *this, rng};
    std::vector<std::string> sounds;
    int gameOvers = 0;
    std::string fileError;

    explicit GameRig(unsigned long long seed = 1) {
        rng.seed(seed);
        game.mazeSource = [this](int level) { return mazeOf(level); };
        timerSpel.setHandler([this] { game.TimerSpelTimer(); });
        timerScore.setHandler([this] { game.TimerScoreTimer(); });
        game.buildBoard();
        game.NewGame();
        sounds.clear();
    }

    // Maze `level` from its rows (row 1 first), held in memory for the game to
    // load as it would load the file.
    void maze(int level, const std::vector<std::string>& rows) {
        mazes_[level] = splitLines(mazeText("Level " + std::to_string(level), rows), MazeLinesRead);
    }
    // Start: a new game with the tick running, as the Start area does it.
    void start() {
        timerSpel.setInterval(game.state.TickInterval);
        game.NewGame();
        timerSpel.setEnabled(true);
    }
    void tick() { scheduler.advance(clock, clock.now() + 100); }
    GameState& s() { return game.state; }
    PictureItem& cell(CellIndex k) { return game.board.image(k); }
    bool shown(CellIndex k) { return game.board.image(k).Visible(); }

    void PlaySound(Sound s) override { sounds.push_back("play " + std::to_string(soundNumber(s))); }
    void LoopSound(Sound s) override { sounds.push_back("loop " + std::to_string(soundNumber(s))); }
    void StopSound(Sound s) override { sounds.push_back("stop " + std::to_string(soundNumber(s))); }
    void GameOver() override {
        ++gameOvers;
        LoopSound(Sound::Music);
        timerSpel.setInterval(NoGameInterval);
        timerSpel.setEnabled(false);
    }
    void TestGameOver(bool cleared) override {
        testGameOvers.push_back(cleared);
        timerSpel.setInterval(NoGameInterval);
        timerSpel.setEnabled(false);
    }
    std::vector<bool> testGameOvers; // each test game's end: cleared or not
    void focusMainWindow() override {}
    void mazeFileError(const std::string& d) override { fileError = d; }

private:
    // The maze the rig was given for the level; for any other, the file in
    // game.mazeFolder when that is set (the shipped mazes, say).
    MazeRead mazeOf(int level) const {
        if (auto m = mazes_.find(level); m != mazes_.end()) return {true, m->second, {}};
        if (!game.mazeFolder.empty()) return game.readLevelFile(level);
        return {false, {}, mazeFileName(level) + ": no such maze in the rig"};
    }
    std::map<int, std::vector<std::string>> mazes_;
};

} // namespace tottle::test
