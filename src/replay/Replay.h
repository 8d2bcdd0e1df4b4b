#pragma once
#include "Recording.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QEvent;
class QLabel;

namespace tottle {
class GameWindow;
class RealClock;

// Plays from what a recording carries: the high-score table it started with
// (never written back) and each maze as the recorded run loaded it, not the
// player's files. The recording is read as the run goes: it lives as long.
// A level the recording holds no text of is a replay that cannot go on:
// `cannotGoOn` hears why, as the game loads it.
void playFromRecording(GameWindow& window, const Recording& recording,
                       std::function<void(const std::string&)> cannotGoOn = {});

// A replay in the window: the player's keys and clicks do not reach the game;
// the bindings' replay keys work it: P pauses the replay, the right arrow
// doubles its speed (up to 8 times), the left arrow halves it, F5 or Escape
// ends it. A message box the replay opens takes the player's keys and clicks,
// so that it can always be closed.
//
// It shows one game: the part of the run before `start` plays unseen and
// unheard (the driver runs it as fast as a headless run), and from there a
// line over the window says that it is a replay, the time played of the
// game's length and the keys.
class ReplayControl : public InputFilter {
public:
    // endRun ends the run of the recording's lines before the next one.
    ReplayControl(GameWindow& window, RealClock& clock, std::function<void()> endRun);
    ~ReplayControl() override;
    // The game shown runs from `start` to `end` on the game's clock; the
    // window stays as it was drawn (nothing of the run before is seen) until
    // shown() is called.
    void showFrom(Millis start, Millis end);
    // The clock has reached the game's start: from here it is seen and heard.
    void shown();
    // While the replay runs the player's keys and clicks work it, not the game.
    bool keepsFromGame(QObject* receiver, QEvent* event) override;
    // The player ended it (F5 or Escape).
    bool ended() const { return ended_; }
    // The recording has played to its end: the game over stays as it was
    // played, and the next key or click calls `leave`.
    void atEnd(std::function<void()> leave);
    // The replay is over (at its end, or ended): back to the title screen,
    // where the window plays as usual and still writes no file.
    void toTitle();

private:
    void showPace();
    void showLine();
    GameWindow& window_;
    RealClock& clock_;
    std::function<void()> endRun_;
    std::function<void()> leave_;
    QString title_;
    Millis start_ = 0, end_ = 0;
    bool unseen_ = false, ended_ = false;
    QPointer<QLabel> line_;
    QTimer tick_; // the line's time, on the real clock
    QObject noRepaint_;
};

} // namespace tottle
