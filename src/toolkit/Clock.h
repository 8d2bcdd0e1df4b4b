#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tottle {

// Milliseconds since start-up.
using Millis = std::int64_t;

// The last instant a clock can tell. A timer whose next due time would lie
// beyond it is due at EndOfTime and never fires again.
constexpr Millis EndOfTime = std::numeric_limits<Millis>::max();

// a + b for b >= 0, or EndOfTime when that lies beyond it.
constexpr Millis laterBy(Millis a, Millis b) {
    return a > EndOfTime - b ? EndOfTime : a + b;
}

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() const = 0;
    // What a real clock does with the ticks a timer missed when it fired a
    // whole period or more late (at its due time `at`).
    enum class Late {
        Skip,     // the periods that passed are skipped; the clock runs on
        FellBack, // the clock went back to `at` and runs on from there: the
                  // game's time stood still for what the game lost
        MakeUp,   // every missed period fires, in order, as on the virtual clock
    };
    virtual Late late(Millis at) {
        (void)at;
        return Late::Skip;
    }
};

// Stands still except when the script driver moves it.
class VirtualClock : public Clock {
public:
    Millis now() const override { return now_; }
    void set(Millis t) { now_ = t; }

private:
    Millis now_ = 0;
};

// The longest span one Qt timer can wait: its interval is an int of milliseconds.
constexpr Millis LongestTimerSpan = std::numeric_limits<int>::max();

class TimerScheduler;

// A periodic timer on the game's one clock. Its rules:
//  - enabling a disabled timer starts its period from now;
//  - setting an enabled timer's interval to a different value starts the period again;
//  - setting the same value, or enabling an enabled timer, changes nothing;
//  - after firing at its due time d the timer is next due at d + interval.
class Timer {
public:
    Timer(TimerScheduler& scheduler, std::string name, int interval, bool enabled);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    Millis due() const { return due_; }
    void setInterval(int ms);
    void setEnabled(bool on);
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // A timer whose work nobody can see for now (the highlight of a hidden
    // panel) need not wake a real run: it fires when another timer wakes it,
    // and every period it missed is made up when it wakes again or when
    // catchUp() asks (before what it did is seen). A virtual clock fires it
    // as any other timer.
    void setWakes(bool wakes);
    // Fires every period that fell due up to now and has not fired yet.
    void catchUp();

private:
    friend class TimerScheduler;
    TimerScheduler& scheduler_;
    std::string name_;
    int interval_;
    bool enabled_;
    bool wakes_ = true;
    Millis due_ = 0;
    std::function<void()> handler_;
};

// Fires the timers in order of due time; timers due at the same instant fire in
// the order they were created.
class TimerScheduler {
public:
    // The guard runs each handler; the application passes its error report.
    using Guard = std::function<void(const std::function<void()>&)>;

    explicit TimerScheduler(Clock& clock) : clock_(clock) {}
    Clock& clock() { return clock_; }
    // The game's time: while a timer's handler runs, its due time, on either
    // clock; so a timer that a handler enables keeps step with the one that
    // runs it, and a handler sees the clock at its due time.
    Millis now() const { return firingAt_ >= 0 ? firingAt_ : clock_.now(); }

    void setGuard(Guard g) { guard_ = std::move(g); }
    // Called when the earliest due time may have changed (the real clock re-arms).
    void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

    // The earliest due time of an enabled timer, or -1 when none is enabled
    // (or every one is due at EndOfTime).
    Millis nextDue() const;

    // Virtual clock: fire everything due after now up to and including target,
    // each at its due time, then leave the clock at target.
    void advance(VirtualClock& clock, Millis target);
    // Real clock: fire what is due at `now`. A timer late by a whole period or
    // more does with the ticks it missed what the clock says (Clock::late); the
    // timers that do not wake (see Timer::setWakes) always make up theirs.
    void fireDueReal(Millis now);

    // An input (a key, a click, an activation) at the game's time: first every
    // timer due by now fires (on a real clock a key may come in before a timer
    // that fell due), then f runs with the clock standing still at that time,
    // which it is given. Inside a handler it runs at the handler's time.
    void input(const std::function<void(Millis)>& f);
    // Marks the clock as real: input() fires what is due before it.
    void setReal(bool real) { real_ = real; }

    // A stop request ends advance() before the next firing (the window closed).
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    friend class Timer;
    void add(Timer* t) { timers_.push_back(t); }
    void changed() {
        if (onChange_) onChange_();
    }
    Timer* earliest(Millis upTo) const;
    void fire(Timer* t);
    void catchUp(Timer* t, Millis now);

    Clock& clock_;
    std::vector<Timer*> timers_;
    Guard guard_;
    std::function<void()> onChange_;
    bool stopped_ = false;
    bool real_ = false;
    Millis firingAt_ = -1; // the due time of the handler that runs, or -1
};

} // namespace tottle
