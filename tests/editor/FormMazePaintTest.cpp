// Painting the maze with the mouse on the preview, and undoing: a stroke is
// one step of the text's history, as typing, a paste and overwriting are;
// Ctrl+S saves and Ctrl+Z undoes wherever the keyboard is in the window.
#include "EditorFixture.h"
#include "RoundTrip.h"
#include "editor/EditorWidgets.h"
#include "editor/FormMaze.h"
#include "editor/MazePaint.h"
#include "editor/MazePreview.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace tottle;

namespace {

const std::string OpenRow = "X" + std::string(20, 'O') + "X";

// A maze text of a title and the 28 rows, the given ones in place of the
// open rows from row 2.
std::string mazeBytes(std::vector<std::string> rows) {
    std::string t = "Painted\r\n" + std::string(22, 'X') + "\r\n";
    for (std::size_t r = 2; r <= 27; ++r)
        t += (r - 2 < rows.size() ? rows[r - 2] : OpenRow) + "\r\n";
    return t + std::string(22, 'X') + "\r\n";
}

// The text's line (from 1), as saved.
std::string lineOf(const std::string& bytes, int line) {
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(at, bytes.find("\r\n", at) - at);
}

class FormMazePaint : public test::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        form->setShowPreview(true);
        form->setAskBeforeDiscard(true);
        form->show();
    }
    void open(const std::string& bytes, int maze = 1) {
        dir.write(mazeFileName(maze), bytes);
        form->selectItem(maze);
        QApplication::processEvents();
    }
    PaletteButton* palette(char letter) {
        return form->findChild<PaletteButton*>(QStringLiteral("Palette.") +
                                               QChar::fromLatin1(letter));
    }
    // The middle of a cell of the preview (row and column from 1).
    QPointF cell(int row, int column) const {
        const double s = scale::of(form->Preview).value() * MazePreview::CellSize;
        return QPointF((column - 1) * s + s / 2.0, (row - 1) * s + s / 2.0);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, form->Preview->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(form->Preview, &e);
    }
    // A stroke of the mouse through the cells given, by row and column.
    void drag(const std::vector<std::pair<int, int>>& cells, Qt::MouseButton b = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, cell(cells[0].first, cells[0].second), b, b);
        for (std::size_t i = 1; i < cells.size(); ++i)
            mouse(QEvent::MouseMove, cell(cells[i].first, cells[i].second), Qt::NoButton, b);
        mouse(QEvent::MouseButtonRelease, cell(cells.back().first, cells.back().second), b,
              Qt::NoButton);
        QApplication::processEvents();
    }
    void keys(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
};

TEST_F(FormMazePaint, ADragPaintsEveryCellOnItsWayInOneStep) {
    const std::string file = mazeBytes({});
    open(file);
    QTest::mouseClick(palette('F'), Qt::LeftButton);
    EXPECT_EQ(form->paintLetter(), 'F');
    EXPECT_TRUE(palette('F')->isChecked());
    EXPECT_FALSE(palette('X')->isChecked());
    // From column 3 to column 9 of row 5 in one move: the cells between too.
    drag({{5, 3}, {5, 9}, {7, 9}});
    EXPECT_EQ(lineOf(form->memoBytes(), 6), "XOFFFFFFFOOOOOOOOOOOOX");
    EXPECT_EQ(lineOf(form->memoBytes(), 7), "XOOOOOOOFOOOOOOOOOOOOX");
    EXPECT_EQ(lineOf(form->memoBytes(), 8), "XOOOOOOOFOOOOOOOOOOOOX");
    EXPECT_EQ(form->previewCells()[static_cast<std::size_t>(cellAt(5, 5).number() - 1)], '1');
    EXPECT_TRUE(form->changed());
    EXPECT_TRUE(form->canUndo());
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), file) << "one step for the stroke";
    EXPECT_FALSE(form->changed());
    EXPECT_TRUE(form->canRedo());
    form->Memo->redo();
    EXPECT_EQ(lineOf(form->memoBytes(), 8), "XOOOOOOOFOOOOOOOOOOOOX");

    // The right button puts a passage; the border stays wall.
    drag({{5, 4}, {5, 1}}, Qt::RightButton);
    EXPECT_EQ(lineOf(form->memoBytes(), 6), "XOOOFFFFFOOOOOOOOOOOOX");
    drag({{1, 5}, {2, 5}});
    drag({{28, 3}, {28, 4}});
    EXPECT_EQ(lineOf(form->memoBytes(), 2), std::string(22, 'X'));
    EXPECT_EQ(lineOf(form->memoBytes(), 3), "XOOOFOOOOOOOOOOOOOOOOX");
    EXPECT_EQ(lineOf(form->memoBytes(), 29), std::string(22, 'X'));
}

TEST_F(FormMazePaint, TheStartFollowsTheStrokeAndThereIsOnlyOne) {
    const std::string file =
        mazeBytes({"XSOOOOOOOOOOOOOOOOOOOX", OpenRow, "XOOOXXXXXXXXOOOOOOOOOX"});
    open(file);
    palette('S')->click();
    // Across the walls of row 4: they stay, and the S ends where the stroke does.
    drag({{4, 3}, {4, 8}, {4, 15}});
    EXPECT_EQ(lineOf(form->memoBytes(), 3), OpenRow);
    EXPECT_EQ(lineOf(form->memoBytes(), 5), "XOOOXXXXXXXXOOSOOOOOOX");
    const std::string painted = form->memoBytes();
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), file);
    form->Memo->redo();
    EXPECT_EQ(form->memoBytes(), painted);
    // A stroke that comes back to the S changes nothing and takes no step.
    drag({{4, 15}, {4, 16}, {4, 15}});
    EXPECT_EQ(form->memoBytes(), painted);
    EXPECT_FALSE(form->canRedo());
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), file);
}

TEST_F(FormMazePaint, PaintingFollowsTheTextsLinesAndColumns) {
    // Row 3 is short and holds an emoji (one character, saved as "?").
    std::string text = mazeBytes({});
    open(text);
    text.replace(text.find(OpenRow, text.find(OpenRow) + 1), OpenRow.size(), "X\xF0\x9F\x98\x80O");
    form->Memo->setPlainText(QString::fromUtf8(text).replace(QStringLiteral("\r\n"), "\n"));
    QApplication::processEvents();
    ASSERT_EQ(lineOf(form->memoBytes(), 4), "X?O");
    drag({{3, 6}});
    EXPECT_EQ(lineOf(form->memoBytes(), 4), "X?OOOX") << "filled from row 2 above, then the X";
    EXPECT_EQ(form->Memo->document()->findBlockByNumber(3).text(),
              QString::fromUtf8("X\xF0\x9F\x98\x80OOOX"));
}

// Typed right after a painted cell, a letter is a step of its own.
TEST_F(FormMazePaint, TypingAfterAStrokeIsAStepOfItsOwn) {
    const std::string file = mazeBytes({OpenRow.substr(0, 5)});
    open(file);
    form->choosePaintLetter('F');
    drag({{2, 6}}); // just after the short line's end
    const std::string painted = form->memoBytes();
    ASSERT_EQ(lineOf(painted, 3), "XOOOOF");
    form->moveCursorTo(3, 7);
    QTest::keyClicks(form->Memo, "A");
    EXPECT_EQ(lineOf(form->memoBytes(), 3), "XOOOOFA");
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), painted);
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), file);
}

// Typing, painting, a paste and overwriting, undone step by step back to the
// file's text with Ctrl+Z from wherever the keyboard is, and redone with
// Ctrl+Shift+Z and Ctrl+Y.
TEST_F(FormMazePaint, UndoAndRedoGoThroughEveryKindOfChange) {
    const std::string file = mazeBytes({});
    open(file);
    std::vector<std::string> steps{file};
    form->moveCursorTo(4, 3);
    QTest::keyClicks(form->Memo, "K");
    steps.push_back(form->memoBytes());
    drag({{5, 5}, {5, 6}});
    steps.push_back(form->memoBytes());
    QGuiApplication::clipboard()->setText(QStringLiteral("EE"));
    form->moveCursorTo(10, 2);
    keys(form->Memo, Qt::Key_V);
    steps.push_back(form->memoBytes());
    QTest::keyClick(form->Memo, Qt::Key_Insert, Qt::NoModifier);
    form->moveCursorTo(12, 8);
    QTest::keyClicks(form->Memo, "D");
    steps.push_back(form->memoBytes());
    ASSERT_EQ(lineOf(steps.back(), 12), "XOOOOOODOOOOOOOOOOOOOX");
    for (std::size_t i = 1; i < steps.size(); ++i) ASSERT_NE(steps[i], steps[i - 1]);

    QWidget* const from[] = {form->Listm, form->Memo, form->Buttonsave, form->Listfaults};
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        keys(from[i % std::size(from)], Qt::Key_Z);
        EXPECT_EQ(form->memoBytes(), steps[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(form->changed());
    EXPECT_FALSE(form->canUndo());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (i % 2)
            keys(from[i % std::size(from)], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            keys(from[i % std::size(from)], Qt::Key_Y);
        EXPECT_EQ(form->memoBytes(), steps[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(form->canRedo());
    EXPECT_EQ(form->Memo->toPlainText().count(u'\x1a'), 0) << "Ctrl+Z types nothing";

    // A maze chosen anew starts a history of its own.
    form->ButtonsaveClick();
    open(file, 2);
    EXPECT_FALSE(form->canUndo());
    keys(form->Memo, Qt::Key_Z);
    EXPECT_EQ(form->memoBytes(), file);
}

TEST_F(FormMazePaint, CtrlSSavesFromWhereverTheKeyboardIs) {
    keys(form->Listm, Qt::Key_S);
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << "nothing to save before a maze";
    EXPECT_EQ(form->memoText(), TFormMaze::designMemoText());
    open(mazeBytes({}));
    drag({{6, 6}});
    for (QWidget* w : {static_cast<QWidget*>(form->Memo), static_cast<QWidget*>(form->Listm),
                       static_cast<QWidget*>(form->Button1)}) {
        QTest::keyClicks(form->Memo, "Q");
        keys(w, Qt::Key_S);
        EXPECT_EQ(dir.read("b1.qwe"), form->memoBytes()) << w->objectName().toStdString();
        EXPECT_FALSE(form->changed());
    }
    EXPECT_TRUE(form->isVisible()) << "Ctrl+S only saves";
    EXPECT_EQ(form->memoBytes().find('\x13'), std::string::npos) << "Ctrl+S types nothing";
}

// Without the maze beside its text there is no palette and nothing paints.
TEST_F(FormMazePaint, WithoutThePreviewNothingPaints) {
    const std::string file = mazeBytes({});
    open(file);
    form->setShowPreview(false);
    EXPECT_FALSE(palette('F')->isVisibleTo(form.get()));
    form->paintStroke({cellAt(5, 5).number() - 1}, false);
    form->paintStroke({cellAt(5, 6).number() - 1}, true);
    EXPECT_EQ(form->memoBytes(), file);
    EXPECT_FALSE(form->canUndo());
    form->setShowPreview(true);
    form->paintStroke({cellAt(5, 5).number() - 1}, false);
    EXPECT_EQ(lineOf(form->memoBytes(), 6), "XOOOXOOOOOOOOOOOOOOOOX");
    // Nor while the window is hidden.
    form->hide();
    form->paintStroke({cellAt(5, 7).number() - 1}, false);
    EXPECT_EQ(lineOf(form->memoBytes(), 6), "XOOOXOOOOOOOOOOOOOOOOX");
}

// The palette's pictures are the preview's tiles, every pixel an exact block
// at every scale, in a row under the preview that leaves the faults their room.
TEST_F(FormMazePaint, ThePaletteIsTheTilesInARowUnderThePreview) {
    for (const int s : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(s));
        form->applyScale(scale::Scale::whole(s));
        QApplication::processEvents();
        QRect row;
        for (char c : PaintLetters) {
            PaletteButton* b = palette(c);
            ASSERT_TRUE(b) << c;
            EXPECT_EQ(b->size(), QSize(24, 24) * s);
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
            EXPECT_FALSE(b->toolTip().isEmpty());
            row |= b->geometry();
        }
        EXPECT_EQ(row, QRect(QPoint(15, 314) * s, QSize(220, 24) * s));
        EXPECT_LT(form->Preview->geometry().bottom(), row.top());
        EXPECT_LT(row.bottom(), form->Listfaults->geometry().top());
        const QImage wall = palette('X')->grab().toImage();
        const QRect tile(2 * s, 2 * s, 20 * s, 20 * s);
        for (int y = tile.top(); y <= tile.bottom(); ++y)
            for (int x = tile.left(); x <= tile.right(); ++x)
                ASSERT_EQ(wall.pixel(x, y),
                          wall.pixel(x - (x - tile.left()) % s, y - (y - tile.top()) % s))
                    << x << "," << y;
    }
    form->applyScale(scale::Scale::whole(1));
}

} // namespace
