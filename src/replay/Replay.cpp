#include "Replay.h"
#include "bindings/Bindings.h"
#include "editor/MazeText.h"
#include "game/Game.h"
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

namespace {

// The n-th load of a level gets the n-th text the run loaded for it (the last
// one again, should the replay load it more often), of the game's mazes or of
// the editor's texts. Each level's search goes on from where it stopped: once
// through the blocks at most.
class RecordedLoads {
public:
    RecordedLoads(const RecordedMazes& mazes, bool editor) : mazes_(mazes), editor_(editor) {}
    std::optional<RecordedFile> next(int level) {
        Search& s = searches_[level];
        while (s.from < mazes_.size() &&
               (mazes_.level(s.from) != level || mazes_.editor(s.from) != editor_))
            ++s.from;
        if (s.from < mazes_.size()) s.last = s.from++;
        if (!s.last) return std::nullopt;
        return mazes_.file(*s.last);
    }

private:
    struct Search {
        std::size_t from = 0;
        std::optional<std::size_t> last;
    };
    const RecordedMazes& mazes_;
    bool editor_;
    std::map<int, Search> searches_;
};

} // namespace

void playFromRecording(GameWindow& window, const Recording& recording,
                       std::function<void(const std::string&)> cannotGoOn) {
    const auto none = [cannotGoOn](int level) {
        std::string why = mazeFileName(level) + ": the recording holds no text of it";
        if (cannotGoOn) cannotGoOn(why);
        return why;
    };
    auto mazes = std::make_shared<RecordedLoads>(recording.mazes, false);
    const auto* merged = &recording.mergedTables;
    window.setSavedTables([merged](int n) -> std::optional<HighScoreTable> {
        for (const auto& [entry, lines] : *merged)
            if (entry == n) {
                std::string bytes;
                for (const std::string& l : lines) bytes += l + "\r\n";
                return parseHighScoreFile(bytes).table;
            }
        return std::nullopt;
    });
    window.startReplay(recordedTable(recording), [mazes, none](int level) {
        MazeRead r;
        std::optional<RecordedFile> f = mazes->next(level);
        if (!f) {
            r.error = none(level);
            return r;
        }
        if (f->error) {
            r.error = std::move(*f->error);
            return r;
        }
        r.ok = true;
        r.lines = std::move(f->lines);
        return r;
    });
    // A recording made before the editor's texts were recorded reads them
    // from the files, as it was played.
    if (!recording.editorTexts) return;
    auto texts = std::make_shared<RecordedLoads>(recording.mazes, true);
    window.setEditorTexts([texts, none](int level) {
        MazeTextRead r;
        std::optional<RecordedFile> f = texts->next(level);
        if (!f) {
            r.error = none(level);
            return r;
        }
        if (f->error) {
            r.error = std::move(*f->error);
            return r;
        }
        r.ok = true;
        for (std::size_t i = 0; i < f->lines.size(); ++i) r.text += (i ? "\r\n" : "") + f->lines[i];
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
