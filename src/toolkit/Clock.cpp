/*
 * Fires periodic timers in order of due time, on a virtual or a real clock. advance() moves the
 * virtual clock from one due time to the next, while fireDueReal() fires what is already due and
 * settles lateness. Both go through fire(), which sets firingAt_, the time now() gives while a
 * handler runs. Timers report changes through changed(), so that the next wake can be set anew.
 */
#include "Clock.h"

namespace tottle {

// The scheduler keeps a plain pointer, so the timer must stay alive for as long as the scheduler
// may look at it.
Timer::Timer(TimerScheduler& scheduler, std::string name, int interval, bool enabled)
    : scheduler_(scheduler), name_(std::move(name)), interval_(interval < 1 ? 1 : interval),
      enabled_(enabled) {
    due_ = laterBy(scheduler_.now(), interval_);
    scheduler_.add(this);
}

void Timer::setInterval(int ms) {
    if (ms < 1) ms = 1; // a zero period would spin the clock on one instant
    if (ms == interval_) return;
    interval_ = ms;
    if (enabled_) {
        due_ = laterBy(scheduler_.now(), interval_);
        scheduler_.changed();
    }
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) due_ = laterBy(scheduler_.now(), interval_);
    scheduler_.changed();
}

void Timer::setWakes(bool wakes) {
    if (wakes == wakes_) return;
    // Missed periods fire first, so the timer does not come back into nextDue() with a due time
    // already past.
    if (wakes) catchUp();
    wakes_ = wakes;
    scheduler_.changed();
}

void Timer::catchUp() {
    scheduler_.catchUp(this, scheduler_.now());
}

// Only the timers that wake count: the others fire along with them.
Millis TimerScheduler::nextDue() const {
    Millis best = -1;
    for (const Timer* t : timers_)
        if (t->enabled_ && t->wakes_ && t->due_ != EndOfTime && (best < 0 || t->due_ < best))
            best = t->due_;
    return best;
}

Timer* TimerScheduler::earliest(Millis upTo) const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        if (!t->enabled_ || t->due_ > upTo || t->due_ == EndOfTime) continue;
        if (!best || t->due_ < best->due_) best = t; // ties keep creation order
    }
    return best;
}

void TimerScheduler::fire(Timer* t) {
    const Millis at = t->due_;
    // Moved on before the handler runs, so a handler that changes its own timer has the last word
    // and a nested catchUp() does not fire this period twice.
    t->due_ = laterBy(t->due_, t->interval_);
    if (!t->handler_) return;
    // A handler may call catchUp() on another timer; the outer handler then gets its own time
    // back.
    const Millis outer = firingAt_;
    firingAt_ = at;
    if (guard_)
        guard_(t->handler_);
    else
        t->handler_();
    firingAt_ = outer;
}

void TimerScheduler::catchUp(Timer* t, Millis now) {
    while (!stopped_ && t->enabled_ && t->due_ <= now && t->due_ != EndOfTime) fire(t);
}

void TimerScheduler::advance(VirtualClock& clock, Millis target) {
    while (!stopped_) {
        Timer* t = earliest(target);
        if (!t) break;
        if (t->due_ > clock.now()) clock.set(t->due_);
        fire(t);
    }
    if (!stopped_ && clock.now() < target) clock.set(target);
}

void TimerScheduler::fireDueReal(Millis now) {
    while (!stopped_) {
        Timer* t = earliest(now);
        if (!t) break;
        const Millis at = t->due_;
        fire(t);
        if (!t->enabled_ || t->due_ > now || !t->wakes_) continue;
        switch (clock_.late(at)) {
        case Clock::Late::Skip: {
            // Skip the periods that passed while we were busy.
            Millis behind = now - t->due_;
            // Due at 100 with interval 30 and now 170: 70 / 30 + 1 = 3 periods, so next due at
            // 190, still in step.
            t->due_ = laterBy(t->due_, (behind / t->interval_ + 1) * t->interval_);
            break;
        }
        // With now pulled back, timers due after that instant wait for a later call.
        case Clock::Late::FellBack: now = at; break;
        case Clock::Late::MakeUp: break;
        }
    }
    changed();
}

void TimerScheduler::input(const std::function<void(Millis)>& f) {
    if (firingAt_ >= 0) {
        f(firingAt_);
        return;
    }
    if (real_) fireDueReal(clock_.now());
    if (stopped_) return;
    const Millis at = clock_.now();
    firingAt_ = at;
    // Resets the time even when f throws; -1 is right because nested calls returned above.
    struct Restore {
        Millis& v;
        ~Restore() { v = -1; }
    } restore{firingAt_};
    f(at);
}

} // namespace tottle
