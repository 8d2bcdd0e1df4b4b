/*
 * Checks that an exception thrown out of an event handler or a guarded call arrives as text at the
 * registered sink, and that later events still run. One application and one Recorder serve the
 * whole test, so the error count builds up: 1 after the keys, 2 after the posted event, 3 after
 * runGuarded.
 */
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/Events.h"
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tottle;

namespace {
struct Recorder : EventSink {
    std::vector<std::string> errors, messages;
    void sound(const char*, int) override {}
    void message(const std::string& t) override { messages.push_back(t); }
    void error(const std::string& t) override { errors.push_back(t); }
};

// A widget whose key handler throws on the first key and counts the rest.
struct Thrower : QWidget {
    int keys = 0;
    void keyPressEvent(QKeyEvent*) override {
        if (++keys == 1) throw std::runtime_error("b3.qwe: cannot save: Read-only file system");
    }
};
} // namespace

TEST(ErrorReport, AThrowingHandlerIsReportedAndTheNextEventStillRuns) {
    // Qt picks its platform while the application is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "errors";
    char* argv[] = {name, nullptr};
    TottleApplication app(argc, argv, true);
    Recorder rec;
    app.reportTo(&rec);

    Thrower w;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&w, &key);
    QApplication::sendEvent(&w, &key);
    EXPECT_EQ(w.keys, 2);
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0], "b3.qwe: cannot save: Read-only file system");

    // A queued event whose handler throws is reported in the same way, and the
    // event after it still runs.
    bool later = false;
    struct Posted : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw std::runtime_error("sndfx.sdl: truncated");
            return QObject::event(e);
        }
    } posted;
    // The queue takes ownership of a posted event, hence new; the key event above is sent directly
    // and can stay on the stack.
    QCoreApplication::postEvent(&posted, new QEvent(QEvent::User));
    QTimer::singleShot(0, [&] {
        later = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_TRUE(later);
    ASSERT_EQ(rec.errors.size(), 2u);
    EXPECT_EQ(rec.errors[1], "sndfx.sdl: truncated");

    // An int carries no what() text, so only the count is checked.
    runGuarded([] { throw 42; });
    EXPECT_EQ(rec.errors.size(), 3u);
    showMessage("File error. Run setup-file again");
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"File error. Run setup-file again"}));
    // rec is destroyed before app, so the pointer to it is withdrawn first.
    app.reportTo(nullptr);
}
