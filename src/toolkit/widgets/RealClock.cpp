#include "RealClock.h"

namespace tottle {

void RealClock::drive(TimerScheduler& scheduler) {
    scheduler_ = &scheduler;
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
    Millis due = scheduler_->nextDue();
    if (due < 0) {
        wake_.stop();
        return;
    }
    // A far due time wakes the clock early, to arm it again.
    Millis wait = due - now();
    if (wait > LongestTimerSpan) wait = LongestTimerSpan;
    wake_.start(static_cast<int>(wait < 0 ? 0 : wait));
}

} // namespace tottle
