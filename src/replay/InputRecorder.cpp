#include "InputRecorder.h"
#include "Viewing.h"
#include "bindings/Bindings.h"
#include "editor/EditorWidgets.h"
#include "editor/FormMaze.h"
#include "editor/MazePreview.h"
#include "editor/MazeText.h"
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
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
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

// The settings a recording carries: all that change what happens, and any
// one added later. The scale and the window's way of showing only change how
// the game looks, and the keys are recorded as the game took them.
bool recorded(const SettingEntry& e) {
    const std::string_view group = e.group, key = e.key;
    return group != "keys" && !(group == "display" && (key == "scale" || key == "window"));
}

std::string settingLine(const SettingEntry& e, const Settings& s) {
    return std::string("setting ") + e.group + " " + e.key + " " + e.show(s);
}

// A line that goes to the widget with the keyboard focus.
bool toTheFocus(const std::string& line) {
    return line.rfind("key ", 0) == 0 || line.rfind("text ", 0) == 0;
}

// The caret of a text box: where the selection began, and where it ends.
std::pair<int, int> caretOf(QWidget* w) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        const QTextCursor c = plain->textCursor();
        return {c.anchor(), c.position()};
    }
    auto* line = static_cast<QLineEdit*>(w);
    const int at = line->cursorPosition();
    if (!line->hasSelectedText()) return {at, at};
    const int from = line->selectionStart(), to = line->selectionEnd();
    return {at == from ? to : from, at};
}

// A table as the file's lines, each as a script line holds it (64 KiB at most).
std::vector<std::string> tableLines(HighScoreTable table) {
    for (std::string& line : table.lines) line = line.substr(0, 4096);
    const auto fileLines = highScoreFileLines(formatHighScoreFile(table));
    return {fileLines.begin(), fileLines.end()};
}

} // namespace

InputRecorder::InputRecorder(GameWindow& window, TimerScheduler& scheduler, std::uint64_t seed,
                             std::unique_ptr<ReplayFolder> folder)
    : window_(window), form_(window.widget()), scheduler_(scheduler), writer_(seed),
      folder_(std::move(folder)) {
    // The table the run started with, as the file's lines.
    writer_.highScores(tableLines(window_.highScoreTable()));
    // The settings the run starts with, every one that changes play: a replay
    // may be run with other settings than the defaults.
    said_ = window_.settings();
    for (const SettingEntry& e : settingsSchema())
        if (recorded(e)) writer_.input(0, settingLine(e, said_));

    // Each maze as the run loads it.
    mazes_ = window_.session().game().mazeLoaded.add([this](int level, const MazeRead& read) {
        RecordedFile f;
        if (read.ok)
            f.lines = read.lines;
        else
            f.error = read.error;
        writer_.maze(scheduler_.now(), level, f);
    });
    // Each text Edit Mazes loads: a replay's editor shows it, and its test
    // game plays it, wherever the replay runs.
    texts_ = window_.onEditorText([this](int level, const MazeTextRead& read) {
        RecordedFile f;
        if (read.ok) {
            for (std::size_t at = 0;;) {
                const std::size_t end = read.text.find("\r\n", at);
                f.lines.push_back(read.text.substr(at, end - at));
                if (end == std::string::npos) break;
                at = end + 2;
            }
        } else {
            f.error = read.error;
        }
        writer_.editorText(scheduler_.now(), level, f);
    });
    gameOver_ = window_.onGameOver([this] { gameOver(); });
    // A name saved into the table another game wrote meanwhile: the table as
    // it was written, which a replay's name takes in its place.
    merged_ = window_.onTableMerged([this](int n, const HighScoreTable& table) {
        if (!ended_) writer_.mergedTable(scheduler_.now(), n, tableLines(table));
    });
    menu_ = window_.onMenuChoice([this](const std::string& entry) {
        scheduler_.input([&](Millis t) { menuChoice(t, entry); });
    });
    // A game left by closing the window (F5 too) is kept as a finished one,
    // and the recording ends where the window closed.
    closed_ = window_.onClosed([this] {
        if (ended_) return;
        keep(scheduler_.now());
        ended_ = true;
    });
}

InputRecorder::~InputRecorder() = default;

std::optional<std::string> InputRecorder::lineOf(QObject* receiver, QEvent* e) const {
    // How to play and About change nothing in the game, and the keys that move
    // through the window's menu go to the menu: none is an input of the game's.
    // Nor is the Settings window's How to play, so that no replay opens a
    // window whose closing it never sees, nor the list of kept games.
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const bool help = inHelpWindow(receiver) ||
                      (widget && window_.scriptName(widget) == "FormSettings.Buttonhelp") ||
                      (widget && widget->window()->property(OutsideTheGameKey).toBool());
    if (help || qobject_cast<QMenu*>(receiver)) return std::nullopt;
    TFormMaze* maze = window_.editorIfMade();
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
        const int mods = scriptModifiers(k->modifiers());
        // A paste takes what the clipboard holds, which a replay has not: the
        // text it put in goes in instead (an edit line).
        const bool textBox =
            qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QLineEdit*>(widget);
        if (textBox && k->matches(QKeySequence::Paste)) return std::nullopt;
        // The maze list finds an item by the letters typed within a moment:
        // the pick it made goes in instead (a select line).
        if (maze && receiver == maze->Listm && printable(k->text()) && k->text() != " " &&
            !(mods & (KeyModifier::Ctrl | KeyModifier::Alt)))
            return std::nullopt;
        // With Ctrl or Alt held, a key is a command (Ctrl+Z); with Shift, a
        // key that types nothing (Shift+Tab, Shift+Left) is one too.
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
        if (m->button() != Qt::LeftButton) return std::nullopt;
        // A pick in the maze list: the item under the mouse.
        if (maze && receiver == maze->Listm->viewport() && maze->Listm->isEnabled()) {
            const int row = maze->Listm->indexAt(m->position().toPoint()).row();
            if (row < 0) return std::nullopt;
            return "select FormMaze.Listm " + std::to_string(row + 1);
        }
        auto* area = dynamic_cast<HotArea*>(receiver);
        if (!area || !area->isEnabled()) return std::nullopt;
        const std::string name = window_.scriptName(area);
        if (name.empty()) return std::nullopt;
        return "click " + name;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // A stroke on the editor's preview ends: the cells it painted.
        if (maze && receiver == maze->Preview) {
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
    const QEvent::Type type = event->type();
    // A right click opens a menu that waits for its choice, and the clock runs
    // on meanwhile: what it chooses is told as it runs (menuChoice).
    const bool input = type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::ApplicationStateChange || type == QEvent::Drop;
    if (ended_ || !input) return deliver();
    bool result = false;
    scheduler_.input([&](Millis t) {
        // The timers due by now have fired, as a replay fires them before the
        // input: the input is looked at as they left the game, with the
        // settings as they are now, however they changed.
        noteSettings(t);
        boxes_ = boxes();
        QObject* to = receiver;
        std::unique_ptr<QEvent> moved;
        // One of them may have moved the keyboard (a game over to the name
        // box): the key goes where a replay's goes, to the focus as it is now.
        if (auto* w = qobject_cast<QWidget*>(receiver); w && type == QEvent::KeyPress) {
            QWidget* now = keyTarget(form_);
            if (now != w && now->window() == w->window() && !qobject_cast<QMenu*>(w)) {
                to = now;
                moved.reset(event->clone());
            }
        }
        const std::optional<std::string> line = lineOf(to, event);
        // Any other input ends a stroke of the mouse still under way (a key
        // pressed while it paints): the stroke goes in first, as it has changed
        // the text already.
        TFormMaze* maze = window_.editorIfMade();
        if (maze && maze->strokeUnderWay() && to != maze->Preview) {
            const std::string stroke = maze->strokeLine();
            if (!stroke.empty()) note(t, stroke);
            maze->endStroke();
            boxes_ = boxes();
        }
        const int listed = maze ? maze->Listm->selectedRow() : -1;
        if (line) markInput(t);
        if (line && toTheFocus(*line)) {
            const auto* w = qobject_cast<QWidget*>(to);
            noteFocus(t, w == &form_ ? "MainForm" : w ? window_.scriptName(w) : std::string());
        }
        if (line) note(t, *line);
        const std::string shown = windowsShown();
        result = moved ? QApplication::sendEvent(to, moved.get()) : deliver();
        closing_.reset();
        if (ended_) return;
        if (line) {
            // The replay does the same: its boxes and its keyboard are as here,
            // unless a window opened or closed, which gives the keyboard as
            // the system does.
            boxes_ = boxes();
            focus_ = windowsShown() == shown ? window_.focusName() : std::string();
        } else {
            // The list's pick by typing, then what the mouse, a paste or a
            // drop did in a text box.
            if (maze && to == maze->Listm && maze->Listm->selectedRow() != listed &&
                maze->Listm->selectedRow() >= 0)
                note(t, "select FormMaze.Listm " + std::to_string(maze->Listm->selectedRow() + 1));
            noteBoxes(t);
        }
        noteSettings(t);
    });
    afterInput();
    return result;
}

void InputRecorder::scriptInput(Millis t, const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    if (ended_) return;
    // What the script looked at stays in the recording as a comment, in its place.
    const bool looks = c.kind == K::Dump || c.kind == K::Shot || c.kind == K::ShotMaze;
    QWidget* focus = QApplication::focusWidget();
    noteSettings(t);
    noteBoxes(t);
    if (!looks) markInput(t);
    // A key goes where the keyboard is; what a dump shows of it is the replay's.
    if (c.kind == K::Key || c.kind == K::Text || looks) noteFocus(t, window_.focusName());
    if (c.kind == K::Key && (!focus || focus == &form_))
        note(t, "key " + gameKeyName(window_.settings().keys, c.text)); // the key alone counts
    else
        note(t, looks ? "# " + scriptLineOf(c) : scriptLineOf(c));
    // Its effects are the replay's too; where its keyboard goes next is not known.
    if (!looks) focus_.clear();
    if (c.kind == K::Setting) {
        if (const SettingEntry* e = findSetting(c.text, c.key)) e->take(said_, c.value);
    }
    // Told before the line runs: its effect is looked at after the next one.
    QTimer::singleShot(0, &context_, [this] {
        closing_.reset();
        boxes_ = boxes();
        afterInput();
    });
}

void InputRecorder::menuChoice(Millis t, const std::string& entry) {
    if (ended_) return;
    note(t, "menu " + entry);
    focus_.clear();
    QTimer::singleShot(0, &context_, [this] { afterInput(); });
}

// The window's size (in the game's units) goes in before the line that
// follows a change: the places of the widgets follow it.
// An input's lines begin here: should it end the run (F5, Quit), a copy of
// the game it ends stops here, at its moment, and a replay of it stays open.
void InputRecorder::markInput(Millis t) {
    writer_.waitUntil(t);
    closing_ = writer_.text().size();
}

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

// Each setting that changes play, as it changed (the Settings window, its
// menu entry, a script's line).
void InputRecorder::noteSettings(Millis t) {
    const Settings& now = window_.settings();
    for (const SettingEntry& e : settingsSchema())
        if (recorded(e) && e.show(now) != e.show(said_)) {
            note(t, settingLine(e, now));
            e.take(said_, e.show(now));
        }
}

// The widget a key goes to, said when the replay's keyboard may be elsewhere:
// a window the system activates when it likes (Edit Mazes after F3), a click
// that moved it. A widget no script can name (a message box's) is left to the
// toolkit.
void InputRecorder::noteFocus(Millis t, const std::string& target) {
    if (target == focus_) return;
    focus_ = target;
    if (target.empty() || target == "FormSettings") return;
    note(t, "focus " + target);
}

// The text boxes a replay can edit: the main window's (the name box) and the
// editor's text.
std::vector<InputRecorder::Box> InputRecorder::boxes() const {
    std::vector<Box> out;
    auto add = [&](QWidget* w) {
        const std::string name = window_.scriptName(w);
        if (name.empty()) return;
        Box b{w, name, {}, 0, 0};
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        b.text = plain ? plain->toPlainText() : static_cast<QLineEdit*>(w)->text();
        std::tie(b.anchor, b.position) = caretOf(w);
        out.push_back(std::move(b));
    };
    for (QLineEdit* line : form_.findChildren<QLineEdit*>()) add(line);
    if (TFormMaze* maze = window_.editorIfMade()) add(maze->Memo);
    return out;
}

// What changed in a text box that no line of the recording makes again: the
// text as its result (what replaced what), then the caret where it is not
// where that leaves it.
void InputRecorder::noteBoxes(Millis t) {
    for (const Box& now : boxes()) {
        const auto was = std::find_if(boxes_.begin(), boxes_.end(),
                                      [&](const Box& b) { return b.widget == now.widget; });
        if (was == boxes_.end()) continue; // made just now: as a replay makes it
        const QString &a = was->text, &b = now.text;
        int caret = was->position, anchor = was->anchor;
        if (a != b) {
            qsizetype p = 0;
            while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
            if (p > 0 && a[p - 1].isHighSurrogate()) --p;
            qsizetype s = 0;
            while (s < a.size() - p && s < b.size() - p &&
                   a[a.size() - 1 - s] == b[b.size() - 1 - s])
                ++s;
            if (s > 0 && a[a.size() - s].isLowSurrogate()) --s;
            const QString put = b.mid(p, b.size() - p - s);
            note(t, "edit " + now.name + " " + std::to_string(p) + " " +
                        std::to_string(a.size() - p - s) + " " +
                        escapeEditedText(put.toStdString()));
            anchor = caret = static_cast<int>(p + put.size());
        }
        if (anchor != now.anchor || caret != now.position)
            note(t, "caret " + now.name + " " + std::to_string(now.anchor) + " " +
                        std::to_string(now.position));
    }
    boxes_ = boxes();
}

// The game's windows on the screen, and the one that has the keyboard.
std::string InputRecorder::windowsShown() const {
    std::string shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown += std::to_string(reinterpret_cast<std::uintptr_t>(w)) + " ";
    return shown + std::to_string(reinterpret_cast<std::uintptr_t>(QApplication::activeWindow()));
}

// From the first game on, the file follows the inputs.
void InputRecorder::afterInput() {
    if (!started_ && window_.session().underWay()) started_ = true;
    if (started_ && !ended_) folder_->update(writer_.text());
}

void InputRecorder::gameOver() {
    started_ = true;
    Game& game = window_.session().game();
    const int level = game.state.LevelNo;
    const long long points = QString::fromStdString(game.widgets().Point.caption()).toLongLong();
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    // The copy runs to the game over itself: the last hits, the energy gone.
    writer_.waitUntil(scheduler_.now());
    const std::string text = writer_.text();
    // Not from inside the tick: once the tick is over.
    QTimer::singleShot(0, &context_, [this, text, when, level, points] {
        folder_->keepGame(text, when, level, points);
    });
}

// The run ends at t: the recording goes on to then, and a game under way (not
// a test game, which never reaches the table) is kept as a finished one.
void InputRecorder::keep(Millis t) {
    writer_.waitUntil(t);
    PlaySession& session = window_.session();
    if (!session.underWay() || session.testGame()) return;
    started_ = true;
    Game& game = session.game();
    const long long points = QString::fromStdString(game.widgets().Point.caption()).toLongLong();
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    const std::string& text = writer_.text();
    folder_->keepGame(closing_ ? text.substr(0, *closing_) : text, when, game.state.LevelNo,
                      points);
}

void InputRecorder::finish() {
    if (!ended_) {
        keep(scheduler_.now());
        ended_ = true;
    }
    if (started_) folder_->save(writer_.text());
}

} // namespace tottle
