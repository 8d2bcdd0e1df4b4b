#pragma once
// The gamepads in the running game: what they press goes where the keyboard's
// key would go (the focused widget, or the main window's key handler), as a
// key press and its release, so it takes the same path as the key in every
// rule. A script or headless run never starts them.
//
// Waking: while no pad is connected nothing polls. A watch on the devices'
// folders (input/DeviceWatch.h) wakes the game when a device comes or goes;
// then SDL is asked for a few seconds, while the system makes the device
// ready. While a pad is connected SDL is asked sixty times a second. Without
// the watch (no inotify), SDL is asked once a second while no pad is there.
//
// SDL's game controllers start only once a device that may be a pad is there
// (input/PadDevices.h): until then the watch alone waits for one, and the
// game holds none of SDL's device threads or their memory. Without a watch
// they start at once.
#include "input/DeviceWatch.h"
#include "input/Gamepads.h"
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QSocketNotifier;
class QWidget;

namespace tottle {

// What the Settings window says of the pads: "None connected",
// "Connected: NAME", or "2 connected: NAME, NAME".
QString gamepadStatusText(const std::vector<std::string>& names);

// What the pads need of the window they play in (the main window).
class PadWindow {
public:
    virtual ~PadWindow() = default;
    // Where a press goes when no widget has the keyboard focus.
    virtual QWidget& padKeyWindow() = 0;
    // Whether a game is under way: the left stick walks only then.
    virtual bool padGameRunning() const = 0;
    // Pads came or went, or cannot be used: the status line to show.
    virtual void padsChanged(const QString& status) = 0;
};

class GamepadInput : public QObject, private GamepadListener {
public:
    static constexpr int PollMs = 16;        // while a pad is connected
    static constexpr int SettleMs = 3000;    // after a device came or went
    static constexpr int SlowCheckMs = 1000; // without a watch on the devices

    // `devices`: the folders to watch (the system's, but for tests).
    explicit GamepadInput(PadWindow& window,
                          std::vector<DeviceWatch::Folder> devices = DeviceWatch::deviceFolders());
    ~GamepadInput() override;

    // Watches the devices, and takes up SDL's game controllers on a thread of
    // their own (SDL's start takes some milliseconds) once a device that may
    // be a pad is there; then looks for pads from the event loop. `sys`: the
    // system's device classes (the system's, but for tests).
    void start(std::string sys = "/sys/class");
    // The same, at once and on this thread; false, with the reason, when
    // SDL cannot be had.
    bool startHere(std::string& why);

    // One look at the pads: their presses reach the game, and the Settings
    // window hears of pads that came or went.
    void look();

    std::vector<std::string> names() const { return pads_.names(); }
    QString status() const;
    // Whether the game looks at the pads again by itself, and how often.
    bool polling() const { return poll_.isActive(); }
    int pollInterval() const { return poll_.interval(); }
    // Whether SDL's game controllers were taken up, or are being.
    bool sdlStarted() const { return starter_.joinable() || pads_.started(); }

private:
    void startSdl();
    void watchDevices();
    void started(bool ok, const std::string& why);
    void devicesChanged();
    void schedule();
    // GamepadListener
    bool gameRunning() const override;
    void keyPressed(const char* name) override;
    void padsChanged() override;

    PadWindow& window_;
    std::vector<DeviceWatch::Folder> devices_;
    Gamepads pads_;
    std::unique_ptr<DeviceWatch> watch_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer poll_;
    std::chrono::steady_clock::time_point settleUntil_{};
    std::thread starter_;
    std::string sys_ = "/sys/class";
    QString unavailable_; // why SDL could not be had
    bool looking_ = false;
};

} // namespace tottle
