// "Save the changes to Maze N?" before a change is thrown away: what each
// answer does, that nothing else takes input while it is open, and that a
// save that fails keeps everything.
#include "EditorFixture.h"
#include "RoundTrip.h"
#include "editor/EditorWidgets.h"
#include "editor/FormMaze.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tottle;

namespace {

// Each test starts with Maze 1 loaded and two letters typed but not saved, so the first attempt to
// leave it has something to ask about.
class FormMazeQuestion : public test::EditorWindowTest {
protected:
    // The base SetUp comes first because form and dir are used right after it. Both files must be
    // written before selectItem(1), which reads b1.qwe. Asking can already be on here: nothing has
    // been changed yet when Maze 1 is chosen, so no question opens.
    void SetUp() override {
        EditorWindowTest::SetUp();
        form->setShowPreview(true);
        form->setAskBeforeDiscard(true);
        form->show();
        form->activateWindow();
        dir.write("b1.qwe", "One\r\nXSX\r\n");
        dir.write("b2.qwe", "Two\r\nXSX\r\n");
        form->selectItem(1);
        form->Memo->setFocus();
        QTest::keyClicks(form->Memo, "ab");
        QApplication::processEvents();
    }
    // What the text holds after SetUp. The letters go in at the cursor, which stands at the start
    // after a load, so "One" becomes "abOne" and the rest stays as in b1.qwe.
    std::string edited = "abOne\r\nXSX\r\n";
};

// Both passes need the same start, Maze 1 selected with its edit intact, so the second pass also
// proves that Cancel in the first left nothing behind.
TEST_F(FormMazeQuestion, TheListAsksFirstAndCancelPutsTheSelectionBack) {
    // By a click, and by the arrow keys.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way ? "keys" : "click");
        if (way) {
            form->Listm->setFocus();
            QTest::keyClick(form->Listm, Qt::Key_Down);
        } else {
            // visualItemRect answers in the viewport's coordinates, so the click has to go to the
            // viewport and not to the list itself. Item 1 is the second row, Maze 2.
            const QRect r = form->Listm->visualItemRect(form->Listm->item(1));
            QTest::mouseClick(form->Listm->viewport(), Qt::LeftButton, {}, r.center());
        }
        EXPECT_EQ(form->question(), "Save the changes to Maze 1?");
        EXPECT_EQ(form->memoBytes(), edited);
        EXPECT_TRUE(form->PanelQuestion->isVisible());
        EXPECT_TRUE(form->Curtain->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->QuestionSave);
        QTest::mouseClick(form->QuestionCancel, Qt::LeftButton);
        EXPECT_EQ(form->question(), "");
        EXPECT_FALSE(form->PanelQuestion->isVisible());
        // Rows count from 0, so row 0 is Maze 1: the selection agrees again with the label and the
        // text.
        EXPECT_EQ(form->Listm->selectedRow(), 0);
        EXPECT_EQ(form->labelmaze(), "Maze 1");
        EXPECT_EQ(form->memoBytes(), edited);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(reports.messages.empty());
}

// Tries typing, undo, the arrow keys, the buttons, another choice and painting while the question
// is open. Text, file, window and selection must then be as they were when it opened.
TEST_F(FormMazeQuestion, WhileItIsOpenOnlyTheQuestionTakesInput) {
    form->selectItem(2);
    ASSERT_FALSE(form->question().empty());
    // These keys are sent straight to the named widgets, although the focus is on QuestionSave, so
    // moving the focus away is not enough to pass.
    QTest::keyClicks(form->Memo, "zz");
    QTest::keyClick(form->Memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->Listm, Qt::Key_Down);
    // click() works without a mouse event, so a curtain that only caught the mouse would not stop
    // these three.
    form->Buttonsave->click();
    form->Button1->click();
    form->Buttonplay->click();
    form->selectItem(2);
    form->paintStroke({50}, false);
    EXPECT_EQ(form->memoBytes(), edited);
    EXPECT_EQ(dir.read("b1.qwe"), "One\r\nXSX\r\n");
    EXPECT_TRUE(form->isVisible());
    // The list already shows Maze 2, the row asked for, while the text is still Maze 1's. Row 0
    // comes back only with Cancel, further down.
    EXPECT_EQ(form->Listm->selectedRow(), 1);
    for (PaletteButton* b : form->Palette) EXPECT_FALSE(b->isEnabled());
    // The preview turned off and on meanwhile: the question stays over it all.
    form->setShowPreview(false);
    form->setShowPreview(true);
    EXPECT_EQ(form->Curtain->geometry(), form->rect());
    EXPECT_EQ(QApplication::focusWidget(), form->QuestionSave);
    // Tab goes round the three answers, Shift+Tab back.
    QWidget* const round[] = {form->QuestionDiscard, form->QuestionCancel, form->QuestionSave,
                              form->QuestionDiscard};
    // The round starts from QuestionSave, so Discard is the first stop. The fourth Tab reaches
    // Discard a second time, which shows that the order wraps. Shift+Tab from there has to lead
    // back to Save.
    for (QWidget* next : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->QuestionSave);
    // Escape is Cancel; the keyboard goes back where it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(form->question(), "");
    EXPECT_EQ(form->Listm->selectedRow(), 0);
    // SetUp put the focus in Memo, but after the choice of Maze 2 it is the list that gets the
    // keyboard back.
    EXPECT_EQ(QApplication::focusWidget(), form->Listm);
    for (PaletteButton* b : form->Palette) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(form->buttonsaveEnabled());
}

// The two halves depend on each other: the first saves Maze 1 and goes on to Maze 2, the second
// discards Maze 2's edit and goes back to Maze 1, where the text saved in the first half must
// appear.
TEST_F(FormMazeQuestion, SaveAndDiscardGoOnAsAsked) {
    form->selectItem(2);
    QTest::mouseClick(form->QuestionSave, Qt::LeftButton);
    EXPECT_EQ(dir.read("b1.qwe"), edited);
    EXPECT_EQ(form->labelmaze(), "Maze 2");
    EXPECT_EQ(form->memoBytes(), "Two\r\nXSX\r\n");
    EXPECT_FALSE(form->canUndo()) << "a maze chosen anew starts its own history";

    QTest::keyClicks(form->Memo, "cd");
    form->selectItem(1);
    EXPECT_EQ(form->question(), "Save the changes to Maze 2?");
    QTest::keyClick(form->QuestionDiscard, Qt::Key_Space);
    EXPECT_EQ(dir.read("b2.qwe"), "Two\r\nXSX\r\n");
    // Equal to edited because Save wrote "ab" into b1.qwe above; the text now comes from the file.
    EXPECT_EQ(form->memoBytes(), edited);
    EXPECT_TRUE(reports.errors.empty());
}

// Discard gives the file's text back, byte for byte, in one step that Ctrl+Z
// takes back; the window then closes as Close asked.
TEST_F(FormMazeQuestion, DiscardGivesTheFilesTextBackInOneStep) {
    // Holds byte values beyond plain text and has no line break at its end, so a byte altered, or
    // a break added, when the text is given back would show.
    const std::string file = "Bytes\r\n" + test::everyByteButLineEnds() + "\r\nXSX";
    dir.write("b2.qwe", file);
    form->selectItem(2);
    // Answers for the edit SetUp made to Maze 1. The discard under test is the later one.
    QTest::mouseClick(form->QuestionDiscard, Qt::LeftButton);
    ASSERT_EQ(form->memoBytes(), file);
    form->moveCursorTo(2, 5);
    // Two edits on different lines, so that giving the text back has more than one change to
    // cover. A single undo at the end must bring back both.
    QTest::keyClicks(form->Memo, "typed");
    form->moveCursorTo(3, 3);
    QTest::keyClicks(form->Memo, "more");
    const std::string changed = form->memoBytes();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->question(), "Save the changes to Maze 2?");
    QTest::mouseClick(form->QuestionDiscard, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->memoBytes(), file);
    EXPECT_FALSE(form->changed());
    // The file was never written: the text went back to it, not the other way round.
    EXPECT_EQ(dir.read("b2.qwe"), file);
    form->Memo->undo();
    EXPECT_EQ(form->memoBytes(), changed);
}

TEST_F(FormMazeQuestion, ASaveThatFailsStopsWithItsReasonAndKeepsEverything) {
    // A directory under the maze's name cannot be opened for writing, so the save fails whatever
    // the user's rights. The file has to go first, since a directory cannot be created over it.
    std::filesystem::remove(dir.path() / "b1.qwe");
    std::filesystem::create_directory(dir.path() / "b1.qwe");
    bool went = false, cancelled = false;
    // False means that the answer is still to come. The first function runs when the caller may go
    // on, the second when it may not; a failed save must count as the second, or the edit would be
    // lost.
    EXPECT_FALSE(form->mayDiscard([&] { went = true; }, [&] { cancelled = true; }));
    QTest::mouseClick(form->QuestionSave, Qt::LeftButton);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"b1.qwe: cannot save: Is a directory"});
    EXPECT_FALSE(went);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(form->question(), "");
    EXPECT_EQ(form->memoBytes(), edited);
    EXPECT_TRUE(form->changed());
    EXPECT_TRUE(form->isVisible());
}

// Each caller hears exactly one outcome. The first is cancelled as soon as the second asks, before
// any button is pressed, and Discard then reaches only the second.
TEST_F(FormMazeQuestion, ANewerQuestionTakesThePlaceOfTheOlder) {
    std::vector<std::string> heard;
    EXPECT_FALSE(form->mayDiscard([&] { heard.push_back("went 1"); },
                                  [&] { heard.push_back("cancelled 1"); }));
    EXPECT_FALSE(form->mayDiscard([&] { heard.push_back("went 2"); },
                                  [&] { heard.push_back("cancelled 2"); }));
    EXPECT_EQ(heard, std::vector<std::string>{"cancelled 1"});
    QTest::mouseClick(form->QuestionDiscard, Qt::LeftButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled 1", "went 2"}));
}

// Nothing to lose, or asking turned off: nothing is asked.
TEST_F(FormMazeQuestion, WithoutAChangeOrWithoutAskingNothingIsAsked) {
    // With asking off mayDiscard returns true although Maze 1 has an unsaved edit, and selectItem
    // loads Maze 2 at once.
    form->setAskBeforeDiscard(false);
    EXPECT_TRUE(form->mayDiscard([] {}));
    form->selectItem(2);
    EXPECT_EQ(form->memoBytes(), "Two\r\nXSX\r\n") << "thrown away without a word";
    form->setAskBeforeDiscard(true);
    // Asking is on again, but Maze 2 was only just loaded, so there is no change to ask about.
    EXPECT_TRUE(form->mayDiscard([] {}));
    form->Button1Click();
    EXPECT_FALSE(form->isVisible());
    // The panel is made with the first question, so nothing earlier in this test, SetUp included,
    // may open one.
    EXPECT_EQ(form->PanelQuestion, nullptr) << "never asked, never made";
}

// A window shown to ask goes away again on Cancel.
TEST_F(FormMazeQuestion, AWindowShownToAskHidesAgainOnCancel) {
    // Hidden with the edit still in it, so mayDiscard has to show the window itself to be able to
    // ask. Cancel restores that hidden state, while a window that was already open stays open.
    form->hide();
    EXPECT_FALSE(form->mayDiscard([] {}));
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->QuestionCancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->memoBytes(), edited);
}

// The box in the middle of the window's own part, its text whole, at every
// scale; the curtain over the whole window, the preview's panel too.
TEST_F(FormMazeQuestion, TheQuestionFitsAtEveryScale) {
    // Maze 50 gives a caption with a two-digit number, as wide a case as the list's fifty mazes
    // call for.
    dir.write("b50.qwe", "Fifty\r\n");
    form->selectItem(50);
    QTest::mouseClick(form->QuestionDiscard, Qt::LeftButton);
    // Leaves an unsaved change. Cancel at the end of each pass keeps it, so the next scale has
    // something to ask about again.
    QTest::keyClicks(form->Memo, "x");
    for (const int s : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(s));
        form->applyScale(scale::Scale::whole(s));
        EXPECT_FALSE(form->mayDiscard([] {}));
        QApplication::processEvents();
        // At scale 1 the box starts at 121 and is 290 wide, so its middle is 121 + 145 = 266, half
        // of the window's 533. At scale 3 it stands at 363, 576 and measures 870 by 258.
        EXPECT_EQ(form->PanelQuestion->geometry(), QRect(QPoint(121, 192) * s, QSize(290, 86) * s));
        EXPECT_EQ(form->Curtain->geometry(), form->rect());
        EXPECT_EQ(form->Labelquestion->text(), "Save the changes to Maze 50?");
        EXPECT_LE(form->Labelquestion->sizeHint().width(), form->Labelquestion->width());
        for (QPushButton* b : {form->QuestionSave, form->QuestionDiscard, form->QuestionCancel}) {
            EXPECT_TRUE(form->PanelQuestion->rect().contains(b->geometry()));
            // The caption must leave at least 12 pixels of the button's width free at scale 1, and
            // 36 at scale 3.
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 12 * s, b->width());
        }
        QTest::mouseClick(form->QuestionCancel, Qt::LeftButton);
    }
    form->applyScale(scale::Scale::whole(1));
}

} // namespace
