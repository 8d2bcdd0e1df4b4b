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

namespace {
bool isOutsideInput(QObject* receiver, QEvent* e) {
    if (!e->spontaneous()) return false;
    switch (e->type()) {
    case QEvent::ApplicationStateChange: return receiver == QCoreApplication::instance();
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return receiver->isWidgetType();
    default: return false;
    }
}
} // namespace

bool TottleApplication::sendInput(QObject* receiver, QEvent* event) {
    auto* app = dynamic_cast<TottleApplication*>(QCoreApplication::instance());
    const auto deliver = [&] { return QApplication::sendEvent(receiver, event); };
    if (app && app->inputHook_) return app->inputHook_(receiver, event, deliver);
    return deliver();
}

bool TottleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (inputHook_ && isOutsideInput(receiver, event))
            return inputHook_(receiver, event,
                              [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("Unknown error");
    }
    return true;
}

} // namespace tottle
