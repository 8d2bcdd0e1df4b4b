#include "MainForm.h"

// A replay in the window: it plays from what its recording carries, and at
// its end the window is the player's game again.
namespace tottle {

const HighScoreTable& TMainForm::highScoreTable() const {
    return HighPanel->table();
}

void TMainForm::startReplay(const HighScoreTable& table, std::function<MazeRead(int)> mazes) {
    session_->startReplay();
    HighPanel->playFromTable(table);
    setEditorSavesFiles(false);
    game().mazeSource = std::move(mazes); // the replay's alone while it plays
}

void TMainForm::setSilenced(bool on) {
    silenced_ = on;
    applySound();
}

void TMainForm::setSavedTables(std::function<std::optional<HighScoreTable>(int)> tables) {
    HighPanel->setSavedTables(std::move(tables));
}

Subscription TMainForm::onTableMerged(std::function<void(int, const HighScoreTable&)> f) {
    return HighPanel->tableMerged.add(std::move(f));
}

void TMainForm::endReplay() {
    showOutcome(session_->replayEnd());
    // From here the window is the player's game again: its files, its table.
    game().mazeSource = nullptr;
    setEditorSavesFiles(true);
    HighPanel->playFromFile();
    ImageHigh->setEnabled(true);
    ImageQuit->setEnabled(true);
    // The replay's maze texts are not the player's: a later Save must not
    // write one into the player's file.
    setEditorTexts(nullptr);
    if (FormMaze) FormMaze->forgetMaze();
    if (FormMaze) FormMaze->hide();
    if (FormSettings) FormSettings->hide();
    setFocus(Qt::OtherFocusReason);
}

} // namespace tottle
