#include "MainForm.h"
#include "bindings/Bindings.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/QtKeys.h"
#include <QApplication>
#include <QKeyEvent>
#include <iterator>

namespace tottle {

void TMainForm::keyPressEvent(QKeyEvent* e) {
    e->accept();
    // Keys reach the game only while the main window itself has the focus;
    // a focused button or the name box keeps what it does not use.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this) return;
    // W A S D or the player's own keys walk and throw as the arrows and
    // SPACE do (which still do); every other key is itself.
    const int key = keyForSet(settings_.keys, virtualKey(e));
    runGuarded([this, key] { FormKeyDown(key); });
}

// Every key flips AnimFrame, then does what it stands for (the bindings'
// table; the session decides whether it may).
void TMainForm::FormKeyDown(int key) {
    showOutcome(session_->keyDown(commandOfKey(key)));
}

void TMainForm::showOutcome(Outcome o) {
    switch (o) {
    case Outcome::HighScores: HighPanel->ImageHighClick(); return;
    case Outcome::Editor: openEditor(); return;
    case Outcome::Credits: toggleCredits(); return;
    case Outcome::Settings: openSettings(); return;
    case Outcome::Quit: close(); return;
    case Outcome::FullScreen: {
        Settings s = settings_;
        s.window = s.window == WindowMode::Fullscreen ? WindowMode::Window : WindowMode::Fullscreen;
        changeSettings(s, "display", "window");
        return;
    }
    case Outcome::Mute: // mutes and unmutes everything; every sound call still happens
        muted_ = !muted_;
        applySound();
        showMuted();
        return;
    case Outcome::Started: gameStarted_.notify(); return;
    case Outcome::Paused:
    case Outcome::Resumed: settingsPaused_ = false; return; // the player's own pause now
    default: return;                                        // the widgets the session set show it
    }
}

void TMainForm::ImageStartClick() {
    showOutcome(session_->handle(Command::Start));
}

// Hiding or disabling the focused widget gives the focus back to the main window.
bool TMainForm::focusNextPrevChild(bool next) {
    QWidget* f = focusWidget();
    if (f && f != this && (!f->isVisible() || !f->isEnabled())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TMainForm::ImageHighClick() {
    showOutcome(session_->handle(Command::HighScores));
}

void TMainForm::ImageMazesClick() {
    showOutcome(session_->handle(Command::EditMazes));
}

void TMainForm::openEditor() {
    if (settings_.pauseInEditor) session_->pauseIfRunning();
    TFormMaze& maze = editor();
    maze.show();
    maze.raise();
    maze.activateWindow();
}

void TMainForm::ImageCreditClick() {
    showOutcome(session_->handle(Command::Credits));
}

void TMainForm::toggleCredits() {
    if (!PanelCredit->isHidden()) {
        PanelCredit->hide();
        return;
    }
    PanelCredit->show();
    Button1->setFocus(Qt::OtherFocusReason);
}

void TMainForm::Button1Click() {
    PanelCredit->hide();
}

void TMainForm::ImageQuitClick() {
    showOutcome(session_->handle(Command::Quit));
}

void TMainForm::TimerCoolTimer() {
    static constexpr Tile babies[] = {Tile::b41, Tile::b42, Tile::b43, Tile::b44,
                                      Tile::b11, Tile::b12, Tile::b13, Tile::b14};
    SplitMix64& rng = ctx_.rng;
    const CellIndex k(static_cast<std::int32_t>(rng.Random(BoardCells)) + 1);
    const int r = static_cast<int>(rng.Random(2));
    PictureItem& cell = game().board.image(k);
    if (r == 1) {
        cell.setVisible(true);
        cell.setPicture(babies[rng.Random(std::size(babies))]);
    } else {
        cell.setVisible(false);
    }
}

} // namespace tottle
