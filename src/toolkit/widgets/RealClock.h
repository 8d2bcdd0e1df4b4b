#pragma once
#include "../Clock.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tottle {

// The clock of a real run: milliseconds since start-up, and one precise Qt
// timer armed for the earliest due game timer, so an idle game wakes only
// when something is due.
class RealClock : public QObject, public Clock {
public:
    RealClock() { elapsed_.start(); }
    Millis now() const override { return elapsed_.elapsed(); }

    void drive(TimerScheduler& scheduler);

private:
    void arm();
    QElapsedTimer elapsed_;
    QTimer wake_;
    TimerScheduler* scheduler_ = nullptr;
};

} // namespace tottle
