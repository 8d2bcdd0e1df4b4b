#include "ScriptDriver.h"
#include "Dump.h"
#include "Json.h"
#include "MainForm.h"
#include "Options.h"
#include "ScriptReader.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <iostream>
#include <stdexcept>

namespace tottle {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// A decimal from lo to hi in at most maxDigits digits, nothing else. The
// counts of a script have always had at most 12 digits; a wait takes any
// number of them, for the whole range up to 2^63 - 1.
std::int64_t number(const std::string& s, std::int64_t lo, std::int64_t hi, const char* what,
                    std::size_t maxDigits = 12) {
    if (s.empty()) throw std::invalid_argument(std::string("bad ") + what);
    if (s.size() > maxDigits)
        throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
    std::int64_t v = 0;
    bool tooLarge = false;
    for (char c : s) {
        if (c < '0' || c > '9')
            throw std::invalid_argument(std::string("bad ") + what + ": " + excerpt(s));
        const int d = c - '0';
        if (v > (std::numeric_limits<std::int64_t>::max() - d) / 10) tooLarge = true;
        if (!tooLarge) v = v * 10 + d;
    }
    if (tooLarge || v < lo || v > hi)
        throw std::invalid_argument(std::string(what) + " out of range (" + std::to_string(lo) +
                                    " to " + std::to_string(hi) + "): " + excerpt(s));
    return v;
}

// The length of the UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F; // no UTF-16 halves
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

struct KeyName {
    Qt::Key key;
    QString text;
};

std::optional<KeyName> keyByName(const std::string& n) {
    static const std::pair<const char*, KeyName> named[] = {
        {"Left", {Qt::Key_Left, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"Up", {Qt::Key_Up, {}}},
        {"Down", {Qt::Key_Down, {}}},
        {"Space", {Qt::Key_Space, " "}},
        {"Enter", {Qt::Key_Return, "\r"}},
        {"Escape", {Qt::Key_Escape, "\x1b"}},
        {"Tab", {Qt::Key_Tab, "\t"}},
        {"Backspace", {Qt::Key_Backspace, "\b"}},
    };
    for (const auto& [name, k] : named)
        if (n == name) return k;
    if (n.size() >= 2 && n[0] == 'F') {
        try {
            long long f = number(n.substr(1), 1, 12, "function key");
            return KeyName{static_cast<Qt::Key>(Qt::Key_F1 + f - 1), {}};
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z')
        return KeyName{static_cast<Qt::Key>(Qt::Key_A + (n[0] - 'A')),
                       QString(QChar(n[0] - 'A' + 'a'))};
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return KeyName{static_cast<Qt::Key>(Qt::Key_0 + (n[0] - '0')), QString(QChar(n[0]))};
    return std::nullopt;
}

} // namespace

std::string excerpt(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    for (std::size_t shown = 0; i < text.size() && shown < QuotedCharacters; ++shown) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = b >= 0x20 && b < 0x7F ? 1 : b >= 0x80 ? utf8Length(text, i) : 0;
        // U+0080 to U+009F are controls too.
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) n = 0;
        if (n == 0) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return std::nullopt;
    ScriptCommand c;
    const std::string& cmd = w[0];
    auto expect = [&](std::size_t n) {
        if (w.size() != n)
            throw std::invalid_argument(cmd + " takes " + std::to_string(n - 1) + " argument" +
                                        (n == 2 ? "" : "s"));
    };
    if (cmd == "wait") {
        expect(2);
        c.kind = ScriptCommand::Kind::Wait;
        c.number = number(w[1], 0, LongestWait, "milliseconds", std::string::npos);
    } else if (cmd == "key") {
        expect(2);
        if (!keyByName(w[1])) throw std::invalid_argument("unknown key: " + excerpt(w[1]));
        c.kind = ScriptCommand::Kind::Key;
        c.text = w[1];
    } else if (cmd == "text") {
        // The rest of the line after "text ", exactly.
        std::size_t at = line.find("text") + 4;
        c.kind = ScriptCommand::Kind::Text;
        c.text = at < line.size() ? line.substr(at + 1) : std::string();
    } else if (cmd == "click") {
        expect(2);
        c.kind = ScriptCommand::Kind::Click;
        c.text = w[1];
    } else if (cmd == "select") {
        expect(3);
        if (w[1] != "FormMaze.Listm") throw std::invalid_argument("only FormMaze.Listm can select");
        c.kind = ScriptCommand::Kind::Select;
        c.number = number(w[2], 1, 50, "item");
    } else if (cmd == "activate") {
        expect(1);
        c.kind = ScriptCommand::Kind::Activate;
    } else if (cmd == "resize") {
        expect(3);
        c.kind = ScriptCommand::Kind::Resize;
        c.number = number(w[1], 1, 16384, "width");
        c.number2 = number(w[2], 1, 16384, "height");
    } else if (cmd == "dump") {
        expect(1);
        c.kind = ScriptCommand::Kind::Dump;
    } else if (cmd == "shot") {
        if (w.size() == 3 && w[1] == "FormMaze") {
            c.kind = ScriptCommand::Kind::ShotMaze;
            c.text = w[2];
        } else {
            expect(2);
            c.kind = ScriptCommand::Kind::Shot;
            c.text = w[1];
        }
    } else {
        throw std::invalid_argument("unknown command: " + excerpt(cmd));
    }
    return c;
}

void JsonEventSink::line(const std::string& json) {
    std::cout << json << '\n';
    std::cout.flush();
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

ScriptDriver::ScriptDriver(TMainForm& form, TFormMaze& maze, TimerScheduler& scheduler,
                           VirtualClock* virtualClock, std::string startFolder)
    : form_(form), maze_(maze), scheduler_(scheduler), virtual_(virtualClock),
      startFolder_(std::move(startFolder)) {}

int ScriptDriver::run(ScriptReader& in) {
    std::string line;
    auto bad = [&](const std::string& why) {
        std::cerr << "tottle: script line " << in.lineNumber() << ": " << why << '\n';
        return 2;
    };
    while (!closed_) {
        switch (in.next(line)) {
        case ScriptReader::Result::End: return 0;
        case ScriptReader::Result::TooLong: return bad(in.failure());
        case ScriptReader::Result::Failed:
            std::cerr << "tottle: cannot read the script: " << in.failure() << '\n';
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
        try {
            execute(*c, in.lineNumber());
            // Off screen, window activation and layout take effect as events run.
            if (virtual_) QApplication::processEvents();
        } catch (const std::invalid_argument& e) {
            return bad(e.what());
        }
    }
    return 0;
}

void ScriptDriver::wait(std::int64_t ms) {
    if (virtual_) {
        const Millis now = virtual_->now();
        if (ms > HeadlessClockReach - now)
            throw std::invalid_argument("the headless clock goes up to " +
                                        std::to_string(HeadlessClockReach) + " ms; it is at " +
                                        std::to_string(now) + " and cannot wait " +
                                        std::to_string(ms) + " ms more");
        scheduler_.advance(*virtual_, now + ms);
        return;
    }
    // A Qt timer waits at most 2^31 - 1 ms, so a longer wait goes in slices;
    // the window's closing ends it.
    waitInSlices(
        scheduler_.clock(), ms, [this] { return closed_; },
        [](int slice) {
            QEventLoop loop;
            QTimer::singleShot(slice, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        });
}

void ScriptDriver::pressKey(const std::string& name) {
    KeyName k = *keyByName(name);
    QWidget* target = QApplication::focusWidget();
    if (!target) target = &form_;
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
    QApplication::sendEvent(target, &press);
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
        if (!target) target = &form_;
        batch.follow(target, s.size() - i);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, s.mid(i, n));
        QApplication::sendEvent(target, &press);
        i += n;
        if (closed_) return;
    }
}

void ScriptDriver::click(const std::string& name) {
    QWidget* root = &form_;
    std::string local = name;
    if (name.rfind("FormMaze.", 0) == 0) {
        root = &maze_;
        local = name.substr(9);
    }
    QWidget* w = root->findChild<QWidget*>(QString::fromStdString(local));
    if (!w) {
        // Some widgets are made when first shown; a click may name one before.
        form_.ensureAllWidgets();
        w = root->findChild<QWidget*>(QString::fromStdString(local));
    }
    if (!w) throw std::invalid_argument("no widget named " + excerpt(name));
    if (!w->isVisible() || !w->isEnabled()) return; // as a mouse click would be
    if (auto* area = dynamic_cast<HotArea*>(w)) {
        runGuarded([area] { area->click(); });
    } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
        if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::MouseFocusReason);
        runGuarded([button] { button->click(); });
    }
}

void ScriptDriver::execute(const ScriptCommand& c, int) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait: wait(c.number); break;
    case K::Key: pressKey(c.text); break;
    case K::Text: typeText(c.text); break;
    case K::Click: click(c.text); break;
    case K::Select: runGuarded([&] { maze_.selectItem(static_cast<int>(c.number)); }); break;
    case K::Activate:
        form_.raise();
        form_.activateWindow();
        QApplication::processEvents();
        runGuarded([&] { form_.FormActivate(); });
        break;
    case K::Resize:
        form_.setWindowState(Qt::WindowNoState);
        form_.resize(static_cast<int>(c.number), static_cast<int>(c.number2));
        QApplication::processEvents();
        break;
    case K::Dump: JsonEventSink::line(dumpState(form_, &maze_, scheduler_.now())); break;
    case K::Shot: shot(form_, c.text); break;
    case K::ShotMaze: shot(maze_, c.text); break;
    }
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
