// The maze beside its text: the preview as level loading builds the maze, the
// faults and where they take the cursor, overwriting, Play, and the mark of a
// change; and the window as it was while the preview is off, to the pixel.
#include "EditorFixture.h"
#include "GameRig.h"
#include "TempFolder.h"
#include "editor/EditorWidgets.h"
#include "editor/FormMaze.h"
#include "editor/MazePreview.h"
#include "toolkit/Events.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace tottle;
using tottle::test::TempFolder;

namespace {

// Each test gets a new window over an empty temporary folder from the base fixture. The preview
// starts turned off, so tests that need its panel, fault list or Play button turn it on
// themselves.
class FormMazeCheck : public test::EditorWindowTest {
protected:
    // Opens maze 1 holding these bytes.
    void open(const std::string& bytes) {
        // Each call replaces b1.qwe and selects maze 1 again, which reads the file anew even when
        // that maze is already open. The pending events are then handled, so checks see the window
        // after its queued work.
        dir.write("b1.qwe", bytes);
        form->selectItem(1);
        QApplication::processEvents();
    }
    // Line and column both count from 1, but the column counts QTextCursor positions, which are
    // UTF-16 units: a character outside the basic plane, such as an emoji, takes two.
    std::string cursorAt() const {
        const QTextCursor c = form->Memo->textCursor();
        return std::to_string(c.blockNumber() + 1) + ":" + std::to_string(c.positionInBlock() + 1);
    }
};

// Read in binary so the line ends stay as they are in the file. A file that cannot be opened gives
// an empty string.
std::string shippedMaze(int level) {
    std::ifstream in(std::string(TOTTLE_MAZE_DIR) + "/" + mazeFileName(level), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cells level loading shows for maze 1 in the folder: the game's own
// board, from the file as a game reads it.
std::string loadedBoard(const std::filesystem::path& folder) {
    // A rig of its own for each call, so no board is left over from the maze before.
    test::GameRig r;
    r.game.mazeFolder = folder.string();
    r.start();
    r.game.phaseLevelLoading();
    std::string cells;
    // One digit per cell from FirstCell to LastCell, '1' where the cell is shown, the same form as
    // previewCells() so the two strings compare directly.
    for (CellIndex k = FirstCell; k <= LastCell; ++k) cells += r.shown(k) ? '1' : '0';
    return cells;
}

// Runs the fifty shipped mazes and four made-up ones through both the editor and the game. The
// preview panel is never turned on here: previewCells() answers without it.
TEST_F(FormMazeCheck, ThePreviewIsTheBoardLevelLoadingBuilds) {
    std::vector<std::pair<std::string, std::string>> mazes;
    for (int level = 1; level <= 50; ++level)
        mazes.emplace_back("maze " + std::to_string(level), shippedMaze(level));
    // Short lines repeat the row above; the border is wall whatever it holds.
    mazes.emplace_back("short lines",
                       "Short\r\nXX\r\nXS\r\nXOOOFOOOOO\r\nXO\r\n\r\nXOOOOOOOOOOOOOOOOOOOOOOOOOO");
    mazes.emplace_back("one line", "Only a title");
    mazes.emplace_back("open border", "Border\r\n" + std::string(22, 'O') +
                                          "\r\nOSOOOOOOOOOOOOOOOOOOOE\r\n" +
                                          "EOOOOOOOOOOOOOOOOOOOOF\r\nOOOOOOOOOOOOOOOOOOOOOO");
    // Small letters, a digit, signs, a tab and a byte above 127 among the maze letters: the
    // preview must treat each as level loading does.
    mazes.emplace_back("letters", "Letters\r\nXXXXXX\r\nXsfoa1#\tSODEAK\xE9");
    for (const auto& [name, bytes] : mazes) {
        open(bytes);
        // The text must give back the file's bytes exactly, or the preview and the game would be
        // compared on different mazes.
        ASSERT_EQ(form->memoBytes(), bytes) << name;
        EXPECT_EQ(form->previewCells(), loadedBoard(dir.path())) << name;
    }
}

TEST_F(FormMazeCheck, OffTheWindowIsAsItWasOnItGrowsToTheRight) {
    form->show(); // its labels as tall as their text, as the player sees them
    // Taken before the preview is first shown, so the list holds just the widgets the window has
    // without it.
    const QList<QWidget*> own = form->findChildren<QWidget*>();
    std::vector<QRect> places;
    for (QWidget* w : own) places.push_back(w->geometry());
    EXPECT_EQ(form->size(), QSize(533, 476));
    EXPECT_EQ(form->PanelPreview, nullptr) << "made only when shown";

    form->setShowPreview(true);
    // 533 + 250 = 783: the window grows by the width of the preview's panel and keeps its height.
    EXPECT_EQ(form->size(), QSize(783, 476));
    for (qsizetype i = 0; i < own.size(); ++i)
        EXPECT_EQ(own[i]->geometry(), places[static_cast<std::size_t>(i)])
            << own[i]->objectName().toStdString();
    // The height of a line depends on the font at hand, so it is measured instead of written as a
    // number.
    const int modeHeight = QFontMetrics(form->Labelmode->font()).height();
    // Geometry is relative to the parent widget: Labelmode at 15 in a panel at 533 stands at 548
    // in the window.
    const std::pair<QWidget*, QRect> placed[] = {
        {form->PanelPreview, {533, 0, 250, 476}},      {form->Buttonplay, {160, 4, 75, 25}},
        {form->Preview, {15, 30, 220, 280}},           {form->Listfaults, {15, 342, 220, 106}},
        {form->Labelmode, {15, 452, 220, modeHeight}},
    };
    for (const auto& [w, rect] : placed)
        EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
    EXPECT_EQ(form->Labelmode->parentWidget(), form->PanelPreview)
        << "the mode stands in the preview's column, not under the text";
    EXPECT_EQ(form->Buttonplay->text(), "Play");
    EXPECT_EQ(form->Labelmode->text(), "Inserting (Insert key: overwrite)");

    form->setShowPreview(false);
    EXPECT_EQ(form->size(), QSize(533, 476));
    // The panel is hidden, not deleted, so the pointers to it and its label still hold.
    EXPECT_TRUE(form->PanelPreview->isHidden());
    EXPECT_FALSE(form->Labelmode->isVisibleTo(form.get()));
}

// Follows a fault from its row in the list to the cursor, by mouse and by the Return key. Row i of
// the list belongs to faults()[i].
TEST_F(FormMazeCheck, AFaultClickedOrEnteredTakesTheCursorThere) {
    form->setShowPreview(true);
    form->show();
    // Line 3 holds an emoji (one character, as the file's "?") before the "s".
    const std::string row = "X" + std::string(20, 'O') + "X";
    open("Faults\r\n" + std::string(22, 'X') + "\r\nXSOs\r\n" + row);
    // The emoji is put straight into the text, after a maze has been opened, since without an open
    // maze no faults are listed.
    form->Memo->setPlainText(
        QString::fromUtf8("Faults\n" + std::string(22, 'X') + "\nXS\xF0\x9F\x98\x80s\n" + row));
    QApplication::processEvents();
    const std::vector<MazeFault>& faults = form->faults();
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_EQ(faults[0].line, 0); // no enemy
    ASSERT_EQ(form->Listfaults->count(), static_cast<int>(faults.size()));
    EXPECT_EQ(form->Listfaults->item(1)->text().toStdString(),
              "Line 3, column 3: \"?\" is read as a wall: only X, O, space, S, F, E, D, A and K "
              "are maze letters, in capitals.");
    // visualItemRect answers in the viewport's coordinates, so the click must go to the viewport,
    // not to the list itself.
    auto click = [&](int row) {
        const QRect r = form->Listfaults->visualItemRect(form->Listfaults->item(row));
        QTest::mouseClick(form->Listfaults->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Faults count characters: X, S, the emoji, then "s" at column 4. The cursor counts the emoji
    // twice, so the same place reads 3:5.
    click(2); // the "s" at column 4, after the emoji's two halves
    EXPECT_EQ(faults[2].line, 3);
    EXPECT_EQ(faults[2].column, 4);
    EXPECT_EQ(cursorAt(), "3:5");
    EXPECT_EQ(QApplication::focusWidget(), form->Memo);
    click(0); // no place: the cursor stays
    EXPECT_EQ(cursorAt(), "3:5");
    form->Listfaults->setFocus();
    form->Listfaults->setCurrentRow(1);
    // Return on the current row does what a click does. The emoji at column 3 has only single-unit
    // characters before it, so here both counts agree.
    QTest::keyClick(form->Listfaults, Qt::Key_Return);
    EXPECT_EQ(cursorAt(), "3:3");
    form->moveCursorTo(40, 9); // beyond the text: its end
    EXPECT_EQ(cursorAt(), "4:23");

    form->Memo->setPlainText(QString::fromLatin1(shippedMaze(1).c_str()));
    QApplication::processEvents();
    EXPECT_TRUE(form->faults().empty());
    // Without faults the list still holds one row, a message, so its count is 1 while faults() is
    // empty.
    ASSERT_EQ(form->Listfaults->count(), 1);
    EXPECT_EQ(form->Listfaults->item(0)->text(), "No faults: the maze plays as it reads.");
}

TEST_F(FormMazeCheck, InsertSwitchesToOverwritingAndBack) {
    form->setShowPreview(true);
    open("Title\r\nXXXX\r\nXSOOX");
    form->Memo->setFocus();
    // Column 3 is just before the first O, so the two letters typed next replace exactly the two
    // O's and the closing X stays.
    form->moveCursorTo(3, 3);
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    EXPECT_TRUE(form->Memo->overwriteMode());
    EXPECT_EQ(form->Labelmode->text(), "Overwriting (Insert key: insert)");
    QTest::keyClicks(form->Memo, "FE");
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEX");
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    EXPECT_FALSE(form->Memo->overwriteMode());
    EXPECT_EQ(form->Labelmode->text(), "Inserting (Insert key: overwrite)");
    QTest::keyClicks(form->Memo, "A");
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEAX");

    // Turned off while overwriting, the text inserts again.
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    // Insert does nothing while the preview is off, so a text left overwriting could not be
    // switched back. K must therefore push the X along, not replace it.
    form->setShowPreview(false);
    EXPECT_FALSE(form->Memo->overwriteMode());
    QTest::keyClicks(form->Memo, "K");
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEAKX");
}

TEST_F(FormMazeCheck, WithoutThePreviewInsertDoesNothing) {
    open("Title\r\nXXXX\r\nXSOOX");
    form->Memo->setFocus();
    form->moveCursorTo(3, 3);
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    EXPECT_FALSE(form->Memo->overwriteMode());
    // The label is made with the preview, which this test never shows, so the pointer is still
    // null.
    EXPECT_EQ(form->Labelmode, nullptr) << "no line says how the text is typed";
    QTest::keyClicks(form->Memo, "FE");
    // Both letters go in before the O's, which stay: XSOOX becomes XSFEOOX.
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEOOX");
}

// The shortcut must work from the text and from the list of mazes alike. The counter runs on
// through the test: 0 without the preview, 2 after both key presses, 3 after the button.
TEST_F(FormMazeCheck, CtrlPAndPlayAskForATestGameWithThePreviewOnly) {
    int asked = 0;
    form->setOnPlay([&] { ++asked; });
    QTest::keyClick(form->Memo, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(form->Listm, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 0) << "without the preview there is no Play";
    EXPECT_EQ(form->memoText(), TFormMaze::designMemoText()) << "Ctrl+P types nothing";

    form->setShowPreview(true);
    form->show();
    QTest::keyClick(form->Memo, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(form->Listm, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form->memoText(), TFormMaze::designMemoText()) << "Ctrl+P types nothing";
    QTest::mouseClick(form->Buttonplay, Qt::LeftButton);
    EXPECT_EQ(asked, 3);
}

// Before a maze is chosen the text is the window's placeholder, which is no
// maze and cannot be saved: no faults, not even "No faults", also after a
// maze that could not be opened.
TEST_F(FormMazeCheck, NoFaultsUntilAMazeIsChosen) {
    form->setShowPreview(true);
    EXPECT_TRUE(form->faults().empty());
    EXPECT_EQ(form->Listfaults->count(), 0);
    // The failed opening shows one message and leaves the placeholder's preview in place.
    form->selectItem(7); // b7.qwe is missing
    QApplication::processEvents();
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_TRUE(form->faults().empty());
    EXPECT_EQ(form->Listfaults->count(), 0);
    EXPECT_EQ(form->previewCells(), TFormMaze::designPreviewCells());

    // Once a maze is open its faults count, even for a file with nothing but a title: three
    // faults, a row for each.
    open("Only a title");
    EXPECT_EQ(form->faults().size(), 3u);
    EXPECT_EQ(form->Listfaults->count(), 3);
}

TEST_F(FormMazeCheck, TheLabelIsMarkedWhileTheTextIsNotSaved) {
    form->setShowPreview(true);
    EXPECT_FALSE(form->changed());
    open("Title\nXSX\n"); // lone LF: the text holds CR LF, as Save writes it
    EXPECT_FALSE(form->changed());
    // The mark's label may not exist before the first change, so a null pointer counts as not
    // marked.
    EXPECT_FALSE(form->Labelchanged && form->Labelchanged->isVisibleTo(form.get()));
    form->Memo->setFocus();
    QTest::keyClicks(form->Memo, "A");
    EXPECT_TRUE(form->changed());
    ASSERT_TRUE(form->Labelchanged);
    EXPECT_TRUE(form->Labelchanged->isVisibleTo(form.get()));
    EXPECT_EQ(form->Labelchanged->text(), "*");
    EXPECT_GT(form->Labelchanged->x(), form->Labelmaze->x());
    EXPECT_EQ(form->labelmaze(), "Maze 1") << "the label's caption stays the maze's name";
    form->setShowPreview(false);
    // Hiding the preview hides the mark but does not forget the change: the mark is back as soon
    // as the preview is, with no further typing.
    EXPECT_FALSE(form->Labelchanged->isVisibleTo(form.get())) << "no mark without the preview";
    form->setShowPreview(true);
    EXPECT_TRUE(form->Labelchanged->isVisibleTo(form.get()));
    // The text is compared with what was loaded, so taking the one typed letter away again leaves
    // nothing to save.
    QTest::keyClick(form->Memo, Qt::Key_Backspace);
    EXPECT_FALSE(form->changed()) << "back as loaded";
    QTest::keyClicks(form->Memo, "B");
    form->ButtonsaveClick();
    EXPECT_FALSE(form->changed());
    EXPECT_FALSE(form->Labelchanged->isVisibleTo(form.get()));
    // The lone LF of the file has become CR LF on disk, and the B stands at the start, where the
    // cursor is after opening.
    EXPECT_EQ(dir.read("b1.qwe"), "BTitle\r\nXSX\r\n");
}

// The pixels of b that differ from a outside r, and where the first is.
std::string changedOutside(const QImage& a, const QImage& b, const QRect& r) {
    // Images of different sizes cannot be compared pixel by pixel, since reading beyond the
    // smaller one is out of range.
    if (a.size() != b.size()) return "the size";
    int n = 0;
    QPoint first;
    // n rises only for a pixel that is outside r and differs, and the first such pixel, in reading
    // order, is the one remembered. An empty result means no difference.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!r.contains(x, y) && a.pixel(x, y) != b.pixel(x, y) && n++ == 0) first = {x, y};
    if (n == 0) return {};
    return std::to_string(n) + " pixels, the first at " + std::to_string(first.x()) + ", " +
           std::to_string(first.y());
}

// Without the preview a change, Insert and Ctrl+P leave every pixel of the
// window as it was but the text's own, at the game's scales.
TEST_F(FormMazeCheck, WithoutThePreviewOnlyTheTextChanges) {
    for (const int s : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(s));
        form->applyScale(scale::Scale::whole(s));
        int asked = 0;
        form->setOnPlay([&] { ++asked; });
        form->show();
        // The second round uses the same window, so opening maze 1 again puts the shipped text
        // back in place of the first round's typing.
        open(shippedMaze(1));
        form->Memo->setFocus();
        form->moveCursorTo(1, 1);
        QApplication::processEvents();
        // Read after scaling, so the rectangle is in the same pixels as the grabbed image.
        const QRect text = form->Memo->geometry();
        // Grabbed after the focus has moved to the text, so that a focus mark leaving another
        // widget is not taken for a change.
        const QImage before = form->grab().toImage();
        // At scale 3 the window must be 1599 by 1428 pixels.
        ASSERT_EQ(before.size(), QSize(533, 476) * s);

        QTest::keyClicks(form->Memo, "AB");
        QApplication::processEvents();
        EXPECT_TRUE(form->changed());
        const QImage changed = form->grab().toImage();
        EXPECT_EQ(changedOutside(before, changed, text), "");
        // Guards the check above: a grab that missed the text would find no differences anywhere.
        EXPECT_NE(changed.copy(text), before.copy(text)) << "the grab shows the text";

        QTest::keyClick(form->Memo, Qt::Key_Insert);
        QApplication::processEvents();
        // Compared with the image after typing, so only what the Insert key itself did could show.
        EXPECT_EQ(changedOutside(changed, form->grab().toImage(), text), "") << "Insert";
        QTest::keyClick(form->Memo, Qt::Key_P, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(changedOutside(changed, form->grab().toImage(), text), "") << "Ctrl+P";
        QTest::keyClicks(form->Memo, "C");
        // The C follows AB and the maze's first letter is still there. Had Insert switched to
        // overwriting, the C would have replaced it.
        EXPECT_EQ(form->memoBytes(), "ABC" + shippedMaze(1)) << "Insert left it inserting";
        EXPECT_EQ(asked, 0);
        form->hide();
    }
}

} // namespace
