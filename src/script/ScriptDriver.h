#pragma once
#include "ScriptLine.h"
#include "toolkit/Clock.h"
#include "toolkit/Events.h"
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class QEventLoop;

namespace tottle {
class GameWindow;
class Json;
class ScriptReader;
class RealClock;
class HeadlessEvents;

// Writes the driver's events as JSON lines on standard output.
class JsonEventSink : public EventSink {
public:
    // Events carry the game's time, as the scheduler tells it.
    explicit JsonEventSink(const TimerScheduler& clock) : clock_(clock) {}
    void sound(const char* op, int n) override;
    void message(const std::string& text) override;
    void error(const std::string& text) override;
    void closed();
    static void line(const std::string& json);

private:
    void writeEvent(const char* event, const std::function<void(Json&)>& fields);
    const TimerScheduler& clock_;
};

// Runs a script against the windows: on the virtual clock when one is given,
// else on the real clock that setRealClock gives (one of the two it needs). A relative `shot` file
// is named from startFolder, the folder the game was started in.
class ScriptDriver {
public:
    ScriptDriver(GameWindow& window, TimerScheduler& scheduler, VirtualClock* virtualClock,
                 std::string startFolder);
    // Returns the exit status: 0 at the end or when the window closed, 2 for a
    // bad line or a script that cannot be read (a message on standard error).
    int run(ScriptReader& in);
    void windowClosed() { closed_ = true; }

    // In the real window: the clock stands still between the script's lines
    // and runs only inside a wait, up to its end (see RealClock).
    void setRealClock(RealClock* clock);
    // Headless: what each line leaves for the event loop is delivered by these.
    void setHeadlessEvents(HeadlessEvents* events) { headlessEvents_ = events; }
    // Told of each line but the waits, at the game's time it runs at.
    void setOnInput(std::function<void(Millis t, const ScriptCommand& line)> f) {
        onInput_ = std::move(f);
    }
    // Lines the run does not take: `refusal` gives why for such a line (a
    // replay's, a line no recorder writes), empty for any other.
    void refuseLines(std::function<std::string(const ScriptCommand&)> refusal) {
        refusal_ = std::move(refusal);
    }
    // On the real clock: up to the game's time `until` the run goes as fast as
    // a headless one, its waits taking no real time; `reached` is told when
    // the clock gets there (a replay shows its game from that moment).
    void runFastUntil(Millis until, std::function<void()> reached) {
        fastUntil_ = until;
        reached_ = std::move(reached);
    }
    // Ends the run before its next line (a replay the player ends).
    void stop();
    // Why the last run stopped at a line (exit status 2), as standard error
    // said it without "tottle: "; empty when it did not.
    const std::string& failure() const { return failure_; }
    // A viewer in the place of the player's window: a `resize` line leaves the
    // window as it is (the game plays the same at any size).
    void keepWindowSize() { keepSize_ = true; }

private:
    void execute(const ScriptCommand& c, int lineNo);
    void executeAt(const ScriptCommand& c, int lineNo);
    void pressKey(const std::string& name, int modifiers);
    void typeText(const std::string& text);
    void click(const std::string& name);
    void resizeWindow(const ScriptCommand& c, int lineNo);
    void setting(const ScriptCommand& c);
    void focus(const std::string& name);
    void edit(const ScriptCommand& c);
    void wait(std::int64_t ms);
    void shot(QWidget& window, const std::string& file);
    void waitOnRealClock(std::int64_t ms);

    GameWindow& window_;
    TimerScheduler& scheduler_;
    VirtualClock* virtual_;
    std::string startFolder_;
    bool closed_ = false;
    bool stopped_ = false;
    RealClock* real_ = nullptr;
    HeadlessEvents* headlessEvents_ = nullptr;
    QEventLoop* waiting_ = nullptr; // the loop of a wait on the real clock
    std::function<void(Millis, const ScriptCommand&)> onInput_;
    std::function<std::string(const ScriptCommand&)> refusal_;
    Millis fastUntil_ = -1;
    bool keepSize_ = false;
    std::string failure_;
    std::function<void()> reached_;
};

} // namespace tottle
