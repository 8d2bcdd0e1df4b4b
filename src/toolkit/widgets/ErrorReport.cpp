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
    case QEvent::Drop:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return receiver->isWidgetType();
    default: return false;
    }
}

template <class T> Subscription addTo(std::vector<T*>& list, T& item) {
    list.push_back(&item);
    return Subscription([&list, p = &item] { std::erase(list, p); });
}

} // namespace

Subscription TottleApplication::addInputFilter(InputFilter& f) {
    return addTo(filters_, f);
}

Subscription TottleApplication::addInputObserver(InputObserver& o) {
    return addTo(observers_, o);
}

bool TottleApplication::fromOutside(QObject* receiver, QEvent* event,
                                    const std::function<bool()>& deliver) {
    for (InputFilter* f : std::vector<InputFilter*>(filters_))
        if (f->keepsFromGame(receiver, event)) return true;
    // The first observer's delivery is the next one's observation, and so on.
    std::function<bool()> next = deliver;
    for (auto o = observers_.rbegin(); o != observers_.rend(); ++o)
        next = [observer = *o, receiver, event, next] {
            return observer->observe(receiver, event, next);
        };
    return next();
}

bool TottleApplication::sendInput(QObject* receiver, QEvent* event) {
    auto* app = dynamic_cast<TottleApplication*>(QCoreApplication::instance());
    const auto deliver = [&] { return QApplication::sendEvent(receiver, event); };
    return app ? app->fromOutside(receiver, event, deliver) : deliver();
}

bool TottleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if ((!filters_.empty() || !observers_.empty()) && isOutsideInput(receiver, event))
            return fromOutside(receiver, event,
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
