#include "MainForm.h"
#include "toolkit/widgets/ErrorReport.h"

// A test game of the editor's text: one level in the main window, with the
// rules, gauges and sounds of a game, that never reaches the high scores.
namespace tottle {

void TMainForm::playTestGame() {
    if (!HighPanel->panelOKVisible()) {
        showMessage("Type your name for the high-score table first, then press Play again.");
        return;
    }
    TFormMaze& maze = editor();
    startGame([&] { game_->NewTestGame(readMazeBytes(maze.memoBytes()).lines); });
    maze.hide();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

// The end as after a game (no game under way, the music again), then the
// editor with its text as it was.
void TMainForm::TestGameOver(bool cleared) {
    LoopSound(Sound::Music);
    TimerSpel.setInterval(NoGameInterval);
    TimerSpel.setEnabled(false);
    showMessage(cleared ? "Test game over: the maze is cleared!"
                        : "Test game over: the baby has no energy left.");
    ImageMazesClick();
}

} // namespace tottle
