#include "ErrorReport.h"
#include "Scale.h"
#include <QMessageBox>
#include <cstdio>
#include <exception>

namespace tottle {

namespace {
// Without the game's application nobody has said where reports go: a
// message box could wait for a screen that is not there.
void toStandardError(const std::string& text) {
    std::fprintf(stderr, "tottle: %s\n", text.c_str());
}
} // namespace

TottleApplication* TottleApplication::running() {
    return dynamic_cast<TottleApplication*>(QCoreApplication::instance());
}

void TottleApplication::report(const std::string& text, bool error) {
    if (sink_) error ? sink_->error(text) : sink_->message(text);
    if (headless_) {
        // A headless run has its script's lines; a test without a sink of its
        // own still shows what went wrong.
        if (!sink_) toStandardError(text);
        return;
    }
    // A dialog of the window in front, or of the main window: framed, kept
    // above it, closed with it.
    QWidget* owner = QApplication::activeWindow();
    if (!owner) owner = owner_;
    QMessageBox b(error ? QMessageBox::Warning : QMessageBox::NoIcon, QStringLiteral("Tottle"),
                  QString::fromStdString(text), QMessageBox::Ok, owner);
    if (owner) scale::enlargeFont(&b, scale::of(owner));
    b.exec();
}

void reportError(const std::string& text) {
    if (auto* app = TottleApplication::running())
        app->report(text, true);
    else
        toStandardError(text);
}

void showMessage(const std::string& text) {
    if (auto* app = TottleApplication::running())
        app->report(text, false);
    else
        toStandardError(text);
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
    auto* app = running();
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
