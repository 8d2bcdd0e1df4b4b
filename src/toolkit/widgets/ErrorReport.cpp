#include "ErrorReport.h"
#include "../Events.h"
#include "../Headless.h"
#include <QMessageBox>
#include <exception>

namespace tottle {

namespace {
void box(const std::string& text, QMessageBox::Icon icon) {
    if (headless()) return;
    QMessageBox b(icon, QStringLiteral("Tottle"), QString::fromStdString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
    b.exec();
}
} // namespace

void reportError(const std::string& text) {
    if (auto* sink = eventSink()) sink->error(text);
    box(text, QMessageBox::Warning);
}

void showMessage(const std::string& text) {
    if (auto* sink = eventSink()) sink->message(text);
    box(text, QMessageBox::NoIcon);
}

void runGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("Unknown error");
    }
}

bool TottleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("Unknown error");
    }
    return true;
}

} // namespace tottle
