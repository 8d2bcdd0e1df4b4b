#include "ScriptDriver.h"
#include "Dump.h"
#include "HeadlessEvents.h"
#include "ScriptReader.h"
#include "cli/Options.h"
#include "editor/FormMaze.h"
#include "input/KeyPress.h"
#include "mainwindow/GameWindow.h"
#include "settings/Settings.h"
#include "toolkit/Json.h"
#include "toolkit/Terminal.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/HotArea.h"
#include "toolkit/widgets/RealClock.h"
#include "toolkit/widgets/Scale.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace tottle {

void JsonEventSink::line(const std::string& json) {
    writeOut(json + "\n");
}

// An event line: the event's name, its fields, and the clock last.
void JsonEventSink::writeEvent(const char* event, const std::function<void(Json&)>& fields) {
    Json j;
    j.field("event", event);
    if (fields) fields(j);
    line(j.field("t", static_cast<long long>(clock_.now())).str());
}

void JsonEventSink::sound(const char* op, int n) {
    writeEvent("sound", [&](Json& j) { j.field("op", op).field("n", n); });
}

void JsonEventSink::message(const std::string& text) {
    writeEvent("message", [&](Json& j) { j.field("text", text); });
}

void JsonEventSink::error(const std::string& text) {
    writeEvent("error", [&](Json& j) { j.field("text", text); });
}

void JsonEventSink::closed() {
    writeEvent("closed", {});
}

ScriptDriver::ScriptDriver(GameWindow& window, TimerScheduler& scheduler,
                           VirtualClock* virtualClock, std::string startFolder)
    : window_(window), scheduler_(scheduler), virtual_(virtualClock),
      startFolder_(std::move(startFolder)) {}

void ScriptDriver::setRealClock(RealClock* clock) {
    real_ = clock;
    if (real_)
        real_->setOnPace([this] {
            if (waiting_) waiting_->quit(); // the wait works out its end again
        });
}

void ScriptDriver::stop() {
    stopped_ = true;
    if (waiting_) waiting_->quit();
}

int ScriptDriver::run(ScriptReader& in) {
    // The clock stands still between the lines, and runs again after the last.
    if (real_) real_->hold();
    struct RunOn {
        RealClock* clock;
        ~RunOn() {
            if (clock) clock->run();
        }
    } runOn{real_};
    std::string line;
    auto bad = [&](const std::string& why) {
        failure_ = "script line " + std::to_string(in.lineNumber()) + ": " + why;
        writeErr("tottle: " + failure_ + "\n");
        return 2;
    };
    while (!closed_ && !stopped_) {
        switch (in.next(line)) {
        case ScriptReader::Result::End: return 0;
        case ScriptReader::Result::TooLong: return bad(in.failure());
        case ScriptReader::Result::Failed:
            writeErr("tottle: cannot read the script: " + in.failure() + "\n");
            return 2;
        case ScriptReader::Result::Line: break;
        }
        std::optional<ScriptCommand> c;
        try {
            c = parseScriptLine(line);
        } catch (const std::invalid_argument& e) {
            return bad(e.what());
        }
        if (!c) continue;
        // Checked before the game started too; this holds whatever the file became since.
        if (refusal_)
            if (const std::string why = refusal_(*c); !why.empty()) return bad(why);
        try {
            execute(*c, in.lineNumber());
            // Off screen, window activation and layout take effect as events run.
            if (headlessEvents_)
                headlessEvents_->settle();
            else if (virtual_)
                QApplication::processEvents();
        } catch (const std::invalid_argument& e) {
            return bad(e.what());
        }
    }
    return 0;
}

// The clock runs up to the wait's end and no further, however late the event
// loop comes back, so the next line runs at the sum of the waits before it.
void ScriptDriver::waitOnRealClock(std::int64_t ms) {
    const Millis until = laterBy(real_->now(), ms);
    if (fastUntil_ >= 0 && !closed_ && !stopped_) {
        real_->jumpTo(std::min(until, fastUntil_));
        QApplication::processEvents(); // the player's keys, the windows' own events
        if (real_->now() < fastUntil_ || closed_ || stopped_) return;
        fastUntil_ = -1;
        if (reached_) reached_();
    }
    real_->run(until);
    while (!closed_ && !stopped_ && real_->now() < until) {
        const Millis left = real_->realMillisUntil(until); // -1 while paused
        const int slice =
            static_cast<int>(left < 0 ? 100 : std::min<Millis>(left, LongestTimerSpan));
        QEventLoop loop;
        waiting_ = &loop;
        QTimer::singleShot(slice, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        waiting_ = nullptr;
    }
    real_->hold();
}

void ScriptDriver::wait(std::int64_t ms) {
    if (real_) {
        waitOnRealClock(ms);
        return;
    }
    // Headless: the virtual clock.
    const Millis now = virtual_->now();
    if (ms > HeadlessClockReach - now)
        throw std::invalid_argument("the headless clock goes up to " +
                                    std::to_string(HeadlessClockReach) + " ms; it is at " +
                                    std::to_string(now) + " and cannot wait " + std::to_string(ms) +
                                    " ms more");
    scheduler_.advance(*virtual_, now + ms);
}

void ScriptDriver::pressKey(const std::string& name, int modifiers) {
    const KeyPress k = keyPressWith(*keyPressByName(name), modifiers);
    QKeyEvent press(QEvent::KeyPress, k.key, qtModifiers(modifiers), k.text);
    QApplication::sendEvent(keyTarget(window_.widget()), &press);
}

namespace {

// A text area's line as long as this (in UTF-16 units, with what is still to
// be typed) is typed in one batch; see TypingBatch.
constexpr qsizetype LongLine = 1024;

// The text area a key press goes to, if it is one, with its cursor's line.
struct TextArea {
    QAbstractScrollArea* area = nullptr;
    QTextDocument* document = nullptr;
    qsizetype lineLength = 0;
};

TextArea textAreaOf(QWidget* w) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return {plain, plain->document(), plain->textCursor().block().length()};
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return {rich, rich->document(), rich->textCursor().block().length()};
    return {};
}

// A text area lays out the whole line again after each character typed into
// it, so typing a long line a key at a time took a time that grew with the
// square of its length (about nine minutes for 64 KiB in the editor's text).
// While a long line is typed, the area's document holds back the news of the
// changes and tells its layout once at the end. The characters still arrive
// one key press at a time and in order, and the text, the cursor and the
// column that Up and Down keep come out the same; the view shows the cursor
// as after a paste. Shorter lines are typed exactly as a keyboard types them.
class TypingBatch {
public:
    // Called before each key press with its target and how much is left to type.
    void follow(QWidget* target, qsizetype left) {
        if (target == widget_) return;
        end();
        const TextArea t = textAreaOf(target);
        if (!t.document || t.lineLength + left <= LongLine) return;
        widget_ = t.area;
        batch_ = QTextCursor(t.document);
        batch_.beginEditBlock();
    }
    void end() {
        if (batch_.isNull()) return;
        batch_.endEditBlock(); // the layout hears of all the changes now
        batch_ = QTextCursor();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_.data()))
            plain->ensureCursorVisible();
        else if (auto* rich = qobject_cast<QTextEdit*>(widget_.data()))
            rich->ensureCursorVisible();
        widget_.clear();
    }
    ~TypingBatch() { end(); }

private:
    QPointer<QWidget> widget_;
    QTextCursor batch_; // null when not batching; null too once its document is gone
};

} // namespace

void ScriptDriver::typeText(const std::string& text) {
    // One key press a character (a code point): one outside the Basic
    // Multilingual Plane goes as its two UTF-16 halves in one event, as a
    // keyboard gives it.
    const QString s = QString::fromUtf8(text);
    TypingBatch batch;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n =
            s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        QWidget* target = QApplication::focusWidget();
        if (!target) target = &window_.widget();
        batch.follow(target, s.size() - i);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, s.mid(i, n));
        QApplication::sendEvent(target, &press);
        i += n;
        if (closed_) return;
    }
}

void ScriptDriver::click(const std::string& name) {
    QWidget* w = window_.scriptWidget(name);
    if (!w) throw std::invalid_argument("no widget named " + excerpt(name));
    if (!w->isVisible() || !w->isEnabled()) return; // as a mouse click would be
    if (auto* area = dynamic_cast<HotArea*>(w)) {
        runGuarded([area] { area->click(); });
    } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
        if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::MouseFocusReason);
        runGuarded([button] { button->click(); });
    }
}

void ScriptDriver::execute(const ScriptCommand& c, int lineNo) {
    if (c.kind == ScriptCommand::Kind::Wait) {
        wait(c.number);
        return;
    }
    // Every other line runs at one instant of the game's time, after the
    // timers due by then.
    scheduler_.input([&](Millis t) {
        if (onInput_) onInput_(t, c);
        executeAt(c, lineNo);
    });
}

void ScriptDriver::executeAt(const ScriptCommand& c, int lineNo) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: wait(c.number); break;
    case K::Key: pressKey(c.text, static_cast<int>(c.number)); break;
    case K::Text: typeText(c.text); break;
    case K::Click: click(c.text); break;
    case K::Select:
        runGuarded([&] { window_.editor().selectItem(static_cast<int>(c.number)); });
        break;
    case K::Activate:
        window_.widget().raise();
        window_.widget().activateWindow();
        QApplication::processEvents();
        runGuarded([&] { window_.FormActivate(); });
        break;
    case K::Deactivate:
        // The keyboard goes to another program: the window's own handler runs.
        runGuarded([&] { window_.FormDeactivate(); });
        break;
    case K::Resize: resizeWindow(c, lineNo); break;
    case K::Dump: JsonEventSink::line(dumpState(window_, scheduler_.now())); break;
    case K::Shot: shot(window_.widget(), c.text); break;
    case K::ShotMaze: shot(window_.editor(), c.text); break;
    case K::Paint:
    case K::Erase:
        runGuarded([&] { window_.editor().paintStroke(c.cells, c.kind == K::Erase); });
        break;
    case K::Setting: setting(c); break;
    case K::Menu: runGuarded([&] { window_.chooseInMenu(c.text); }); break;
    case K::Focus: focus(c.text); break;
    case K::Edit:
    case K::Caret: edit(c); break;
    }
}

// The setting in effect from now on, as the Settings window would make it;
// it is saved nowhere.
void ScriptDriver::setting(const ScriptCommand& c) {
    const SettingEntry* entry = findSetting(c.text, c.key);
    if (!entry) throw std::invalid_argument("no setting " + excerpt(c.text + " " + c.key));
    Settings s = window_.settings();
    if (!entry->take(s, c.value))
        throw std::invalid_argument(excerpt(c.text + " " + c.key) + " takes " + entry->expected() +
                                    ", not " + excerpt(c.value));
    runGuarded([&] { window_.changeSettings(s); });
}

// The keyboard goes to the widget named (or the window, by its own name):
// its window becomes the active one first.
void ScriptDriver::focus(const std::string& name) {
    QWidget* w = name == "MainForm"   ? &window_.widget()
                 : name == "FormMaze" ? static_cast<QWidget*>(&window_.editor())
                                      : window_.scriptWidget(name);
    if (!w) throw std::invalid_argument("no widget named " + excerpt(name));
    if (!w->isVisible() || !w->isEnabled()) return; // as the toolkit would refuse it
    QWidget* top = w->window();
    if (QApplication::activeWindow() != top) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) top->raise();
        top->activateWindow();
        QApplication::processEvents();
    }
    runGuarded([&] { w->setFocus(Qt::OtherFocusReason); });
}

namespace {

// A text box's text, as its caret positions count: UTF-16 units, a line end one.
QString boxText(QWidget* w) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    return {};
}

} // namespace

// An edit of a text box as its result (what replaced what), or the caret and
// selection placed: what the mouse, a paste or a drop did there.
void ScriptDriver::edit(const ScriptCommand& c) {
    QWidget* w = window_.scriptWidget(c.text);
    auto* plain = qobject_cast<QPlainTextEdit*>(w);
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!plain && !line) throw std::invalid_argument("no text box named " + excerpt(c.text));
    const qsizetype size = boxText(w).size();
    const bool isEdit = c.kind == ScriptCommand::Kind::Edit;
    const std::int64_t from = c.number, to = isEdit ? c.number + c.number2 : c.number2;
    if (from > size || to > size)
        throw std::invalid_argument(scriptLineOf(c).substr(0, 40) + ": " + excerpt(c.text) +
                                    " holds " + std::to_string(size) + " characters");
    runGuarded([&] {
        if (plain) {
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(static_cast<int>(from));
            cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
            // Put in as a paste or a drop puts its text in, so that the undo
            // history holds the same steps: an undo (key Ctrl+Z) after it
            // takes back what the player's took back.
            if (isEdit)
                cursor.insertFragment(
                    QTextDocumentFragment::fromPlainText(QString::fromStdString(c.value)));
            plain->setTextCursor(cursor);
        } else if (isEdit) {
            line->setSelection(static_cast<int>(from), static_cast<int>(c.number2));
            line->insert(QString::fromStdString(c.value));
        } else if (from == to) {
            line->setCursorPosition(static_cast<int>(to));
        } else {
            line->setSelection(static_cast<int>(from), static_cast<int>(to - from));
        }
    });
}

// In the game's units, as the dump gives W and H. A window takes memory for
// every pixel it has, so it is at most as large as the screen it is on (the
// desktop of that screen), or headless as the largest screens (a tall one
// too): a larger size is made as large as that, and said so on stderr.
void ScriptDriver::resizeWindow(const ScriptCommand& c, int lineNo) {
    if (keepSize_) return;
    const bool tall = c.number2 > c.number;
    QSize most = tall ? QSize(HeadlessWindowHeight, HeadlessWindowWidth)
                      : QSize(HeadlessWindowWidth, HeadlessWindowHeight);
    const char* bound = "a headless window";
    QWidget& form = window_.widget();
    if (!virtual_ && form.screen()) {
        most = form.screen()->virtualSize();
        bound = "the screen";
    }
    const scale::Scale f = scale::of(&form);
    const int mostW = std::max(1, f.units(most.width())),
              mostH = std::max(1, f.units(most.height()));
    int w = static_cast<int>(c.number), h = static_cast<int>(c.number2);
    if (w > mostW || h > mostH) {
        w = std::min(w, mostW);
        h = std::min(h, mostH);
        writeErr("tottle: script line " + std::to_string(lineNo) + ": " + scriptLineOf(c) +
                 ": larger than " + bound + " (" + std::to_string(most.width()) + " x " +
                 std::to_string(most.height()) + " pixels); the window is made " +
                 std::to_string(w) + " x " + std::to_string(h) + "\n");
    }
    form.setWindowState(Qt::WindowNoState);
    form.resize(f.px(w), f.px(h));
    QApplication::processEvents();
}

// A relative file is named from the folder the game was started in, not from
// the game folder it plays in.
void ScriptDriver::shot(QWidget& window, const std::string& file) {
    const std::string path = fromStartFolder(startFolder_, file);
    if (path.empty())
        throw std::invalid_argument("cannot write " + excerpt(file) +
                                    ": the folder the game was started in is gone");
    if (!window.grab().save(QFile::decodeName(path.c_str()), "PNG"))
        throw std::invalid_argument("cannot write " + excerpt(file));
}

} // namespace tottle
