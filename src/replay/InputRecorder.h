#pragma once
#include "Recording.h"
#include "ReplayFolder.h"
#include "settings/Settings.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEvent;
class QWidget;

namespace tottle {
class GameWindow;
class TimerScheduler;

// Records a run in the window as a script (docs/replays.md): every key press,
// click, activation and resize that reaches the game, whether the player or a
// script on the real clock made it, each at the game's time it ran at (the
// clock stands still while an input runs, and the timers due by then fire
// before it: TimerScheduler::input). Where a line of the gesture would not
// make the same again, the recording says what it did: the settings in effect,
// the widget that took a key, the text a paste or the mouse put into a box.
// It also notes the high-score table the run started with and each maze as the
// run loads it. The file is written from the first game on.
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
    // An entry of the main window's menu that does something in the game
    // ("settings"), at the game's time t.
    void menuChoice(Millis t, const std::string& entry);
    // The run ends: last.tts is saved whole, up to this moment; a game still
    // under way is kept as a finished one is.
    void finish();

    const ReplayFolder& folder() const { return *folder_; }

    // A text box as the replay will find it: its text and its caret.
    struct Box {
        QPointer<QWidget> widget;
        std::string name;
        QString text;
        int anchor = 0, position = 0;
    };

private:
    std::optional<std::string> lineOf(QObject* receiver, QEvent* event) const;
    void note(Millis t, const std::string& line);
    void noteSettings(Millis t);
    void noteFocus(Millis t, const std::string& target);
    void noteBoxes(Millis t);
    std::vector<Box> boxes() const;
    std::string windowsShown() const;
    void delivered(bool noted);
    void afterInput();
    void gameOver();
    void keep(Millis t);
    void markInput(Millis t);

    GameWindow& window_;
    QWidget& form_; // the main window as the toolkit knows it
    TimerScheduler& scheduler_;
    RecordingWriter writer_;
    std::unique_ptr<ReplayFolder> folder_;
    bool started_ = false; // a game has started: the file is written
    bool ended_ = false;   // the window has closed: nothing comes after
    int width_ = 0, height_ = 0;
    Settings said_;          // the settings as the recording has them
    std::string focus_;      // the widget the replay's keys go to; empty: not known
    std::vector<Box> boxes_; // the text boxes as the replay has them
    // Where the recording stood before the input under way (markInput).
    std::optional<std::size_t> closing_;
    QObject context_; // for the game over's deferred save
    Subscription mazes_, texts_, gameOver_, closed_, menu_, merged_;
};

} // namespace tottle
