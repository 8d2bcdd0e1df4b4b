/*
 * Starts a game and runs its tick. NewGame resets the state and the widgets but loads no maze: it
 * leaves LoadLevel at 1, and the next TimerSpelTimer call loads level 1 before the phases that use
 * the board.
 */
#include "Game.h"

namespace tottle {

Game::Game(GameWidgets widgets, GameHost& host, GameEnd& end, SplitMix64& rng)
    : board(widgets.field), w_(widgets), host_(host), end_(end), rng_(rng) {}

void Game::NewGame() {
    testMaze_.reset();
    state.AnimFrame = 1;
    FloatingLabel& label = w_.field.VisaPoint();
    label.setVisible(false);
    label.setCaption("5");
    label.setFontSize(4);
    host_.LoopSound(Sound::Music);
    state.Score = 0;
    w_.Gauge.setProgress(GaugeFull);
    w_.GaugeAm.setProgress(GaugeFull);
    state.MoveRequested = 0;
    // phaseHalfTick turns this to 0 before the first object pass, so enemies make their first move
    // in the second tick.
    state.HalfTick = 1;
    for (auto& b : state.Balloons) b = BalloonSlot{NoCell, Direction::None, 0};
    state.LevelNo = 1;
    w_.Labelpause.setShown(false);
    state.PlayerDir = Direction::None;
    label.setTop(-40);
    w_.LevelText.setCaption("1");
    w_.Point.setCaption("0");
    state.TickInterval = GameTickInterval;
    host_.focusMainWindow();
    state.LoadLevel = 1;
}

void Game::NewTestGame(std::vector<std::string> mazeLines) {
    // NewGame drops any earlier test maze, so the new one must be set after it.
    NewGame();
    testMaze_ = std::move(mazeLines);
}

void Game::TimerSpelTimer() {
    phaseAnimationFrame();
    if (state.LoadLevel == 1 && !phaseLevelLoading()) return;
    phasePlayerStep();
    phaseBalloons();
    phaseHalfTick();
    phaseObjects();
    phaseLevelCleared();
}

void Game::phaseAnimationFrame() {
    if (rng_.Random(2) == 1) state.AnimFrame = state.AnimFrame == 1 ? 0 : 1;
}

void Game::flipAnimFrame() {
    state.AnimFrame = state.AnimFrame == 1 ? 0 : 1;
}

} // namespace tottle
