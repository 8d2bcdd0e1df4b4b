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
};

} // namespace tottle
