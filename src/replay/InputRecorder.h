#pragma once
#include "Recording.h"
#include "ReplayFolder.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEvent;
class QWidget;

namespace tottle {
class GameWindow;
class TimerScheduler;

// Records a run in the window as a script (docs/replays.md): every key press,
// click, activation and resize that reaches the game, whether the player or a
// script on the real clock made it, each at the game's time it ran at (the
// clock stands still while an input runs, and the timers due by then fire
// before it: TimerScheduler::input). It also notes the high-score table the
// run started with and each maze as the run loads it. The file is written from
// the first game on.
class InputRecorder : public InputObserver {
public:
    InputRecorder(GameWindow& window, TimerScheduler& scheduler, std::uint64_t seed,
                  std::unique_ptr<ReplayFolder> folder);
    ~InputRecorder();

    // An input from outside: noted, then delivered.
    bool observe(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) override;
    // A line a script ran in the window, at the game's time t (a dump or a
    // shot goes in as a comment).
    void scriptInput(Millis t, const ScriptCommand& c);
    // The run ends: last.tts is saved whole.
    void finish();

    const ReplayFolder& folder() const { return *folder_; }

private:
    std::optional<std::string> lineOf(QObject* receiver, QEvent* event) const;
    void note(Millis t, const std::string& line);
    void afterInput();
    void gameOver();

    GameWindow& window_;
    QWidget& form_; // the main window as the toolkit knows it
    TimerScheduler& scheduler_;
    RecordingWriter writer_;
    std::unique_ptr<ReplayFolder> folder_;
    bool started_ = false; // a game has started: the file is written
    int width_ = 0, height_ = 0;
    QObject context_; // for the game over's deferred save
    Subscription mazes_, gameOver_;
};

} // namespace tottle
