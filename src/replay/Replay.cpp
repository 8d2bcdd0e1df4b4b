#include "Replay.h"
#include "bindings/Bindings.h"
#include "mainwindow/GameWindow.h"
#include "play/PlaySession.h"
#include "scores/HighScoreFile.h"
#include "toolkit/widgets/QtKeys.h"
#include "toolkit/widgets/RealClock.h"
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

namespace tottle {

namespace {

HighScoreTable recordedTable(const Recording& r) {
    if (!r.highScores) return HighScoreTable::defaults();
    std::string bytes;
    for (const std::string& l : *r.highScores) bytes += l + "\r\n";
    return parseHighScoreFile(bytes).table; // broken lines give the defaults, as a file's would
}

} // namespace

void playFromRecording(GameWindow& window, const Recording& recording,
                       std::function<void(const std::string&)> cannotGoOn) {
    // The n-th load of a level gets the n-th text the run loaded for it (the
    // last one again, should the replay load it more often). Each level's
    // search goes on from where it stopped: once through the blocks at most.
    struct Search {
        std::size_t from = 0;
        std::optional<std::size_t> last;
    };
    auto searches = std::make_shared<std::map<int, Search>>();
    const RecordedMazes* mazes = &recording.mazes;
    window.startReplay(recordedTable(recording), [searches, mazes, cannotGoOn](int level) {
        Search& s = (*searches)[level];
        while (s.from < mazes->size() && mazes->level(s.from) != level) ++s.from;
        if (s.from < mazes->size()) s.last = s.from++;
        MazeRead r;
        if (!s.last) {
            r.error = mazeFileName(level) + ": the recording holds no text of it";
            if (cannotGoOn) cannotGoOn(r.error);
            return r;
        }
        RecordedFile f = mazes->file(*s.last);
        if (f.error) {
            r.error = std::move(*f.error);
            return r;
        }
        r.ok = true;
        r.lines = std::move(f.lines);
        return r;
    });
}

ReplayControl::ReplayControl(GameWindow& window, RealClock& clock, std::function<void()> endRun)
    : window_(window), clock_(clock), endRun_(std::move(endRun)),
      title_(window.widget().windowTitle()) {}

bool ReplayControl::keepsFromGame(QObject*, QEvent* e) {
    if (!window_.session().replaying()) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        switch (replayKeyOf(virtualKey(static_cast<QKeyEvent*>(e)))) {
        case ReplayKey::Pause: clock_.setPaused(!clock_.paused()); break;
        case ReplayKey::Faster: clock_.setSpeed(std::min(8, clock_.speed() * 2)); break;
        case ReplayKey::End: endRun_(); break;
        case ReplayKey::None: break;
        }
        showPace();
        return true; // the player's keys do not reach the game
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// The window's title tells a paused or faster replay; the game's own pause
// label is the game's, and stays as the recording has it.
void ReplayControl::showPace() {
    QString title = title_;
    if (window_.session().replaying() && clock_.paused())
        title += QStringLiteral(" (replay paused)");
    else if (window_.session().replaying() && clock_.speed() > 1)
        title += QStringLiteral(" (replay %1\u00d7)").arg(clock_.speed());
    window_.widget().setWindowTitle(title);
}

void ReplayControl::toTitle() {
    clock_.setPaused(false);
    clock_.setSpeed(1);
    clock_.run();
    window_.endReplay();
    showPace();
}

} // namespace tottle
