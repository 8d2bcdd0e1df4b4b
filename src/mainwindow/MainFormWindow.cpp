#include "MainForm.h"
#include "help/HelpWindows.h"
#include "settings/SettingsWindow.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/Scale.h"
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tottle {

namespace {
const QSize Picture(layout::Imageback.w, layout::Imageback.h);
} // namespace

// The room the window's inside may take: the screen in full screen; in a
// window the screen's free area (less the panels) less the window's frame.
QSize TMainForm::freeRoom() const {
    const QScreen* sc = screen();
    if (!sc) return Picture;
    if (settings_.window == WindowMode::Fullscreen) return sc->size();
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    return sc->availableGeometry().size() - frame;
}

// The scale for the settings, the screen and the window as they are: Auto
// fills the screen, or the window's inside as it is now.
ScaleFit TMainForm::fittingScale() const {
    const QScreen* sc = screen();
    const QSize screenSize = sc ? sc->size() : Picture;
    if (ctx_.headless) // no desktop: the screen alone decides, as it always did
        return {tottle::scaleInEffect(settings_, screenSize.width(), screenSize.height()), {}};
    const QSize room = freeRoom();
    const bool followsWindow = settings_.window == WindowMode::Window && windowShown_;
    const QSize area = followsWindow ? size() : room;
    return fitScale(settings_, area.width(), area.height(), room.width(), room.height());
}

// Every window of the game to a new scale: the places, the fonts, the
// pictures painted at it.
void TMainForm::rescale(DrawScale s) {
    scale_ = s;
    scale::scaleStyle(s);
    scale::apply(this, s);
    if (FormMaze) FormMaze->applyScale(s);
    if (FormSettings) FormSettings->applyScale(s);
    if (help_) help_->applyScale(s);
    HighPanel->applyScale();
    if (creditsPainted_) ensureCreditsPicture();
    FormResize();
    update();
}

// What a change of the settings changes at once; `before` is what was in
// effect (the same as now at start-up).
void TMainForm::applySettings(const Settings& before) {
    const ScaleFit fit = fittingScale();
    scaleRefusal_ = QString::fromStdString(fit.refusal);
    if (FormSettings) FormSettings->setScaleNote(scaleRefusal_);
    const bool rescaled = fit.used != scale_;
    if ((rescaled || settings_.window != before.window) && Activated && !ctx_.headless)
        memoryAfterChange();
    if (rescaled) rescale(fit.used);
    const bool chosen = chosenScale(settings_) != 0;
    if (settings_.window != before.window && Activated)
        showAsSet();
    else if (rescaled && chosen && settings_.window == WindowMode::Window && Activated)
        resizeToScale(); // a chosen scale sizes the window; Auto follows it
    applySound();
    Button1->setClickOnEscape(settings_.escapeCloses);
    HighPanel->setEscapeClicksOk(settings_.escapeCloses);
    if (FormMaze) FormMaze->setEscapeCloses(settings_.escapeCloses);
    if (FormMaze) FormMaze->setShowPreview(settings_.showMazePreview);
    if (FormMaze) FormMaze->setAskBeforeDiscard(settings_.askBeforeDiscard);
}

// The window's inside at the picture's size at the scale, no larger than the
// free area, with its title bar on the screen.
void TMainForm::resizeToScale() {
    resize(QSize(scale_.px(Picture.width()), scale_.px(Picture.height())).boundedTo(freeRoom()));
    if (const QScreen* sc = screen()) onScreen(sc->availableGeometry());
}

// Moves the window so that its frame, title bar first, lies on the area.
void TMainForm::onScreen(const QRect& area) {
    const QRect frame = frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    if (at != frame.topLeft()) move(at); // a window's pos is its frame's
}

void TMainForm::showAsSet() {
    const bool full = settings_.window == WindowMode::Fullscreen;
    const QSize windowed(scale_.px(Picture.width()), scale_.px(Picture.height()));
    if (ctx_.headless) {
        const QScreen* sc = windowHandle() ? windowHandle()->screen() : screen();
        resize(!full ? windowed : sc ? sc->availableGeometry().size() : QSize(1024, 768));
        return;
    }
    const Qt::WindowFlags flags = full ? Qt::Window | Qt::FramelessWindowHint : Qt::Window;
    windowShown_ = false; // the placing below is the game's, not the player's
    if (windowFlags() != flags) setWindowFlags(flags); // this hides the window
    QScreen* sc = screen();
    if (full) {
        // Without a window manager a maximize request is ignored: take the screen.
        if (sc) setGeometry(sc->availableGeometry());
        showMaximized();
    } else {
        const WindowPlace& place = settings_.place;
        const QRect free = sc ? sc->availableGeometry() : QRect(QPoint(0, 0), windowed);
        if (place.width > 0 && place.height > 0) {
            // Where the player left it, as large as the free area allows.
            setGeometry(place.x, place.y, std::min(place.width, free.width()),
                        std::min(place.height, free.height()));
        } else {
            // The first time: the picture at the scale, in the middle of the free area.
            const QSize most = freeRoom();
            QRect r(QPoint(0, 0), windowed.boundedTo(most));
            r.moveCenter(free.center());
            setGeometry(r);
        }
        if (place.maximized)
            showMaximized();
        else
            showNormal();
        onScreen(free);
        // The frame is known once the desktop has put it round the window.
        QTimer::singleShot(0, this, [this, free] {
            if (settings_.window == WindowMode::Window && !isMaximized()) onScreen(free);
        });
    }
    windowShown_ = !full;
    const ScaleFit fit = fittingScale();
    if (fit.used != scale_) rescale(fit.used);
}

// The window mode's place, kept as the player leaves it: saved a moment after
// the last move or resize, and when the window closes.
void TMainForm::notePlace() {
    if (!windowShown_ || ctx_.headless || settings_.window != WindowMode::Window) return;
    WindowPlace& place = settings_.place;
    const bool maximized = isMaximized();
    if (!maximized) {
        const QRect g = geometry();
        place.x = g.x();
        place.y = g.y();
        place.width = g.width();
        place.height = g.height();
    }
    place.maximized = maximized;
    if (!placeSaver_) {
        placeSaver_ = new QTimer(this);
        placeSaver_->setSingleShot(true);
        placeSaver_->setInterval(500);
        connect(placeSaver_, &QTimer::timeout, this, [this] { savePlaceNow(); });
    }
    placeSaver_->start();
}

void TMainForm::savePlaceNow() {
    if (placeSaver_) placeSaver_->stop();
    if (settingsPath_.empty() || settings_.place == savedPlace_) return;
    savedPlace_ = settings_.place;
    const std::string error = savePlace(settingsPath_, settings_);
    if (!error.empty()) reportError(error);
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    runGuarded([this] {
        // In a window, Auto follows every resize.
        if (windowShown_ && settings_.window == WindowMode::Window && !chosenScale(settings_)) {
            const ScaleFit fit = fittingScale();
            if (fit.used != scale_) rescale(fit.used);
        }
        FormResize();
        notePlace();
    });
}

void TMainForm::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    notePlace();
}

TFormSettings& TMainForm::settingsWindow() {
    if (!formSettings_) {
        // A dialog of the main window: framed, kept above it, closed with it.
        formSettings_ = std::make_unique<TFormSettings>(this);
        FormSettings = formSettings_.get();
        FormSettings->setSettings(settings_);
        FormSettings->setScaleNote(scaleRefusal_);
        FormSettings->setOnChanged([this](const Settings& s, const char* group, const char* key) {
            runGuarded([&] { changeSettings(s, group, key); });
        });
        FormSettings->setOnClosed([this] { runGuarded([this] { settingsClosed(); }); });
        FormSettings->setGamepadStatus(gamepads_ ? gamepads_->status() : gamepadStatusText({}));
        FormSettings->setSoundDevice(DGCAudio1.deviceOpen(),
                                     QString::fromStdString(DGCAudio1.deviceProblem()));
        if (watchLastGame_) FormSettings->setOnWatchLastGame(watchLastGame_);
        FormSettings->setOnHowToPlay([this] { openHowToPlay(); });
        // In the middle of the game's window the first time.
        QRect r = FormSettings->frameGeometry();
        r.moveCenter(frameGeometry().center());
        FormSettings->move(r.topLeft());
    }
    return *formSettings_;
}

// F6 and the window's menu, once the session has let it (not while a result
// waits for its name). With the setting on, a game that runs pauses: the
// session's Pause, the command P gives. Closing the window resumes only that
// pause (a P in between makes the pause the player's).
void TMainForm::openSettings() {
    if (settings_.pauseInSettings && !settingsPaused_ && session_->state() == PlayState::Running) {
        showOutcome(session_->handle(Command::Pause));
        settingsPaused_ = session_->paused();
    }
    TFormSettings& w = settingsWindow();
    w.show();
    w.raise();
    w.activateWindow();
}

void TMainForm::settingsClosed() {
    if (settingsPaused_ && session_->paused()) showOutcome(session_->handle(Command::Pause));
    settingsPaused_ = false;
    focusMainWindow();
}

} // namespace tottle
