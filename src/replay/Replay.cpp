#include "Replay.h"
#include "bindings/Bindings.h"
#include "mainwindow/MainForm.h"
#include "scores/HighScoreFile.h"
#include "script/ScriptDriver.h"
#include "toolkit/widgets/QtKeys.h"
#include "toolkit/widgets/RealClock.h"
#include <QKeyEvent>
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

void playFromRecording(TMainForm& form, const Recording& recording) {
    form.session().startReplay();
    form.HighPanel->playFromTable(recordedTable(recording));
    form.setEditorSavesFiles(false);
    // The n-th load of a level gets the n-th text the run loaded for it (the
    // last one again, should the replay load it more often). Each level's
    // search goes on from where it stopped: once through the blocks at most.
    struct Search {
        std::size_t from = 0;
        std::optional<std::size_t> last;
    };
    auto searches = std::make_shared<std::map<int, Search>>();
    const RecordedMazes* mazes = &recording.mazes;
    form.game().mazeSource = [searches, mazes](int level) {
        Search& s = (*searches)[level];
        while (s.from < mazes->size() && mazes->level(s.from) != level) ++s.from;
        if (s.from < mazes->size()) s.last = s.from++;
        MazeRead r;
        if (!s.last) {
            r.error = mazeFileName(level) + ": the recording holds no text of it";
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
    };
}

ReplayControl::ReplayControl(TMainForm& form, RealClock& clock, ScriptDriver& driver)
    : form_(form), clock_(clock), driver_(driver), title_(form.windowTitle()) {}

bool ReplayControl::keepsFromGame(QObject*, QEvent* e) {
    if (!form_.session().replaying()) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        switch (replayKeyOf(virtualKey(static_cast<QKeyEvent*>(e)))) {
        case ReplayKey::Pause: clock_.setPaused(!clock_.paused()); break;
        case ReplayKey::Faster: clock_.setSpeed(std::min(8, clock_.speed() * 2)); break;
        case ReplayKey::End: driver_.stop(); break;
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
    if (form_.session().replaying() && clock_.paused())
        title += QStringLiteral(" (replay paused)");
    else if (form_.session().replaying() && clock_.speed() > 1)
        title += QStringLiteral(" (replay %1\u00d7)").arg(clock_.speed());
    form_.setWindowTitle(title);
}

void ReplayControl::toTitle() {
    clock_.setPaused(false);
    clock_.setSpeed(1);
    clock_.run();
    form_.showOutcome(form_.session().replayEnd());
    // From here the window is the player's game again: its files, its table.
    form_.game().mazeSource = nullptr;
    form_.setEditorSavesFiles(true);
    form_.HighPanel->playFromFile();
    showPace();
    form_.ImageHigh->setEnabled(true);
    form_.ImageQuit->setEnabled(true);
    if (form_.FormMaze) form_.FormMaze->hide();
    if (form_.FormSettings) form_.FormSettings->hide();
    form_.setFocus(Qt::OtherFocusReason);
}

} // namespace tottle
