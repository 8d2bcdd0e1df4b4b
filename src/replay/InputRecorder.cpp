#include "InputRecorder.h"
#include "bindings/Bindings.h"
#include "editor/FormMaze.h"
#include "editor/MazePreview.h"
#include "help/HelpWindows.h"
#include "input/KeyPress.h"
#include "mainwindow/GameWindow.h"
#include "play/PlaySession.h"
#include "scores/HighScoreFile.h"
#include "settings/Settings.h"
#include "toolkit/KeyNames.h"
#include "toolkit/widgets/HotArea.h"
#include "toolkit/widgets/QtKeys.h"
#include "toolkit/widgets/Scale.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <ctime>

namespace tottle {

namespace {

// The script's name of a key, as the driver presses it; none for a key
// without one.
std::optional<std::string> nameOfKey(const QKeyEvent* e) {
    // Shift and Tab come as Backtab.
    std::string name = e->key() == Qt::Key_Backtab ? "Tab" : keyName(virtualKey(e));
    if (name.empty()) return std::nullopt;
    return name;
}

// The text the driver's key press of that name carries.
QString driverText(const std::string& name) {
    const std::optional<KeyPress> press = keyPressByName(name);
    return press ? press->text : QString();
}

bool printable(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return false;
    return true;
}

// The key the main window's handler takes a press of `name` for: under W A S D
// or the player's own keys, the arrow or SPACE it walks or throws as. A replay
// plays with the default keys, so the recording names what the game took.
std::string gameKeyName(const KeySet& set, const std::string& name) {
    const int key = virtualKeyByName(name);
    const int taken = key ? keyForSet(set, key) : 0;
    return taken && taken != key ? keyName(taken) : name;
}

// The key the main window's handler takes as "some key": it only turns the
// animation frame, as a key the game has no name for does (F12).
std::string anyOtherKey() {
    return keyName(keyWithoutCommand());
}

} // namespace

InputRecorder::InputRecorder(GameWindow& window, TimerScheduler& scheduler, std::uint64_t seed,
                             std::unique_ptr<ReplayFolder> folder)
    : window_(window), form_(window.widget()), scheduler_(scheduler), writer_(seed),
      folder_(std::move(folder)) {
    // The table the run started with, as the file's lines.
    HighScoreTable table = window_.highScoreTable();
    for (std::string& line : table.lines)
        line = line.substr(0, 4096); // a script line holds 64 KiB at most
    const auto fileLines = highScoreFileLines(formatHighScoreFile(table));
    writer_.highScores({fileLines.begin(), fileLines.end()});

    // Each maze as the run loads it.
    mazes_ = window_.session().game().mazeLoaded.add([this](int level, const MazeRead& read) {
        RecordedFile f;
        if (read.ok)
            f.lines = read.lines;
        else
            f.error = read.error;
        writer_.maze(scheduler_.now(), level, f);
    });
    gameOver_ = window_.onGameOver([this] { gameOver(); });
}

InputRecorder::~InputRecorder() = default;

std::optional<std::string> InputRecorder::lineOf(QObject* receiver, QEvent* e) const {
    // How to play and About change nothing in the game, and the keys that move
    // through the window's menu go to the menu: none is an input of the game's.
    // Nor is the Settings window's How to play, so that no replay opens a
    // window whose closing it never sees.
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const bool help = inHelpWindow(receiver) ||
                      (widget && window_.scriptName(widget) == "FormSettings.Buttonhelp");
    if (help || qobject_cast<QMenu*>(receiver)) return std::nullopt;
    switch (e->type()) {
    case QEvent::ApplicationStateChange: {
        // Coming back from another program, or going to one.
        const auto state = static_cast<QApplicationStateChangeEvent*>(e)->applicationState();
        if (state == Qt::ApplicationActive && QApplication::activeWindow() == &form_)
            return "activate";
        if (state == Qt::ApplicationInactive) return "deactivate";
        return std::nullopt;
    }
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        const std::optional<std::string> name = nameOfKey(k);
        QWidget* focus = QApplication::focusWidget();
        // The main window's handler looks only at the key.
        if (receiver == &form_ && (!focus || focus == &form_))
            return "key " + (name ? gameKeyName(window_.settings().keys, *name) : anyOtherKey());
        // With Ctrl or Alt held, a key is a command (Ctrl+Z); with Shift, a
        // key that types nothing (Shift+Tab, Shift+Left) is one too.
        const int mods = scriptModifiers(k->modifiers());
        if (name && ((mods & (KeyModifier::Ctrl | KeyModifier::Alt)) ||
                     (mods == KeyModifier::Shift && !printable(k->text()))))
            return "key " + keyChord(mods, *name);
        if (name && (k->text() == driverText(*name) || k->text().isEmpty())) return "key " + *name;
        if (printable(k->text())) return "text " + k->text().toStdString();
        return std::nullopt; // nothing a script can say (a shift, a control key)
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<QMouseEvent*>(e);
        auto* area = dynamic_cast<HotArea*>(receiver);
        if (m->button() != Qt::LeftButton || !area || !area->isEnabled()) return std::nullopt;
        const std::string name = window_.scriptName(area);
        if (name.empty()) return std::nullopt;
        return "click " + name;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // A stroke on the editor's preview ends: the cells it painted.
        if (TFormMaze* maze = window_.editorIfMade(); maze && receiver == maze->Preview) {
            const Qt::MouseButton stroke = maze->strokeErases() ? Qt::RightButton : Qt::LeftButton;
            const std::string line = maze->strokeUnderWay() && m->button() == stroke
                                         ? maze->strokeLine()
                                         : std::string();
            if (line.empty()) return std::nullopt;
            return line;
        }
        // A button clicks when the button goes up over it.
        auto* button = qobject_cast<QAbstractButton*>(receiver);
        if (m->button() != Qt::LeftButton || !button || !button->isDown() ||
            !button->rect().contains(m->position().toPoint()))
            return std::nullopt;
        const std::string name = window_.scriptName(button);
        if (name.empty()) return std::nullopt;
        return "click " + name;
    }
    default: return std::nullopt;
    }
}

bool InputRecorder::observe(QObject* receiver, QEvent* event,
                            const std::function<bool()>& deliver) {
    const std::optional<std::string> line = lineOf(receiver, event);
    // Any other input ends a stroke of the mouse still under way (a key
    // pressed while it paints): the stroke goes in first, as it has changed
    // the text already.
    TFormMaze* maze = window_.editorIfMade();
    const bool endsStroke = maze && maze->strokeUnderWay() && receiver != maze->Preview;
    if (!line && !endsStroke) return deliver();
    bool delivered = false;
    scheduler_.input([&](Millis t) {
        if (endsStroke) {
            const std::string stroke = maze->strokeLine();
            if (!stroke.empty()) note(t, stroke);
            maze->endStroke();
        }
        if (line) note(t, *line);
        delivered = deliver();
    });
    afterInput();
    return delivered;
}

void InputRecorder::scriptInput(Millis t, const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // What the script looked at stays in the recording as a comment, in its place.
    const bool looks = c.kind == K::Dump || c.kind == K::Shot || c.kind == K::ShotMaze;
    QWidget* focus = QApplication::focusWidget();
    if (c.kind == K::Key && (!focus || focus == &form_))
        note(t, "key " + gameKeyName(window_.settings().keys, c.text)); // the key alone counts
    else
        note(t, looks ? "# " + scriptLineOf(c) : scriptLineOf(c));
    // Told before the line runs: its effect is looked at after the next one.
    QTimer::singleShot(0, &context_, [this] { afterInput(); });
}

// The window's size (in the game's units) goes in before the line that
// follows a change: the places of the widgets follow it.
void InputRecorder::note(Millis t, const std::string& line) {
    const scale::Scale f = scale::of(&form_);
    const int w = f.units(form_.width()), h = f.units(form_.height());
    if (w >= 1 && h >= 1 && w <= 16384 && h <= 16384 && (w != width_ || h != height_) &&
        line.rfind("resize ", 0) != 0) {
        width_ = w;
        height_ = h;
        writer_.input(t, "resize " + std::to_string(w) + " " + std::to_string(h));
    }
    writer_.input(t, line);
}

// From the first game on, the file follows the inputs.
void InputRecorder::afterInput() {
    if (!started_ && window_.session().underWay()) started_ = true;
    if (started_) folder_->update(writer_.text());
}

void InputRecorder::gameOver() {
    started_ = true;
    Game& game = window_.session().game();
    const int level = game.state.LevelNo;
    const long long points = QString::fromStdString(game.widgets().Point.caption()).toLongLong();
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    // Not from inside the tick: once the tick is over.
    QTimer::singleShot(0, &context_, [this, when, level, points] {
        folder_->keepGame(writer_.text(), when, level, points);
    });
}

void InputRecorder::finish() {
    if (started_) folder_->save(writer_.text());
}

} // namespace tottle
