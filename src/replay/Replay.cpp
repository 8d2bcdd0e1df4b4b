#include "Replay.h"
#include "Viewing.h"
#include "bindings/Bindings.h"
#include "editor/MazeText.h"
#include "game/Game.h"
#include "mainwindow/GameWindow.h"
#include "play/PlaySession.h"
#include "scores/HighScoreFile.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/QtKeys.h"
#include "toolkit/widgets/RealClock.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>

namespace tottle {

namespace {

// A table's recorded lines read as its file would be: broken lines give the
// defaults.
HighScoreTable tableOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return parseHighScoreFile(bytes).table;
}

HighScoreTable recordedTable(const Recording& r) {
    return r.highScores ? tableOf(*r.highScores) : HighScoreTable::defaults();
}

// A recorded load as the game reads a file: its lines (fill), the reason it
// could not be read, or missing() when the run loaded no such text.
template <class Read, class Missing, class Fill>
Read readOf(std::optional<RecordedFile> f, Missing missing, Fill fill) {
    Read r;
    if (!f) {
        r.error = missing();
    } else if (f->error) {
        r.error = std::move(*f->error);
    } else {
        r.ok = true;
        fill(r, f->lines);
    }
    return r;
}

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
            if (entry == n) return tableOf(lines);
        return std::nullopt;
    });
    window.startReplay(recordedTable(recording), [mazes, none](int level) {
        return readOf<MazeRead>(
            mazes->next(level), [&] { return none(level); },
            [](MazeRead& r, std::vector<std::string>& lines) { r.lines = std::move(lines); });
    });
    // A recording made before the editor's texts were recorded reads them
    // from the files, as it was played.
    if (!recording.editorTexts) return;
    auto texts = std::make_shared<RecordedLoads>(recording.mazes, true);
    window.setEditorTexts([texts, none](int level) {
        return readOf<MazeTextRead>(
            texts->next(level), [&] { return none(level); },
            [](MazeTextRead& r, const std::vector<std::string>& lines) {
                for (std::size_t i = 0; i < lines.size(); ++i)
                    r.text += (i ? "\r\n" : "") + lines[i];
            });
    });
}

namespace {

// Drops the toolkit's requests to draw while nobody watches (as a headless
// run does): the window keeps the picture it had.
class DropRepaints : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        return e->type() == QEvent::UpdateRequest && o->isWidgetType();
    }
};

// A message box or another modal window the replay opened: the player's
// keys and clicks go to it, or nothing could ever close it.
bool inModalWindow(QObject* receiver) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) {
        if (auto* win = qobject_cast<QWindow*>(receiver)) return win == modal->windowHandle();
        return false;
    }
    return w->window() == modal;
}

// The recorded run closed its window (Quit, F5): the viewer stops there,
// with the window as it was, rather than closing under the player's eyes.
class RecordedClose : public QObject {
public:
    RecordedClose(QObject* parent, std::function<bool()> replaying, std::function<void()> stop)
        : QObject(parent), replaying_(std::move(replaying)), stop_(std::move(stop)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Close || e->spontaneous() || !replaying_())
            return QObject::eventFilter(o, e);
        e->ignore();
        stop_();
        return true;
    }

private:
    std::function<bool()> replaying_;
    std::function<void()> stop_;
};

} // namespace

ReplayControl::ReplayControl(GameWindow& window, RealClock& clock, std::function<void()> endRun)
    : window_(window), clock_(clock), endRun_(std::move(endRun)),
      title_(window.widget().windowTitle()) {
    window.widget().installEventFilter(new RecordedClose(
        &noRepaint_, [this] { return window_.session().replaying() && !leave_; },
        [this] { endRun_(); }));
    tick_.setInterval(250);
    QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { showLine(); });
}

ReplayControl::~ReplayControl() {
    delete line_.data();
    if (unseen_) window_.setSilenced(false);
}

void ReplayControl::showFrom(Millis start, Millis end) {
    start_ = start;
    end_ = std::max(start, end);
    unseen_ = true;
    window_.setSilenced(true);
    window_.widget().repaint(); // the picture that stays while the run before plays
    qApp->installEventFilter(new DropRepaints(&noRepaint_));
    showPace();
}

void ReplayControl::shown() {
    if (!unseen_) return;
    unseen_ = false;
    for (QObject* o : noRepaint_.findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<DropRepaints*>(o)) delete o;
    window_.setSilenced(false);
    // The requests dropped meanwhile are owed: each window draws itself afresh.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            w->update();
        }
    showLine();
    tick_.start();
}

// The line over the top of the window: made when first shown, above the
// game's widgets, never taking the focus.
void ReplayControl::showLine() {
    QWidget& form = window_.widget();
    if (!line_) {
        line_ = new QLabel(&form);
        line_->setObjectName(QStringLiteral("ReplayLine"));
        line_->setFocusPolicy(Qt::NoFocus);
        line_->setAttribute(Qt::WA_TransparentForMouseEvents);
        line_->setAutoFillBackground(true);
        QPalette p = line_->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 0x50, 215));
        p.setColor(QPalette::WindowText, Qt::white);
        line_->setPalette(p);
    }
    ReplayPace pace;
    pace.played = unseen_ ? 0 : clock_.now() - start_;
    pace.length = end_ - start_;
    pace.paused = clock_.paused();
    pace.speed = clock_.speed();
    pace.over = static_cast<bool>(leave_);
    std::string text = replayLineText(pace);
    if (unseen_) text = "Replay  \u2013  going to the start of the game\u2026";
    const scale::Scale s = scale::of(&form);
    // The game's picture within the window, where the black room is.
    QRect picture = form.rect();
    if (const QWidget* back = window_.scriptWidget("Imageback")) picture = back->geometry();
    const LinePlace at = replayLinePlace(
        {0, 0, form.width(), form.height()},
        {picture.x(), picture.y(), picture.width(), picture.height()}, s.px(22), s.px(120));
    if (at.column) text = replayColumnText(text);
    line_->setWordWrap(at.column);
    const int margin = s.px(8);
    line_->setContentsMargins(margin, at.column ? margin : 0, margin, at.column ? margin : 0);
    line_->setAlignment(at.column ? Qt::AlignLeft | Qt::AlignTop
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    line_->setText(QString::fromStdString(text));
    line_->setFont(pixelFont("MS Sans Serif", s.px(13), true));
    int height = at.box.height;
    if (at.column) // as tall as its text, at most the picture's height
        height = std::min(height, line_->heightForWidth(at.box.width));
    line_->setGeometry(at.box.x, at.box.y, at.box.width, height);
    line_->raise();
    line_->show();
    if (unseen_) line_->repaint();
}

bool ReplayControl::keepsFromGame(QObject* receiver, QEvent* e) {
    if (!window_.session().replaying() && !leave_) return false;
    if (inModalWindow(receiver)) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        if (leave_) {
            leave_();
            return true;
        }
        switch (replayKeyOf(virtualKey(static_cast<QKeyEvent*>(e)))) {
        case ReplayKey::Pause: clock_.setPaused(!clock_.paused()); break;
        case ReplayKey::Faster: clock_.setSpeed(std::min(8, clock_.speed() * 2)); break;
        case ReplayKey::Slower: clock_.setSpeed(std::max(1, clock_.speed() / 2)); break;
        case ReplayKey::End:
            ended_ = true;
            endRun_();
            break;
        case ReplayKey::None: break;
        }
        showPace();
        return true; // the player's keys do not reach the game
    }
    case QEvent::MouseButtonPress:
        if (leave_) {
            leave_();
            return true;
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// The window's title tells a replay, and its pace; the game's own pause
// label is the game's, and stays as the recording has it.
void ReplayControl::showPace() {
    QString title = title_;
    if (window_.session().replaying() && clock_.paused())
        title += QStringLiteral(" (replay paused)");
    else if (window_.session().replaying() && clock_.speed() > 1)
        title += QStringLiteral(" (replay %1\u00d7)").arg(clock_.speed());
    else if (window_.session().replaying())
        title += QStringLiteral(" (replay)");
    window_.widget().setWindowTitle(title);
    if (line_) showLine();
}

void ReplayControl::atEnd(std::function<void()> leave) {
    shown();
    clock_.hold(); // the game over stays as it was played
    leave_ = std::move(leave);
    tick_.stop();
    showLine();
}

void ReplayControl::toTitle() {
    shown();
    tick_.stop();
    delete line_.data();
    clock_.setPaused(false);
    clock_.setSpeed(1);
    clock_.run();
    window_.endReplay();
    showPace();
}

} // namespace tottle
