#include "toolkit/Clock.h"
#include <gtest/gtest.h>

using namespace tottle;

namespace {
// Four timers in the game's order, each recording when it fired.
struct Rig {
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    std::vector<std::string> log;
    Timer spel{scheduler, "spel", 1000, false};
    Timer score{scheduler, "score", 100, false};
    Timer high{scheduler, "high", 500, true};
    Timer cool{scheduler, "cool", 100, true};
    Rig() {
        for (Timer* t : {&spel, &score, &high, &cool})
            t->setHandler(
                [this, t] { log.push_back(t->name() + "@" + std::to_string(clock.now())); });
    }
    void wait(Millis ms) { scheduler.advance(clock, clock.now() + ms); }
};
} // namespace

TEST(Clock, DesignTimersStartTheirPeriodAtZero) {
    Rig r;
    r.wait(99);
    EXPECT_TRUE(r.log.empty());
    r.wait(1); // up to and including 100
    EXPECT_EQ(r.log, (std::vector<std::string>{"cool@100"}));
    r.wait(400);
    EXPECT_EQ(r.log.back(), "cool@500"); // high and cool both due at 500: high first
    EXPECT_EQ(r.log[r.log.size() - 2], "high@500");
    EXPECT_EQ(r.clock.now(), 500);
}

TEST(Clock, SameInstantFiresInTheGameOrder) {
    Rig r;
    r.cool.setEnabled(false);
    r.high.setEnabled(false);
    r.wait(50);
    for (Timer* t : {&r.cool, &r.high, &r.score, &r.spel}) {
        t->setInterval(100);
        t->setEnabled(true);
    }
    r.wait(100); // enabled at 50: all four due at 150
    EXPECT_EQ(r.log, (std::vector<std::string>{"spel@150", "score@150", "high@150", "cool@150"}));
}

// Each row: what is done to the disabled-or-enabled "score" timer at 250 (its
// period 100 started at 0 when enabled), and when it fires next.
struct ChangeCase {
    const char* what;
    bool enabledAtStart;
    std::function<void(Timer&)> change;
    Millis nextFiring; // -1: never within 1000
};

TEST(Clock, EnableAndIntervalRules) {
    const ChangeCase cases[] = {
        {"enabling a disabled timer starts from now", false, [](Timer& t) { t.setEnabled(true); },
         350},
        {"enabling an enabled timer changes nothing", true, [](Timer& t) { t.setEnabled(true); },
         300},
        {"the same interval changes nothing", true, [](Timer& t) { t.setInterval(100); }, 300},
        {"a new interval restarts the period", true, [](Timer& t) { t.setInterval(40); }, 290},
        {"a new interval on a disabled timer waits for enabling", false,
         [](Timer& t) { t.setInterval(40); }, -1},
        {"a disabled timer never fires", true, [](Timer& t) { t.setEnabled(false); }, -1},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualClock clock;
        TimerScheduler s(clock);
        Timer t(s, "score", 100, c.enabledAtStart);
        std::vector<Millis> fired;
        t.setHandler([&] { fired.push_back(clock.now()); });
        s.advance(clock, 250);
        fired.clear();
        c.change(t);
        s.advance(clock, 1000);
        EXPECT_EQ(fired.empty() ? -1 : fired.front(), c.nextFiring);
    }
}

TEST(Clock, AHandlerSeesItsDueTimeAndCanChangeOtherTimers) {
    Rig r;
    r.cool.setEnabled(false);
    r.high.setEnabled(false);
    r.spel.setInterval(100);
    r.spel.setEnabled(true);
    r.spel.setHandler([&] {
        r.log.push_back("spel@" + std::to_string(r.clock.now()));
        r.score.setEnabled(true); // from 100: due 200, then every 100
    });
    r.wait(250);
    EXPECT_EQ(r.log, (std::vector<std::string>{"spel@100", "spel@200", "score@200"}));
}

TEST(Clock, WaitZeroFiresNothingAndStopEndsTheWait) {
    Rig r;
    r.wait(0);
    EXPECT_TRUE(r.log.empty());
    r.cool.setHandler([&] { r.scheduler.stop(); });
    r.wait(1000);
    EXPECT_EQ(r.clock.now(), 100);
}

// Near the last instant a clock can tell, due times stop there instead of
// wrapping round to the past: the timer simply fires no more.
TEST(Clock, ATimerDueBeyondTheEndOfTimeNeverFires) {
    VirtualClock clock;
    clock.set(EndOfTime - 250);
    TimerScheduler s(clock);
    Timer t(s, "cool", 100, true);
    std::vector<Millis> fired;
    t.setHandler([&] {
        fired.push_back(clock.now());
        if (fired.size() > 5) s.stop(); // a wrapped due time would fire for ever
    });
    s.advance(clock, EndOfTime);
    EXPECT_EQ(fired, (std::vector<Millis>{EndOfTime - 150, EndOfTime - 50}));
    EXPECT_EQ(clock.now(), EndOfTime);
    EXPECT_EQ(t.due(), EndOfTime);
    EXPECT_EQ(s.nextDue(), -1); // nothing left for a real clock to wake for
    t.setEnabled(false);
    t.setEnabled(true); // from now, which is the end
    EXPECT_EQ(t.due(), EndOfTime);
}

TEST(Clock, LaterByStopsAtTheEndOfTime) {
    EXPECT_EQ(laterBy(5, 10), 15);
    EXPECT_EQ(laterBy(EndOfTime - 10, 10), EndOfTime);
    EXPECT_EQ(laterBy(EndOfTime - 10, 11), EndOfTime);
    EXPECT_EQ(laterBy(1, EndOfTime), EndOfTime);
    EXPECT_EQ(laterBy(0, EndOfTime), EndOfTime);
}

namespace {
// A clock that a test moves by hand.
struct HandClock : Clock {
    Millis t = 0;
    Millis now() const override { return t; }
};
} // namespace

// On the real clock a handler sees its due time, even when it runs late, so
// a timer it enables keeps step with it: one wake-up serves both.
TEST(RealClockRules, AHandlerSeesItsDueTime) {
    HandClock clock;
    TimerScheduler scheduler(clock);
    Timer spel(scheduler, "spel", 100, true), score(scheduler, "score", 100, false);
    std::vector<Millis> seen;
    spel.setHandler([&] {
        seen.push_back(scheduler.now());
        score.setEnabled(true);
    });
    clock.t = 103; // the wake-up came 3 ms late
    scheduler.fireDueReal(clock.now());
    EXPECT_EQ(seen, std::vector<Millis>{100});
    EXPECT_EQ(score.due(), 200);
    EXPECT_EQ(scheduler.nextDue(), 200); // both at once
    EXPECT_EQ(scheduler.now(), 103);     // outside a handler, the clock itself
}

// A timer that does not wake is left out of the wake-ups, fires along with
// the others, and makes up every period it missed, in order.
TEST(RealClockRules, ATimerThatDoesNotWakeMakesUpWhatItMissed) {
    HandClock clock;
    TimerScheduler scheduler(clock);
    Timer spel(scheduler, "spel", 100, true), high(scheduler, "high", 500, true);
    std::vector<std::string> log;
    spel.setHandler([&] { log.push_back("spel@" + std::to_string(scheduler.now())); });
    high.setHandler([&] { log.push_back("high@" + std::to_string(scheduler.now())); });
    high.setWakes(false);
    spel.setEnabled(false);
    EXPECT_EQ(scheduler.nextDue(), -1); // nothing to wake for
    clock.t = 1700;
    high.catchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"high@500", "high@1000", "high@1500"}));
    log.clear();
    spel.setEnabled(true); // due at 1800
    clock.t = 2300;        // a late wake-up: spel skips, high makes up
    scheduler.fireDueReal(clock.now());
    EXPECT_EQ(log, (std::vector<std::string>{"spel@1800", "high@2000"}));
    EXPECT_EQ(spel.due(), 2400);
    log.clear();
    clock.t = 2600;
    high.setWakes(true); // catches up first, then wakes as any other
    EXPECT_EQ(log, (std::vector<std::string>{"high@2500"}));
    EXPECT_EQ(scheduler.nextDue(), 2400);
}

namespace {
// A real clock that goes back to a late firing (or, held, makes its ticks up),
// as RealClock does.
struct FallingBackClock : Clock {
    Millis t = 0;
    bool held = false;
    Millis now() const override { return t; }
    Late late(Millis at) override {
        if (held) return Late::MakeUp;
        t = at;
        return Late::FellBack;
    }
};
} // namespace

// An input runs after every timer due by its time, even when the event loop
// handed it over before the timer's wake-up, and at one instant: what it
// enables starts from that time, whatever the clock does meanwhile.
TEST(RealClockRules, AnInputRunsAtOneInstantAfterTheTimersDueByThen) {
    HandClock clock;
    TimerScheduler scheduler(clock);
    scheduler.setReal(true);
    Timer spel(scheduler, "spel", 100, true), score(scheduler, "score", 100, false);
    std::vector<std::string> log;
    spel.setHandler([&] { log.push_back("spel@" + std::to_string(scheduler.now())); });
    clock.t = 104; // spel was due at 100; the key came first
    scheduler.input([&](Millis t) {
        log.push_back("key@" + std::to_string(t));
        clock.t = 215; // the handler takes its time
        score.setEnabled(true);
        log.push_back("still@" + std::to_string(scheduler.now()));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"spel@100", "key@104", "still@104"}));
    EXPECT_EQ(score.due(), 204);
    EXPECT_EQ(scheduler.now(), 215); // the clock itself again
    // Inside a timer's handler an input runs at the handler's time.
    std::vector<Millis> inner;
    spel.setHandler([&] { scheduler.input([&](Millis t) { inner.push_back(t); }); });
    clock.t = 250;
    scheduler.fireDueReal(clock.now());
    EXPECT_EQ(inner, std::vector<Millis>{200});
}

// A timer a whole period late neither skips nor makes up its ticks: the
// game's time goes back to the late firing and runs on from there. A clock
// held by a script makes them up, as the virtual clock does.
TEST(RealClockRules, ALateTickPutsTheClockBackOrIsMadeUp) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "running");
        FallingBackClock clock;
        clock.held = held;
        TimerScheduler scheduler(clock);
        Timer spel(scheduler, "spel", 100, true), score(scheduler, "score", 250, true);
        std::vector<std::string> log;
        spel.setHandler([&] { log.push_back("spel@" + std::to_string(scheduler.now())); });
        score.setHandler([&] { log.push_back("score@" + std::to_string(scheduler.now())); });
        clock.t = 430; // woken 330 ms late
        scheduler.fireDueReal(clock.now());
        if (held) {
            EXPECT_EQ(log, (std::vector<std::string>{"spel@100", "spel@200", "score@250",
                                                     "spel@300", "spel@400"}));
            EXPECT_EQ(clock.t, 430);
        } else {
            EXPECT_EQ(log, std::vector<std::string>{"spel@100"});
            EXPECT_EQ(clock.t, 100); // the time stood still for what was lost
            EXPECT_EQ(spel.due(), 200);
            EXPECT_EQ(score.due(), 250); // still due in the game's time
        }
    }
}
