/*
 * Drives the maze editor's window as a user would and compares its widgets, its text and the files
 * on disk. The first tests pin down the look the window is built with: places, stacking, captions,
 * fonts and help text. The others follow a maze from the list into the text and back to its file,
 * bN.qwe for Maze N, so a file has to be written before its maze is chosen. A successful load sets
 * the label, the text, the file name and the save button together, while a failed one moves only
 * the label. Load failures are collected in reports.messages and save failures in reports.errors.
 */
#include "editor/FormMaze.h"
#include "EditorFixture.h"
#include "RoundTrip.h"
#include "TempFolder.h"
#include "editor/EditorWidgets.h"
#include "toolkit/Events.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tottle;
using tottle::test::TempFolder;

namespace {

// Compared letter for letter with what the window reports, so the wording has to change in both
// places together.
const std::string LoadError = "Error occured. Try again or reinstall the game";

// Leaves the window hidden, as it is built. Tests that depend on the focus or on real clicks call
// showActive first.
class FormMazeTest : public test::EditorWindowTest {
protected:
    // Activation and focus arrive as events, so they are processed here before a test asks which
    // widget has the focus.
    void showActive() {
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }
    void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // Rows count from 0, so clickRow(2) chooses Maze 3. The rectangle is in the viewport's
    // coordinates, which is why the viewport gets the click.
    void clickRow(int row) {
        QRect r = form->Listm->visualItemRect(form->Listm->item(row));
        QTest::mouseClick(form->Listm->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// Widgets are found by their object names, so renaming one breaks this test just as moving it
// does.
TEST_F(FormMazeTest, WidgetsAreWhereTheWindowWasDrawn) {
    EXPECT_EQ(form->size(), QSize(533, 476));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_EQ(form->windowTitle(), "Edit Mazes");
    EXPECT_TRUE(form->isHidden());
    const std::pair<const char*, QRect> placed[] = {
        {"Image1", {0, 0, 533, 476}},     {"Memo", {151, 30, 162, 426}},
        {"Listm", {16, 32, 129, 424}},    {"Buttonsave", {239, 4, 75, 25}},
        {"Memo1", {320, 29, 193, 252}},   {"Button1", {431, 4, 75, 25}},
        {"b42", {325, 289, 20, 20}},      {"b22", {325, 309, 20, 20}},
        {"Panel1", {325, 329, 20, 20}},   {"b12", {325, 349, 20, 20}},
        {"Image617", {325, 369, 20, 20}}, {"Image618", {325, 389, 20, 20}},
        {"Image619", {325, 409, 20, 20}}, {"Image2", {326, 429, 20, 20}},
    };
    for (const auto& [name, rect] : placed) {
        auto* w = form->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->geometry(), rect) << name;
    }
    // The children in creation order, as the window stacks them.
    QStringList order;
    // children() also lists objects that are not widgets; the cast leaves them out of the
    // comparison.
    for (QObject* o : form->children())
        if (auto* w = qobject_cast<QWidget*>(o)) order << w->objectName();
    // A later child is drawn over an earlier one. Image1 covers the whole 533 by 476 window, so it
    // has to come first or it would hide the others.
    EXPECT_EQ(order, QStringList({"Image1", "Labelmaze", "Label1",     "Label2", "b42",
                                  "Label3", "b22",       "Label4",     "Panel1", "Label5",
                                  "b12",    "Label6",    "Image617",   "Label7", "Image618",
                                  "Label8", "Image619",  "Label9",     "Image2", "Label10",
                                  "Memo",   "Listm",     "Buttonsave", "Memo1",  "Button1"}));
}

// Positions are compared without sizes, so a label may grow with its text but not move.
TEST_F(FormMazeTest, CaptionsAndTheirFonts) {
    struct Caption {
        const char* name;
        QPoint at;
        const char* text;
        int pixels;
    };
    const Caption captions[] = {
        {"Labelmaze", {160, 8}, "...", 13},
        {"Label1", {24, 8}, "Mazes", 13},
        {"Label2", {328, 8}, "Manual", 13},
        {"Label3", {348, 292}, "= S = Your Start (Only one \"S\")!", 11},
        {"Label4", {348, 312}, "= X = Wall", 11},
        {"Label5", {348, 332}, "= O or ' ' (space) = Passage", 11},
        {"Label6", {348, 352}, "= F = Baby Enemy", 11},
        {"Label7", {348, 372}, "= E = Energy", 11},
        {"Label8", {348, 392}, "= A = Ballons", 11},
        {"Label9", {348, 413}, "= K = Extra Score (100 points)", 11},
        {"Label10", {348, 431}, "= D = Little Energy and Score", 11},
    };
    for (const Caption& c : captions) {
        auto* l = form->findChild<QLabel*>(c.name);
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(l->text(), c.text) << c.name;
        EXPECT_EQ(l->pos(), c.at) << c.name;
        EXPECT_EQ(l->font().pixelSize(), c.pixels) << c.name;
        EXPECT_TRUE(l->font().bold()) << c.name;
        // A label that filled its background would cut a plain box out of Image1 behind it.
        EXPECT_FALSE(l->autoFillBackground()) << c.name << " is transparent";
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black)) << c.name;
    }
    EXPECT_EQ(form->Panel1->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(form->Buttonsave->text(), "Save Maze");
    EXPECT_EQ(form->Button1->text(), "Close");
}

TEST_F(FormMazeTest, TheHelpTextIsReadOnly) {
    // Spaces at the ends of lines count, and so does the empty second line, because the whole text
    // is compared line by line.
    const QStringList help = {"You can build your own mazes! ",
                              "",
                              "Max 40 of this objects in one ",
                              "maze (except \"X\" and \"O\"):",
                              "S=Start  (Only one \"S\")",
                              "X=Wall",
                              "O or ' ' (space) =Passage ",
                              "F=Enemy",
                              "E=Energy",
                              "A=Ammunition",
                              "K=Extra Score (100 points)",
                              "D=Little Energy and Score"};
    EXPECT_EQ(form->Memo1->toPlainText().split('\n'), help);
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_EQ(form->Memo1->font().pixelSize(), 13);
}

// The starting text has 30 lines: 22 capital X, 28 empty lines and 19 small x. With no maze loaded
// there is no file name to save under, so the save button stays off.
TEST_F(FormMazeTest, BeforeAnyChoiceTheDesignTextCannotBeSaved) {
    QStringList lines = QString::fromStdString(form->memoText()).split("\r\n");
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), QString(22, 'X'));
    EXPECT_EQ(lines.last(), QString(19, 'x'));
    for (int i = 1; i < 29; ++i) EXPECT_TRUE(lines[i].isEmpty()) << i;
    EXPECT_FALSE(form->buttonsaveEnabled());
    EXPECT_EQ(form->mazeFileName(), "");
    EXPECT_EQ(form->Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->Memo->font().family(), "Courier New");
    EXPECT_EQ(form->Memo->font().pixelSize(), 11);
    EXPECT_FALSE(form->Memo->isReadOnly());
}

// The item at index i is Maze i + 1, the same shift that separates selectItem's numbers from
// selectedRow's.
TEST_F(FormMazeTest, TheListHoldsFiftyMazesInRowsOfThirteenPixels) {
    ASSERT_EQ(form->Listm->count(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(form->Listm->item(i)->text(), QStringLiteral("Maze %1").arg(i + 1));
    EXPECT_EQ(form->Listm->visualItemRect(form->Listm->item(0)).height(), 13);
}

TEST_F(FormMazeTest, TabMovesTheFocusInTheWindowsOrder) {
    showActive();
    EXPECT_EQ(QApplication::focusWidget(), form->Listm) << "the list has the focus first";
    form->Buttonsave->setEnabled(true); // a disabled button is skipped, as it should be
    // Starts after the list and ends on it again, so the round is closed. Memo is in it too: Tab
    // there must move on, although a plain text edit by default takes Tab as a character.
    const QWidget* expected[] = {form->Memo, form->Buttonsave, form->Memo1, form->Button1,
                                 form->Listm};
    for (const QWidget* w : expected) {
        key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
}

// An item view may make its first row current when it gets the focus. b1.qwe exists here so that a
// load set off by that would succeed and show in the label and the file name.
TEST_F(FormMazeTest, TakingTheFocusChoosesNothing) {
    dir.write("b1.qwe", "maze one");
    showActive();
    EXPECT_EQ(form->labelmaze(), "...");
    EXPECT_EQ(form->mazeFileName(), "");
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(FormMazeTest, ChoosingAMazeLoadsItsFile) {
    dir.write("b7.qwe", "first\nXSX\n");
    form->selectItem(7);
    EXPECT_EQ(form->labelmaze(), "Maze 7");
    // The file has bare line feeds, but memoText gives each line end as a carriage return and a
    // line feed, the last one included.
    EXPECT_EQ(form->memoText(), "first\r\nXSX\r\n");
    EXPECT_EQ(form->mazeFileName(), "b7.qwe");
    EXPECT_TRUE(form->buttonsaveEnabled());
    EXPECT_TRUE(reports.messages.empty());
}

// Goes through a click, an arrow key and a click again, each on a maze with a text of its own, so
// the text shows which file was read.
TEST_F(FormMazeTest, ArrowKeysAndClicksChooseToo) {
    for (int i = 1; i <= 3; ++i)
        dir.write("b" + std::to_string(i) + ".qwe", "maze " + std::to_string(i));
    showActive();
    clickRow(0);
    EXPECT_EQ(form->memoText(), "maze 1");
    key(form->Listm, Qt::Key_Down);
    EXPECT_EQ(form->labelmaze(), "Maze 2");
    EXPECT_EQ(form->memoText(), "maze 2");
    clickRow(2);
    EXPECT_EQ(form->memoText(), "maze 3");
    // The item already selected, clicked again, is read again.
    dir.write("b3.qwe", "maze 3 changed on disk");
    // Row 2 is selected already, so no change of selection takes place. Loading must therefore
    // hang on the click too, and selectItem below must read the file again in the same case.
    clickRow(2);
    EXPECT_EQ(form->memoText(), "maze 3 changed on disk");
    dir.write("b3.qwe", "and again");
    form->selectItem(3);
    EXPECT_EQ(form->memoText(), "and again");
    EXPECT_TRUE(reports.messages.empty());
}

// There is no b12.qwe. The choice is tried once before any maze was loaded and once after Maze 3
// was, since what must be kept differs: nothing to save in the first case, Maze 3's text and file
// name in the second.
TEST_F(FormMazeTest, AFailedLoadChangesOnlyTheLabel) {
    form->selectItem(12);
    EXPECT_EQ(reports.messages, std::vector<std::string>{LoadError});
    EXPECT_EQ(form->labelmaze(), "Maze 12");
    EXPECT_FALSE(form->buttonsaveEnabled()) << "no maze was ever loaded";
    EXPECT_EQ(form->mazeFileName(), "");

    dir.write("b3.qwe", "maze three");
    form->selectItem(3);
    form->selectItem(12);
    // Two messages in all, one for each failed choice; the good load between them adds none.
    EXPECT_EQ(reports.messages, std::vector<std::string>(2, LoadError));
    EXPECT_EQ(form->labelmaze(), "Maze 12");
    EXPECT_EQ(form->memoText(), "maze three");
    // The text is still Maze 3's, so the file name stays with it and does not follow the label to
    // Maze 12.
    EXPECT_EQ(form->mazeFileName(), "b3.qwe");
    EXPECT_TRUE(form->buttonsaveEnabled());
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(FormMazeTest, AChoiceWhileTheMessageIsShownIsNotRunInsideTheFirst) {
    dir.write("b2.qwe", "maze two");
    // Runs while the message of the failed load is up, as if the user chose another maze before
    // closing it.
    reports.whileShown = [this] { form->selectItem(2); };
    form->selectItem(12);
    EXPECT_EQ(reports.messages, std::vector<std::string>{LoadError});
    // b2.qwe exists and would have loaded, so an empty name shows that the inner choice was
    // dropped and not merely late.
    EXPECT_EQ(form->mazeFileName(), "");
    reports.whileShown = nullptr;
    form->selectItem(2); // chosen again afterwards, it loads
    EXPECT_EQ(form->memoText(), "maze two");
}

TEST_F(FormMazeTest, EveryByteComesBackUnchanged) {
    // Besides the many byte values it has an empty line and a line break at the end, two things
    // easily lost when a text is split into lines and joined again.
    const std::string bytes = "line 1\r\n" + test::everyByteButLineEnds() + "\r\n\r\nend\r\n";
    dir.write("b1.qwe", bytes);
    form->selectItem(1);
    // Checked before the save as well, so that a failure tells whether loading or writing changed
    // the bytes.
    EXPECT_EQ(form->memoBytes(), bytes);
    form->Buttonsave->click();
    EXPECT_EQ(dir.read("b1.qwe"), bytes);
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(FormMazeTest, SavingWritesTheEditedText) {
    dir.write("b2.qwe", "top\r\nXSX");
    form->selectItem(2);
    // textCursor() returns a copy. Inserting through it changes the document, but the visible
    // cursor moves only when the copy is set back.
    QTextCursor c = form->Memo->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(QString::fromUtf8("\n\u00e9\u20ac\U0001F600"));
    form->Memo->setTextCursor(c);
    form->Buttonsave->click();
    // One byte a character; beyond Latin-1 a character is saved as "?".
    EXPECT_EQ(dir.read("b2.qwe"), "top\r\nXSX\r\n\xe9??");
    // Nothing else may be left in the folder, such as a helper file from the save.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b2.qwe"});
}

// The maze is loaded while its file is still good, which sets the file name and turns the save
// button on. Only then does a directory take the file's place, so that writing fails.
TEST_F(FormMazeTest, AFailedSaveIsReported) {
    dir.write("b3.qwe", "maze three");
    form->selectItem(3);
    std::filesystem::remove(dir.path() / "b3.qwe");
    std::filesystem::create_directory(dir.path() / "b3.qwe");
    form->Buttonsave->click();
    EXPECT_EQ(reports.errors, std::vector<std::string>{"b3.qwe: cannot save: Is a directory"});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b3.qwe"});
}

TEST_F(FormMazeTest, EnterAndSpaceClickAFocusedButton) {
    dir.write("b1.qwe", "one");
    form->selectItem(1);
    showActive();
    // The letter A comes first to show that not just any key presses the button. Return needs its
    // own check, since a Qt push button takes Space by itself but Return only when it is a default
    // or auto-default button.
    const std::pair<Qt::Key, bool> keys[] = {
        {Qt::Key_A, true}, {Qt::Key_Return, false}, {Qt::Key_Space, false}};
    for (const auto& [k, staysOpen] : keys) {
        // Return closes the window, so it has to be shown again before Space can be tried.
        form->show();
        form->Button1->setFocus();
        key(form->Button1, k);
        EXPECT_EQ(form->isVisible(), staysOpen) << k;
    }
}

TEST_F(FormMazeTest, CloseKeepsEverythingAndGivesTheKeysBackToTheMainWindow) {
    QWidget mainForm;
    mainForm.setObjectName("MainForm");
    // A plain QWidget has no focus policy by default; with this one the main window can take the
    // keyboard when the editor closes.
    mainForm.setFocusPolicy(Qt::StrongFocus);
    mainForm.show();
    dir.write("b5.qwe", "five");
    showActive();
    form->selectItem(5);
    form->Button1->click();
    // Hiding the editor and activating the other window take effect through events, so they are
    // processed before the focus is checked.
    QApplication::processEvents();
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(QApplication::activeWindow(), &mainForm);
    EXPECT_EQ(QApplication::focusWidget(), &mainForm);
    // Closing only hides the window, so showing it again must bring back the same label, text,
    // file name and selection without a new choice. Row 4 is Maze 5.
    showActive();
    EXPECT_EQ(form->labelmaze(), "Maze 5");
    EXPECT_EQ(form->memoText(), "five");
    EXPECT_EQ(form->mazeFileName(), "b5.qwe");
    EXPECT_TRUE(form->buttonsaveEnabled());
    EXPECT_EQ(form->Listm->selectedRow(), 4);
}

} // namespace
