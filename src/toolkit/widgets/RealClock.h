#pragma once
#include "../Clock.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace tottle {

// The clock of a real run: the game's milliseconds since start-up, and one
// precise Qt timer armed for the earliest due game timer, so an idle game
// wakes only when something is due.
//
// The game's time follows the time since start-up, but
//  - when the game falls behind by a whole tick or more (a busy machine), it
//    goes back to the tick it fired late and runs on from there: the game's
//    time stands still for what the game lost, and no tick is skipped or made
//    up in the game's time (Late::FellBack);
//  - a script on the real clock holds it: it stands still between the
//    script's lines and runs only inside a `wait`, up to the wait's end and no
//    further, so every line runs at the sum of the waits before it; a held
//    clock makes up the ticks it missed (Late::MakeUp), as the virtual one does;
//  - a replay can pause it or run it up to 8 times faster.
class RealClock : public QObject, public Clock {
public:
    RealClock() { elapsed_.start(); }
    Millis now() const override;
    Late late(Millis at) override;

    void drive(TimerScheduler& scheduler);

    // Stands still at the time it shows now, until run() or hold() again.
    void hold();
    // Runs on from where it stands, up to `limit` and no further.
    void run(Millis limit = EndOfTime);
    // Held: moves straight on to t, firing every timer due up to t at its due
    // time, in order, as the virtual clock does; no real time passes (the part
    // of a replay nobody watches).
    void jumpTo(Millis t);
    // A replay's pause and speed (1, 2, 4 or 8).
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void setSpeed(int speed);
    int speed() const { return speed_; }
    // About how many real milliseconds until the clock shows t: -1 while it
    // stands still.
    Millis realMillisUntil(Millis t) const;
    // Called when the pause or the speed changed (a waiting script looks again).
    void setOnPace(std::function<void()> f) { onPace_ = std::move(f); }

private:
    void arm();
    void rebase();
    bool moving() const { return !held_ && !paused_; }
    QElapsedTimer elapsed_;
    QTimer wake_;
    TimerScheduler* scheduler_ = nullptr;
    Millis base_ = 0;       // the game's time at realBaseNs_
    qint64 realBaseNs_ = 0; // nanoseconds since start-up
    Millis limit_ = EndOfTime;
    bool held_ = false, paused_ = false;
    int speed_ = 1;
    std::function<void()> onPace_;
};

} // namespace tottle
