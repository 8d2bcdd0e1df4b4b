#include "RealClock.h"

namespace tottle {

Millis RealClock::now() const {
    if (!moving()) return base_;
    const qint64 ns = (elapsed_.nsecsElapsed() - realBaseNs_) * speed_;
    const Millis t = base_ + static_cast<Millis>(ns / 1'000'000);
    return t < limit_ ? t : limit_;
}

void RealClock::rebase() {
    base_ = now();
    realBaseNs_ = elapsed_.nsecsElapsed();
}

RealClock::Late RealClock::late(Millis at) {
    if (held_) return Late::MakeUp;
    base_ = at;
    realBaseNs_ = elapsed_.nsecsElapsed();
    return Late::FellBack;
}

void RealClock::hold() {
    rebase();
    held_ = true;
    arm();
}

void RealClock::run(Millis limit) {
    rebase();
    held_ = false;
    limit_ = limit;
    arm();
}

void RealClock::jumpTo(Millis t) {
    if (!held_ || !scheduler_) return;
    while (!scheduler_->stopped()) {
        const Millis due = scheduler_->nextDue();
        if (due < 0 || due > t) break;
        base_ = due < base_ ? base_ : due;
        scheduler_->fireDueReal(base_);
    }
    if (base_ < t) base_ = t;
    // The timers that do not wake make up their periods too.
    if (!scheduler_->stopped()) scheduler_->fireDueReal(base_);
    realBaseNs_ = elapsed_.nsecsElapsed();
    arm();
}

void RealClock::setPaused(bool paused) {
    rebase();
    paused_ = paused;
    arm();
    if (onPace_) onPace_();
}

void RealClock::setSpeed(int speed) {
    rebase();
    speed_ = speed < 1 ? 1 : speed;
    arm();
    if (onPace_) onPace_();
}

Millis RealClock::realMillisUntil(Millis t) const {
    if (!moving()) return -1;
    const Millis left = t - now();
    return left <= 0 ? 0 : (left + speed_ - 1) / speed_;
}

void RealClock::drive(TimerScheduler& scheduler) {
    scheduler_ = &scheduler;
    scheduler.setReal(true);
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, this, [this] {
        scheduler_->fireDueReal(now()); // re-arms through the scheduler's change hook
    });
    scheduler.setOnChange([this] { arm(); });
    arm();
}

void RealClock::arm() {
    if (!scheduler_ || scheduler_->stopped()) return;
    const Millis due = scheduler_->nextDue();
    // Standing still, or held back before the due time: a script's wait or
    // the replay's pause wakes it again.
    if (due < 0 || !moving() || due > limit_) {
        wake_.stop();
        return;
    }
    // A far due time wakes the clock early, to arm it again.
    Millis wait = realMillisUntil(due);
    if (wait > LongestTimerSpan) wait = LongestTimerSpan;
    wake_.start(static_cast<int>(wait < 0 ? 0 : wait));
}

} // namespace tottle
