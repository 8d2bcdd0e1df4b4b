#pragma once
#include <QApplication>
#include <functional>
#include <string>

namespace tottle {

// The standard error report: a message box titled "Tottle" with the error's
// text. The handler that threw ends there; the program goes on.
void reportError(const std::string& text);

// Runs f, reporting any exception that escapes it.
void runGuarded(const std::function<void()>& f);

// A modal message box with an OK button, titled "Tottle". In headless mode it is
// reported and answered at once.
void showMessage(const std::string& text);

// The one place where exceptions escaping an event handler are caught.
class TottleApplication : public QApplication {
public:
    TottleApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs around each input that comes from outside the program (a key, a
    // mouse button, the program's activation): the hook
    // gets the event and what delivers it, and returns what that returns (or
    // true when it keeps the event from the game). Recordings and replays.
    using InputHook =
        std::function<bool(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)>;
    void setInputHook(InputHook hook) { inputHook_ = std::move(hook); }
    // Sends an input that another device made for the player (a gamepad's
    // key) as one from outside: through the hook, then as sendEvent does.
    static bool sendInput(QObject* receiver, QEvent* event);

private:
    InputHook inputHook_;
};

} // namespace tottle
