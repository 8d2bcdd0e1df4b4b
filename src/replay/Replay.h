#pragma once
#include "Recording.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QObject>
#include <QString>
#include <functional>

class QEvent;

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
// doubles its speed (up to 8 times), F5 or Escape ends it. At its end the
// window goes back to the title screen.
class ReplayControl : public InputFilter {
public:
    // endRun ends the run of the recording's lines before the next one.
    ReplayControl(GameWindow& window, RealClock& clock, std::function<void()> endRun);
    // While the replay runs the player's keys and clicks work it, not the game.
    bool keepsFromGame(QObject* receiver, QEvent* event) override;
    // The replay is over (at its end, or ended): back to the title screen,
    // where the window plays as usual and still writes no file.
    void toTitle();

private:
    void showPace();
    GameWindow& window_;
    RealClock& clock_;
    std::function<void()> endRun_;
    QString title_;
};

} // namespace tottle
