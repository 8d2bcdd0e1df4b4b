#pragma once
#include "Viewing.h"
#include "toolkit/DrawScale.h"
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QProcess;

namespace tottle {
class GameWindow;
class RealClock;

// A headless pass over the recording, in a process of its own, that tells
// the times of its games; `done` hears them, or nothing when the pass failed.
// The event loop goes on meanwhile. The process ends with `context`. The pass
// runs this program, or `program` when one is named.
void findGameTimes(QObject* context, const QString& recording,
                   std::function<void(std::optional<GameTimes>)> done, const QString& program = {});

// The window of the game that started the viewer, which the viewer's window
// takes the place of: where it was, whether it filled the screen (the game's
// full screen, F11), the scale it was drawn at.
struct ReplayPlace {
    QRect geometry;
    bool fullScreen = false;
    int scale = DrawScale::One; // in twentieths
};
QString replayPlaceText(const ReplayPlace& p);
std::optional<ReplayPlace> parseReplayPlace(const QString& text);
// The viewer's window where the game's was.
void takePlace(QWidget& form, const ReplayPlace& p);

// Watching a recording from the player's game: the viewer runs as a program
// of its own (the player's game stays exactly as it was) in the place of the
// game's window, which steps aside meanwhile: its windows hidden, its clock
// standing still, its sound unheard. When the viewer ends they come back as
// they were; a viewer that failed says why in a message box.
class ReplayWatch : public QObject {
public:
    // The viewer plays in `folder`, the game's (its sounds).
    ReplayWatch(GameWindow& window, RealClock& clock, QString folder);
    ~ReplayWatch() override;
    void watch(const QString& recording);
    bool watching() const { return process_ != nullptr; }

private:
    void back(int status);
    GameWindow& window_;
    RealClock& clock_;
    QString folder_;
    QProcess* process_ = nullptr;
    std::vector<QPointer<QWidget>> hidden_;
    Qt::WindowStates state_;
    QRect geometry_;
};

} // namespace tottle
