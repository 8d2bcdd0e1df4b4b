/*
 * Ties the pads to Qt's event loop: a device change or the timer leads to look(), which polls SDL
 * and has each press sent on as key events. start() sets the watch and may take SDL up on a thread
 * of its own; that thread posts started() back to the event loop, which makes the first look. Each
 * look ends in schedule(), which picks when the next one comes.
 */
#include "GamepadInput.h"
#include "KeyPress.h"
#include "input/PadDevices.h"
#include "toolkit/Tick.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QWidget>

namespace tottle {

QString gamepadStatusText(const std::vector<std::string>& names) {
    if (names.empty()) return QStringLiteral("None connected");
    QStringList all;
    for (const std::string& n : names) all << QString::fromStdString(n);
    if (names.size() == 1) return QStringLiteral("Connected: ") + all.front();
    // The names go in last, so a percent sign in one of them is not taken for a place to fill.
    return QStringLiteral("%1 connected: %2").arg(names.size()).arg(all.join(QStringLiteral(", ")));
}

GamepadInput::GamepadInput(PadWindow& window, std::vector<DeviceWatch::Folder> devices)
    : window_(window), devices_(std::move(devices)) {
    poll_.setTimerType(Qt::CoarseTimer);
    connect(&poll_, &QTimer::timeout, this, [this] { look(); });
}

GamepadInput::~GamepadInput() {
    // The thread works on pads_, so it has to end before the members are destroyed.
    if (starter_.joinable()) starter_.join();
}

void GamepadInput::start(std::string sys) {
    // A thread stays joinable after its work is done, so a second call does nothing, even when SDL
    // failed to start.
    if (sdlStarted()) return;
    sys_ = std::move(sys);
    watchDevices();
    // Without a notifier nothing would tell of a pad plugged in later, so SDL then starts whatever
    // the folders hold.
    if (!notifier_ || anyPadDevice(devices_, sys_)) startSdl();
}

void GamepadInput::startSdl() {
    starter_ = std::thread([this] {
        std::string why;
        const bool ok = pads_.start(why);
        // Runs on the event loop; dropped should this object go first.
        QMetaObject::invokeMethod(
            this, [this, ok, why] { started(ok, why); }, Qt::QueuedConnection);
    });
}

bool GamepadInput::startHere(std::string& why) {
    const bool ok = pads_.started() || pads_.start(why);
    started(ok, why);
    return ok;
}

void GamepadInput::watchDevices() {
    // start() may have set the watch already; after startHere() alone, this is called first from
    // started().
    if (watch_) return;
    watch_ = std::make_unique<DeviceWatch>(devices_);
    if (watch_->fd() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(watch_->fd(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { devicesChanged(); });
    }
}

void GamepadInput::started(bool ok, const std::string& why) {
    if (!ok) {
        unavailable_ = QString::fromStdString(why);
        padsChanged();
        return;
    }
    watchDevices();
    look(); // the pads plugged in already
}

void GamepadInput::devicesChanged() {
    if (!watch_->changed()) return;
    // Each change moves the end on: with changes at 0 s and 2 s, SDL is asked until 5 s.
    settleUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(SettleMs);
    // The first device that may be a pad takes SDL up; its first look follows.
    if (!sdlStarted()) {
        if (anyPadDevice(devices_, sys_)) startSdl();
        return;
    }
    look();
}

void GamepadInput::look() {
    if (looking_ || !pads_.started()) return; // a press that opened a message box
    looking_ = true;
    const std::vector<PadEvent> events = pads_.poll();
    deliver(events, *this);
    looking_ = false;
    // The look may have brought the first pad or lost the last, so the interval is chosen afresh
    // after it.
    schedule();
}

void GamepadInput::schedule() {
    int interval = 0;
    if (pads_.any() || std::chrono::steady_clock::now() < settleUntil_)
        interval = PollMs;
    else if (!notifier_)
        interval = SlowCheckMs;
    // No pad, no settling and a notifier at hand: the timer rests until devicesChanged() wakes
    // things again.
    if (interval == 0) {
        poll_.stop();
        return;
    }
    // Starting a running QTimer begins its interval anew, so one that has the right interval
    // already is left alone.
    if (!poll_.isActive() || poll_.interval() != interval) poll_.start(interval);
}

QString GamepadInput::status() const {
    if (!unavailable_.isEmpty()) return QStringLiteral("Cannot be used: ") + unavailable_;
    return gamepadStatusText(pads_.names());
}

bool GamepadInput::gameRunning() const {
    return window_.padGameRunning();
}

void GamepadInput::keyPressed(const char* name) {
    const std::optional<KeyPress> k = keyPressByName(name);
    if (!k) return;
    // A key from outside the program, as the keyboard's: recorded, and kept
    // from the game while a replay plays.
    QKeyEvent press(QEvent::KeyPress, k->key, Qt::NoModifier, k->text);
    TottleApplication::sendInput(keyTarget(window_.padKeyWindow()), &press);
    QKeyEvent release(QEvent::KeyRelease, k->key, Qt::NoModifier, k->text);
    // The target is looked up again, since the press may have moved the focus or closed the widget
    // that had it.
    TottleApplication::sendInput(keyTarget(window_.padKeyWindow()), &release);
}

void GamepadInput::padsChanged() {
    window_.padsChanged(status());
}

} // namespace tottle
