#pragma once
#include "game/Game.h"
#include "toolkit/Field.h"
#include <filesystem>
#include <fstream>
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
    std::filesystem::path folder;

    explicit GameRig(unsigned long long seed = 1) {
        rng.seed(seed);
        folder = std::filesystem::temp_directory_path() /
                 ("tottle-rig-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        game.mazeFolder = folder.string();
        timerSpel.setHandler([this] { game.TimerSpelTimer(); });
        timerScore.setHandler([this] { game.TimerScoreTimer(); });
        game.buildBoard();
        game.NewGame();
        sounds.clear();
    }
    ~GameRig() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes maze `level` from its rows (row 1 first).
    void maze(int level, const std::vector<std::string>& rows) {
        std::ofstream f(folder / ("b" + std::to_string(level) + ".qwe"), std::ios::binary);
        f << "Level " << level << "\r\n";
        for (const auto& r : rows) f << r << "\r\n";
    }
    // Start: a new game with the tick running, as the Start area does it.
    void start() {
        timerSpel.setInterval(game.state.TickInterval);
        game.NewGame();
        timerSpel.setEnabled(true);
    }
    void tick() { scheduler.advance(clock, clock.now() + 100); }
    GameState& s() { return game.state; }
    PictureItem& cell(int k) { return game.board.image(k); }
    bool shown(int k) { return game.board.image(k).Visible(); }

    void PlaySound(Sound s) override { sounds.push_back("play " + std::to_string(soundNumber(s))); }
    void LoopSound(Sound s) override { sounds.push_back("loop " + std::to_string(soundNumber(s))); }
    void StopSound(Sound s) override { sounds.push_back("stop " + std::to_string(soundNumber(s))); }
    void GameOver() override {
        ++gameOvers;
        LoopSound(Sound::Music);
        timerSpel.setInterval(NoGameInterval);
        timerSpel.setEnabled(false);
    }
    void focusMainWindow() override {}
    void mazeFileError(const std::string& d) override { fileError = d; }
};

inline int at(int row, int column) {
    return (row - 1) * 22 + column;
}

// A framed open maze of 26 rows with `lines` replacing rows from row 2.
inline std::vector<std::string> openMaze(const std::vector<std::string>& lines) {
    std::vector<std::string> rows(1, std::string(22, 'X'));
    for (const auto& l : lines) rows.push_back(l);
    while (rows.size() < 27) rows.push_back("X" + std::string(20, 'O') + "X");
    rows.push_back(std::string(22, 'X'));
    return rows;
}

} // namespace tottle::test
