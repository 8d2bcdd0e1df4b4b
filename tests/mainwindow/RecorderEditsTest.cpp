// What the player does in Edit Mazes with the mouse, the clipboard and the
// list's typed search goes into the recording as its result: a pick in the
// list by the mouse or by typing, the caret and the selection a click or a
// double click places, a paste. The recorded lines, run by the script driver
// from the same start, leave the text, its caret and its undo history as the
// player left them, so that an undo and a redo, recorded as keys, take back
// the same.
#include "MainWindowFixture.h"
#include "editor/EditorWidgets.h"
#include "replay/InputRecorder.h"
#include "script/ScriptDriver.h"
#include "script/ScriptReader.h"
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace tottle::test {
namespace {

using RecorderEdits = MainWindowTest;

// The text, its caret, and what an undo and a redo would do now.
struct Caret {
    std::string text;
    int anchor, position;
    bool canUndo, canRedo;
    bool operator==(const Caret&) const = default;
};

Caret caretOf(const QPlainTextEdit& memo) {
    return {memo.toPlainText().toStdString(), memo.textCursor().anchor(),
            memo.textCursor().position(), memo.document()->isUndoAvailable(),
            memo.document()->isRedoAvailable()};
}

TEST_F(RecorderEdits, TheMouseAndTheClipboardReplayToTheSameText) {
    const std::filesystem::path replays = folder.path() / "replays";
    Settings quiet = form->settings();
    quiet.askBeforeDiscard = false; // another pick replaces a changed text at once
    form->changeSettings(quiet);
    Caret live;
    {
        InputRecorder recorder(*form, scheduler, 7,
                               std::make_unique<ReplayFolder>(replays.string(), nullptr));
        auto send = [&](QObject* to, QEvent& e) {
            recorder.observe(to, &e, [&] {
                QApplication::sendEvent(to, &e);
                return true;
            });
            QApplication::processEvents();
        };
        auto key = [&](QObject* to, int k, Qt::KeyboardModifiers mods = Qt::NoModifier,
                       const QString& text = {}) {
            QKeyEvent e(QEvent::KeyPress, k, mods, text);
            send(to, e);
        };
        auto mouse = [&](QWidget* to, QEvent::Type type, QPoint at) {
            QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            send(to, e);
        };
        auto click = [&](QWidget* to, QPoint at) {
            mouse(to, QEvent::MouseButtonPress, at);
            mouse(to, QEvent::MouseButtonRelease, at);
        };
        form->setFocus();
        key(form.get(), Qt::Key_F1); // a game starts: the recording is written
        key(form.get(), Qt::Key_F3);
        TFormMaze& maze = form->editor();
        ASSERT_TRUE(maze.isVisible());
        // Maze 2, picked with the mouse.
        QWidget* list = maze.Listm->viewport();
        click(list, maze.Listm->visualItemRect(maze.Listm->item(1)).center());
        ASSERT_EQ(maze.Listm->selectedRow(), 1);
        QPlainTextEdit* memo = maze.Memo;
        QWidget* page = memo->viewport();
        auto placeOf = [&](int block, int column) {
            QTextCursor c(memo->document()->findBlockByNumber(block));
            c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
            return memo->cursorRect(c).center() + QPoint(1, 0);
        };
        // A click in the text, a letter typed there; a double click that
        // selects a word of the title, a paste over it, an undo, a redo.
        maze.activateWindow();
        QApplication::processEvents();
        memo->setFocus(Qt::MouseFocusReason); // as a real press gives it
        click(page, placeOf(2, 3));
        ASSERT_EQ(QApplication::focusWidget(), memo);
        ASSERT_GT(memo->textCursor().position(), 0);
        key(memo, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
        mouse(page, QEvent::MouseButtonPress, placeOf(0, 1));
        mouse(page, QEvent::MouseButtonRelease, placeOf(0, 1));
        mouse(page, QEvent::MouseButtonDblClick, placeOf(0, 1));
        mouse(page, QEvent::MouseButtonRelease, placeOf(0, 1));
        ASSERT_TRUE(memo->textCursor().hasSelection());
        QApplication::clipboard()->setText(QStringLiteral("Pasted\nXXXX"));
        key(memo, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(memo->toPlainText().contains(QStringLiteral("Pasted\nXXXX")));
        key(memo, Qt::Key_Z, Qt::ControlModifier);
        key(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(memo, Qt::Key_W, Qt::ShiftModifier, QStringLiteral("W")); // just after the paste
        key(memo, Qt::Key_Z, Qt::ControlModifier);
        click(page, placeOf(1, 2));
        key(memo, Qt::Key_Right, Qt::ShiftModifier);
        live = caretOf(*memo);
        // The clipboard is not the replay's: a paste it would make differs.
        QApplication::clipboard()->setText(QStringLiteral("not what was pasted"));
        recorder.finish();
    }
    std::ifstream in(replays / "last.tts");
    std::stringstream text;
    text << in.rdbuf();
    const std::string recording = text.str();
    auto count = [&](const std::string& start) {
        std::size_t n = 0;
        std::istringstream lines(recording);
        for (std::string l; std::getline(lines, l);) n += l.rfind(start, 0) == 0;
        return n;
    };
    EXPECT_EQ(count("select FormMaze.Listm 2"), 1u) << recording;
    EXPECT_GE(count("caret FormMaze.Memo "), 3u) << recording;
    EXPECT_EQ(count("edit FormMaze.Memo "), 1u) << recording; // the paste
    EXPECT_EQ(count("key Ctrl+V"), 0u) << recording;
    EXPECT_EQ(count("key Ctrl+Z"), 2u) << recording; // the history is the replay's too

    // The lines from the pick on, run by the script driver on an editor that
    // holds no maze: the text and the caret end as the player's did.
    TFormMaze& maze = form->editor();
    maze.forgetMaze();
    const std::string from = recording.substr(recording.find("select FormMaze.Listm 2"));
    ScriptReader reader([&, at = std::size_t(0)](char* into, std::size_t size) mutable {
        const std::size_t n = std::min(size, from.size() - at);
        std::copy_n(from.data() + at, n, into);
        at += n;
        return static_cast<long>(n);
    });
    ScriptDriver driver(*form, scheduler, &clock, folder.path().string());
    EXPECT_EQ(driver.run(reader), 0);
    EXPECT_EQ(caretOf(*maze.Memo), live);
}

// The list finds a maze by the letters typed within a moment, which a replay
// typing them at other moments might not: the pick goes in, not the letters.
TEST_F(RecorderEdits, APickByTypingGoesInAsThePick) {
    const std::filesystem::path replays = folder.path() / "replays";
    int picked = -1;
    {
        InputRecorder recorder(*form, scheduler, 7,
                               std::make_unique<ReplayFolder>(replays.string(), nullptr));
        auto key = [&](QObject* to, int k, const QString& text = {}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
            recorder.observe(to, &e, [&] {
                QApplication::sendEvent(to, &e);
                return true;
            });
            QApplication::processEvents();
        };
        form->setFocus();
        key(form.get(), Qt::Key_F1);
        key(form.get(), Qt::Key_F3);
        TFormMaze& maze = form->editor();
        maze.activateWindow();
        QApplication::processEvents();
        maze.Listm->setFocus(Qt::OtherFocusReason);
        key(maze.Listm, Qt::Key_M, QStringLiteral("M"));
        key(maze.Listm, Qt::Key_M, QStringLiteral("M"));
        picked = maze.Listm->selectedRow();
        ASSERT_GE(picked, 0);
        recorder.finish();
    }
    std::ifstream in(replays / "last.tts");
    std::stringstream text;
    text << in.rdbuf();
    const std::string recording = text.str();
    EXPECT_EQ(recording.find("text M"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("key M"), std::string::npos) << recording;
    const std::size_t last = recording.rfind("select FormMaze.Listm ");
    ASSERT_NE(last, std::string::npos) << recording;
    EXPECT_EQ(std::stoi(recording.substr(last + 22)), picked + 1) << recording;
}

} // namespace
} // namespace tottle::test
