#pragma once
#include "toolkit/Events.h"
#include "toolkit/Observers.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace tottle {

// The standard error report: a message box titled "Tottle" with the error's
// text. The handler that threw ends there; the program goes on. Where the
// report goes is the running TottleApplication's to say (see reportTo and
// its headless flag); without one it is written to standard error, no box.
void reportError(const std::string& text);

// Runs f, reporting any exception that escapes it.
void runGuarded(const std::function<void()>& f);

// A modal message box with an OK button, titled "Tottle". In a headless run it is
// reported and answered at once.
void showMessage(const std::string& text);

// The inputs that come from outside the program (a key, a mouse button, the
// program's activation) pass the filters first, then the observers, then
// reach the game.
//
// A filter may keep an input from the game, and act on it itself (a replay:
// the player's keys work the replay, not the game).
class InputFilter {
public:
    virtual ~InputFilter() = default;
    // True: the input goes no further.
    virtual bool keepsFromGame(QObject* receiver, QEvent* event) = 0;
};

// An observer sees each input that reaches the game, around its delivery (a
// recording notes it at the game's time it runs at): it delivers the input,
// once, and returns what that returns; it never keeps one from the game.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual bool observe(QObject* receiver, QEvent* event,
                         const std::function<bool()>& deliver) = 0;
};

// The one place where exceptions escaping an event handler are caught, and
// where the reports go.
class TottleApplication : public QApplication {
public:
    // headless: there is no screen, and each message box is answered at once
    // (the run decides it once and hands it in).
    TottleApplication(int& argc, char** argv, bool headless = false)
        : QApplication(argc, argv), headless_(headless) {}
    bool notify(QObject* receiver, QEvent* event) override;

    // The running one; nullptr when the program's application is another.
    static TottleApplication* running();
    bool headless() const { return headless_; }
    // The errors and messages are also told to sink (the script driver's
    // lines) until it is replaced; nullptr: to nobody.
    void reportTo(EventSink* sink) { sink_ = sink; }
    // The window whose dialog a box is when no window of the game's is
    // active (at start-up, say): the main window.
    void setDialogOwner(QWidget* owner) { owner_ = owner; }
    // Tells the sink, then shows the box unless the run is headless (headless
    // and with no sink: written to standard error).
    void report(const std::string& text, bool error);

    // Each is heard until its subscription ends, in the order they came.
    [[nodiscard]] Subscription addInputFilter(InputFilter& f);
    [[nodiscard]] Subscription addInputObserver(InputObserver& o);
    // Sends an input that another device made for the player (a gamepad's
    // key) as one from outside: through the filters and the observers, then
    // as sendEvent does.
    static bool sendInput(QObject* receiver, QEvent* event);

private:
    bool fromOutside(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);
    std::vector<InputFilter*> filters_;
    std::vector<InputObserver*> observers_;
    bool headless_ = false;
    EventSink* sink_ = nullptr;
    QPointer<QWidget> owner_;
};

} // namespace tottle
