#include "MainForm.h"
#include "toolkit/widgets/ErrorReport.h"

// A test game of the editor's text: one level in the main window, with the
// rules, gauges and sounds of a game, that never reaches the high scores.
namespace tottle {

void TMainForm::playTestGame() {
    TFormMaze& maze = editor();
    const Outcome o = session_->startTestGame(readMazeBytes(maze.memoBytes()).lines);
    if (o == Outcome::Refused) {
        showMessage("Type your name for the high-score table first, then press Play again.");
        return;
    }
    if (o == Outcome::Started) gameStarted_.notify();
    maze.hide();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

// The session has ended it as a game ends (no game under way, the music
// again); then the editor, with its text as it was.
void TMainForm::TestGameOver(bool cleared) {
    showMessage(cleared ? "Test game over: the maze is cleared!"
                        : "Test game over: the baby has no energy left.");
    ImageMazesClick();
}

} // namespace tottle
