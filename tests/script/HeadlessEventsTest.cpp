// A headless script's turns of the event loop: after a line, the loop turns
// when it has something to deliver, and then delivers it as before; a line
// that left nothing costs no turn. And no window's picture is brought up to
// date between two shots.
#include "script/HeadlessEvents.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tottle::test {
namespace {

// The turns settle() gives the loop, counted by the dispatcher's own signal.
class HeadlessEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qApp->installEventFilter(&events);
        for (int i = 0; i < 3; ++i) QApplication::processEvents(); // what came before
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         &counter, [this] { ++turns; });
    }
    void TearDown() override { qApp->removeEventFilter(&events); }
    HeadlessEvents events;
    QObject counter;
    int turns = 0;
};

TEST_F(HeadlessEventsTest, ALineThatLeftNothingCostsNoTurn) {
    events.settle();
    events.settle();
    EXPECT_EQ(turns, 0);
}

class Ticker : public QObject {
public:
    int fired = 0;

protected:
    void timerEvent(QTimerEvent* e) override {
        ++fired;
        killTimer(e->timerId());
    }
};

TEST_F(HeadlessEventsTest, WhatALineLeftIsDeliveredBeforeTheNext) {
    struct Case {
        const char* what;
        std::function<std::function<bool()>(QObject& owner)> leave; // gives "was it delivered?"
    };
    const Case cases[] = {
        {"a call queued for later",
         [](QObject& owner) {
             auto done = std::make_shared<bool>(false);
             QTimer::singleShot(0, &owner, [done] { *done = true; });
             return [done] { return *done; };
         }},
        {"a toolkit timer due at once (an item view's delayed layout)",
         [](QObject& owner) {
             auto* t = new Ticker;
             t->setParent(&owner);
             t->startTimer(0);
             return [t] { return t->fired == 1; };
         }},
        {"a window shown, which the platform makes active",
         [](QObject& owner) {
             auto* w = new QWidget;
             QObject::connect(&owner, &QObject::destroyed, w, [w] { delete w; });
             w->resize(40, 30);
             w->show();
             w->activateWindow();
             return [w] { return QApplication::activeWindow() == w; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QObject owner;
        turns = 0;
        const auto delivered = c.leave(owner);
        EXPECT_FALSE(delivered());
        events.settle();
        EXPECT_TRUE(delivered());
        EXPECT_GE(turns, 1);
        for (int i = 0; i < 3; ++i) events.settle(); // until nothing is left
        turns = 0;
        events.settle();
        EXPECT_EQ(turns, 0);
    }
}

class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(HeadlessEventsTest, NoPictureIsBroughtUpToDateBetweenShots) {
    Painted w;
    w.resize(40, 30);
    w.show();
    for (int i = 0; i < 3; ++i) events.settle();
    const int before = w.paints;
    w.update();
    for (int i = 0; i < 3; ++i) events.settle();
    EXPECT_EQ(w.paints, before);
    w.grab(); // a shot draws it afresh
    EXPECT_EQ(w.paints, before + 1);
}

} // namespace
} // namespace tottle::test
