// The maze beside its text: the preview as level loading builds the maze, the
// faults and where they take the cursor, overwriting, Play, and the mark of a
// change; and the window as it was while the preview is off.
#include "EditorFixture.h"
#include "GameRig.h"
#include "TempFolder.h"
#include "editor/EditorWidgets.h"
#include "editor/FormMaze.h"
#include "editor/MazePreview.h"
#include "toolkit/Events.h"
#include <QApplication>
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

class FormMazeCheck : public test::EditorWindowTest {
protected:
    // Opens maze 1 holding these bytes.
    void open(const std::string& bytes) {
        dir.write("b1.qwe", bytes);
        form->selectItem(1);
        QApplication::processEvents();
    }
    std::string cursorAt() const {
        const QTextCursor c = form->Memo->textCursor();
        return std::to_string(c.blockNumber() + 1) + ":" + std::to_string(c.positionInBlock() + 1);
    }
};

std::string shippedMaze(int level) {
    std::ifstream in(std::string(TOTTLE_MAZE_DIR) + "/" + mazeFileName(level), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cells level loading shows for maze 1 in the folder: the game's own
// board, from the file as a game reads it.
std::string loadedBoard(const std::filesystem::path& folder) {
    test::GameRig r;
    r.game.mazeFolder = folder.string();
    r.start();
    r.game.phaseLevelLoading();
    std::string cells;
    for (int k = 1; k <= BoardCells; ++k) cells += r.shown(k) ? '1' : '0';
    return cells;
}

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
    mazes.emplace_back("letters", "Letters\r\nXXXXXX\r\nXsfoa1#\tSODEAK\xE9");
    for (const auto& [name, bytes] : mazes) {
        open(bytes);
        ASSERT_EQ(form->memoBytes(), bytes) << name;
        EXPECT_EQ(form->previewCells(), loadedBoard(dir.path())) << name;
    }
}

TEST_F(FormMazeCheck, OffTheWindowIsAsItWasOnItGrowsToTheRight) {
    const QList<QWidget*> own = form->findChildren<QWidget*>();
    std::vector<QRect> places;
    for (QWidget* w : own) places.push_back(w->geometry());
    EXPECT_EQ(form->size(), QSize(533, 476));
    EXPECT_EQ(form->PanelPreview, nullptr) << "made only when shown";

    form->setShowPreview(true);
    EXPECT_EQ(form->size(), QSize(783, 476));
    for (qsizetype i = 0; i < own.size(); ++i)
        EXPECT_EQ(own[i]->geometry(), places[static_cast<std::size_t>(i)])
            << own[i]->objectName().toStdString();
    const std::pair<QWidget*, QRect> placed[] = {
        {form->PanelPreview, {533, 0, 250, 476}},
        {form->Buttonplay, {160, 4, 75, 25}},
        {form->Preview, {15, 30, 220, 280}},
        {form->Listfaults, {15, 318, 220, 138}},
    };
    for (const auto& [w, rect] : placed)
        EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
    EXPECT_EQ(form->Buttonplay->text(), "Play");
    EXPECT_EQ(form->Labelmode->text(), "Inserting (Insert key: overwrite)");

    form->setShowPreview(false);
    EXPECT_EQ(form->size(), QSize(533, 476));
    EXPECT_TRUE(form->PanelPreview->isHidden());
    EXPECT_TRUE(form->Labelmode->isHidden());
}

TEST_F(FormMazeCheck, AFaultClickedOrEnteredTakesTheCursorThere) {
    form->setShowPreview(true);
    form->show();
    // Line 3 holds an emoji (one character, as the file's "?") before the "s".
    const std::string row = "X" + std::string(20, 'O') + "X";
    open("Faults\r\n" + std::string(22, 'X') + "\r\nXSOs\r\n" + row);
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
    auto click = [&](int row) {
        const QRect r = form->Listfaults->visualItemRect(form->Listfaults->item(row));
        QTest::mouseClick(form->Listfaults->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(2); // the "s" at column 4, after the emoji's two halves
    EXPECT_EQ(faults[2].line, 3);
    EXPECT_EQ(faults[2].column, 4);
    EXPECT_EQ(cursorAt(), "3:5");
    EXPECT_EQ(QApplication::focusWidget(), form->Memo);
    click(0); // no place: the cursor stays
    EXPECT_EQ(cursorAt(), "3:5");
    form->Listfaults->setFocus();
    form->Listfaults->setCurrentRow(1);
    QTest::keyClick(form->Listfaults, Qt::Key_Return);
    EXPECT_EQ(cursorAt(), "3:3");
    form->moveCursorTo(40, 9); // beyond the text: its end
    EXPECT_EQ(cursorAt(), "4:23");

    form->Memo->setPlainText(QString::fromLatin1(shippedMaze(1).c_str()));
    QApplication::processEvents();
    EXPECT_TRUE(form->faults().empty());
    ASSERT_EQ(form->Listfaults->count(), 1);
    EXPECT_EQ(form->Listfaults->item(0)->text(), "No faults: the maze plays as it reads.");
}

TEST_F(FormMazeCheck, InsertSwitchesToOverwritingAndBack) {
    open("Title\r\nXXXX\r\nXSOOX");
    form->Memo->setFocus();
    form->moveCursorTo(3, 3);
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    EXPECT_TRUE(form->Memo->overwriteMode());
    ASSERT_TRUE(form->Labelmode);
    EXPECT_TRUE(form->Labelmode->isVisibleTo(form.get()));
    EXPECT_EQ(form->Labelmode->text(), "Overwriting (Insert key: insert)");
    QTest::keyClicks(form->Memo, "FE");
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEX");
    QTest::keyClick(form->Memo, Qt::Key_Insert);
    EXPECT_FALSE(form->Memo->overwriteMode());
    EXPECT_FALSE(form->Labelmode->isVisibleTo(form.get()))
        << "without the preview: only overwriting shows";
    QTest::keyClicks(form->Memo, "A");
    EXPECT_EQ(form->memoBytes(), "Title\r\nXXXX\r\nXSFEAX");
}

TEST_F(FormMazeCheck, CtrlPAndPlayAskForATestGame) {
    int asked = 0;
    form->setOnPlay([&] { ++asked; });
    QTest::keyClick(form->Memo, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(form->Listm, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form->memoText(), TFormMaze::designMemoText()) << "Ctrl+P types nothing";
    form->setShowPreview(true);
    form->show();
    QTest::mouseClick(form->Buttonplay, Qt::LeftButton);
    EXPECT_EQ(asked, 3);
}

TEST_F(FormMazeCheck, TheLabelIsMarkedWhileTheTextIsNotSaved) {
    EXPECT_FALSE(form->changed());
    open("Title\nXSX\n"); // lone LF: the text holds CR LF, as Save writes it
    EXPECT_FALSE(form->changed());
    EXPECT_FALSE(form->Labelchanged && form->Labelchanged->isVisibleTo(form.get()));
    form->Memo->setFocus();
    QTest::keyClicks(form->Memo, "A");
    EXPECT_TRUE(form->changed());
    ASSERT_TRUE(form->Labelchanged);
    EXPECT_TRUE(form->Labelchanged->isVisibleTo(form.get()));
    EXPECT_EQ(form->Labelchanged->text(), "*");
    EXPECT_GT(form->Labelchanged->x(), form->Labelmaze->x());
    EXPECT_EQ(form->labelmaze(), "Maze 1") << "the label's caption stays the maze's name";
    QTest::keyClick(form->Memo, Qt::Key_Backspace);
    EXPECT_FALSE(form->changed()) << "back as loaded";
    QTest::keyClicks(form->Memo, "B");
    form->ButtonsaveClick();
    EXPECT_FALSE(form->changed());
    EXPECT_FALSE(form->Labelchanged->isVisibleTo(form.get()));
    EXPECT_EQ(dir.read("b1.qwe"), "BTitle\r\nXSX\r\n");
}

} // namespace
