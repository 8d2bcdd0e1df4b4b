#include "MainForm.h"
#include "toolkit/KeySet.h"
#include "toolkit/Keys.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/QtKeys.h"
#include <QApplication>
#include <QKeyEvent>
#include <iterator>

namespace tottle {

namespace {
// The way an arrow key points.
Direction arrowDirection(int key) {
    switch (key) {
    case VirtualKey::Up: return Direction::Up;
    case VirtualKey::Right: return Direction::Right;
    case VirtualKey::Down: return Direction::Down;
    }
    return Direction::Left;
}
} // namespace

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

void TMainForm::FormKeyDown(int key) {
    Game& g = *game_;
    g.flipAnimFrame();
    const bool running = TimerSpel.enabled() && Labelpause->isHidden();
    if (key == VirtualKey::Space) {
        if (running && GaugeAm->model().Progress() > 0) g.throwBalloon();
        return;
    }
    switch (key) {
    case VirtualKey::F1: ImageStartClick(); return;
    case VirtualKey::F2: ImageHighClick(); return;
    case VirtualKey::F3: ImageMazesClick(); return;
    case VirtualKey::F4: ImageCreditClick(); return;
    case VirtualKey::F5: ImageQuitClick(); return;
    case VirtualKey::F6: openSettings(); return;
    case VirtualKey::F11: {
        Settings s = settings_;
        s.window = s.window == WindowMode::Fullscreen ? WindowMode::Window : WindowMode::Fullscreen;
        changeSettings(s, "display", "window");
        return;
    }
    case VirtualKey::Left:
    case VirtualKey::Right:
    case VirtualKey::Up:
    case VirtualKey::Down:
        if (running) g.arrowKey(arrowDirection(key));
        return;
    case VirtualKey::P:
        if (Labelpause->isHidden() && gameUnderWay()) {
            TimerSpel.setEnabled(false);
            Labelpause->show();
        } else if (gameUnderWay()) {
            TimerSpel.setEnabled(true);
            Labelpause->hide();
        }
        return;
    case VirtualKey::M: // mutes and unmutes everything; every sound call still happens
        muted_ = !muted_;
        applySound();
        showMuted();
        return;
    }
}

void TMainForm::ImageStartClick() {
    if (!HighPanel->panelOKVisible()) return; // a name entry is pending
    startGame([this] { game_->NewGame(); });
}

void TMainForm::startGame(const std::function<void()>& newGame) {
    TimerSpel.setInterval(game_->state.TickInterval);
    TimerCool.setEnabled(false);
    HighPanel->hide();
    PanelCredit->hide();
    newGame();
    StopSound(Sound::Music);
    PlaySound(Sound::Fanfare);
    TimerSpel.setEnabled(true);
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
    HighPanel->ImageHighClick();
}

void TMainForm::ImageMazesClick() {
    if (settings_.pauseInEditor) pauseIfRunning();
    TFormMaze& maze = editor();
    maze.show();
    maze.raise();
    maze.activateWindow();
}

void TMainForm::ImageCreditClick() {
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

// During a name entry Quit waits: the result would be lost.
void TMainForm::ImageQuitClick() {
    if (HighPanel->nameEntryPending()) return;
    close();
}

void TMainForm::TimerCoolTimer() {
    static constexpr Tile babies[] = {Tile::b41, Tile::b42, Tile::b43, Tile::b44,
                                      Tile::b11, Tile::b12, Tile::b13, Tile::b14};
    SplitMix64& rng = ctx_.rng;
    const CellIndex k(static_cast<std::int32_t>(rng.Random(BoardCells)) + 1);
    const int r = static_cast<int>(rng.Random(2));
    PictureItem& cell = game_->board.image(k);
    if (r == 1) {
        cell.setVisible(true);
        cell.setPicture(babies[rng.Random(std::size(babies))]);
    } else {
        cell.setVisible(false);
    }
}

} // namespace tottle
