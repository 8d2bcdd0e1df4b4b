// Painting through the driver: a painted maze is the same maze typed, byte
// for byte once saved; Ctrl+Z and Ctrl+Shift+Z go back and forth over typing
// and painting alike, and the dump says what can be undone.
#include "InProcessGame.h"
#include <gtest/gtest.h>

using namespace tottle::test;

namespace {

QJsonObject formMaze(const QJsonObject& dump) {
    return dump.value("formMaze").toObject();
}

std::string str(const QJsonObject& o, const char* field) {
    return o.value(field).toString().toStdString();
}

// The script's cell (from 0) of a row and a column of the maze (from 1).
std::string cell(int row, int column) {
    return std::to_string(at(row, column) - 1);
}

std::string keys(const char* name, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string("key ") + name + "\n";
    return s;
}

// A maze with its start at row 2, a short line at row 9 and another at row
// 14, below an open row.
std::vector<std::string> rows() {
    std::vector<std::string> r = openMaze({"XSOOOOOOOOOOOOOOOOOOOX"});
    r[8] = "XOOF";
    r[13] = "X";
    return r;
}
const std::string File = mazeText("Painted and typed", rows());

// Saves maze 3 after the edit and returns what the file then holds.
std::string saved(const std::string& edit) {
    GameFolder dir;
    dir.write("b3.qwe", File);
    const GameRun r = playInProcess(dir, "key F3\nselect FormMaze.Listm 3\nkey Tab\n" + edit +
                                             "key Ctrl+S\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(formMaze(r.lastDump()).value("unsaved").toBool()) << "Ctrl+S saved it";
    return dir.read("b3.qwe");
}

TEST(PaintScenario, APaintedMazeIsTheSameMazeTyped) {
    struct Case {
        const char* name;
        std::string painted, typed; // the typing starts at line 1, column 1
        std::string lines;          // what the changed lines hold then
    };
    const Case cases[] = {
        {"a letter in a whole line", "click FormMaze.Palette.F\npaint " + cell(5, 10) + "\n",
         keys("Down", 5) + keys("Right", 10) + "key Backspace\ntext F\n", "XOOOOOOOOFOOOOOOOOOOOX"},
        // Row 9's cells after its end repeat row 8: open.
        {"over a short line", "click FormMaze.Palette.E\npaint " + cell(9, 8) + "\n",
         keys("Down", 9) + keys("Right", 4) + "text OOOE\n", "XOOFOOOE"},
        {"on the border, refused",
         "paint " + cell(1, 5) + " " + cell(28, 3) + " " + cell(12, 1) + " " + cell(12, 22) +
             "\nerase " + cell(1, 6) + "\n",
         "", ""},
        {"a second S: the first becomes a passage",
         "click FormMaze.Palette.S\npaint " + cell(6, 9) + "\n",
         keys("Down", 2) + keys("Right", 2) + "key Backspace\ntext O\n" + keys("Down", 4) +
             keys("Right", 7) + "key Backspace\ntext S\n",
         "XOOOOOOOSOOOOOOOOOOOOX"},
        // Row 14 repeats row 13 after its end: it keeps its passage there.
        {"above a short line", "paint " + cell(13, 6) + "\n",
         keys("Down", 13) + keys("Right", 6) + "key Backspace\ntext X\nkey Down\ntext OOOOO\n",
         "XOOOOO"},
        {"a passage where there was one", "erase " + cell(4, 4) + "\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string painted = saved(c.painted);
        EXPECT_EQ(painted, saved(c.typed));
        EXPECT_EQ(painted == File, c.lines.empty());
        if (!c.lines.empty()) {
            EXPECT_NE(painted.find("\r\n" + c.lines + "\r\n"), std::string::npos);
        }
    }
}

// Typing and painting, undone with Ctrl+Z back to the file's text, redone
// with Ctrl+Shift+Z and Ctrl+Y; the dump says each time what can be undone.
TEST(PaintScenario, UndoAndRedoOverTypingAndPainting) {
    GameFolder dir;
    dir.write("b3.qwe", File);
    const std::string edits[] = {
        "text KK\n",
        "click FormMaze.Palette.A\npaint " + cell(4, 4) + " " + cell(4, 5) + " " + cell(5, 5) +
            "\n",
        keys("Down", 3) + "text D\n",
        "erase " + cell(4, 5) + "\n",
    };
    std::string script = "key F3\nselect FormMaze.Listm 3\nkey Tab\ndump\n";
    for (const std::string& e : edits) script += e + "dump\n";
    script += "key Ctrl+Z\ndump\nkey Ctrl+Z\ndump\nkey Ctrl+Z\ndump\nkey Ctrl+Z\ndump\n";
    script +=
        "key Ctrl+Shift+Z\ndump\nkey Ctrl+Y\ndump\nkey Shift+Ctrl+Z\ndump\nkey Ctrl+Y\ndump\n";
    const GameRun r = playInProcess(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<QJsonObject> d;
    for (const QJsonObject& dump : r.dumps()) d.push_back(formMaze(dump));
    ASSERT_EQ(d.size(), 13u);
    EXPECT_EQ(str(d[0], "memo"), File);
    EXPECT_FALSE(d[0].value("canUndo").toBool());
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_NE(str(d[i], "memo"), str(d[i - 1], "memo")) << "edit " << i;
        EXPECT_TRUE(d[i].value("unsaved").toBool());
    }
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(str(d[5 + i], "memo"), str(d[3 - i], "memo")) << "undo " << i + 1;
    EXPECT_FALSE(d[8].value("unsaved").toBool()) << "back to the file's text";
    EXPECT_FALSE(d[8].value("canUndo").toBool());
    EXPECT_TRUE(d[8].value("canRedo").toBool());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(str(d[9 + i], "memo"), str(d[1 + i], "memo")) << "redo " << i + 1;
    EXPECT_FALSE(d[12].value("canRedo").toBool());
    EXPECT_TRUE(d[12].value("canUndo").toBool());
    EXPECT_EQ(dir.read("b3.qwe"), File);
}

// Painting is the preview's: with the window hidden or the preview off it
// does nothing, as a mouse there could not; the palette is not there either.
TEST(PaintScenario, NothingPaintsWhereTheMouseCouldNot) {
    GameFolder dir;
    dir.write("b3.qwe", File);
    dir.write("off.conf", "[editor]\nshowPreview=false\n");
    const std::string paint = "click FormMaze.Palette.F\npaint " + cell(5, 5) + "\n";
    const GameRun hidden =
        playInProcess(dir, "key F3\nselect FormMaze.Listm 3\nclick FormMaze.Button1\n" + paint +
                               "key F3\ndump\n");
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_EQ(str(formMaze(hidden.lastDump()), "memo"), File);
    const GameRun off = playInProcess(dir, "key F3\nselect FormMaze.Listm 3\n" + paint + "dump\n",
                                      1, {"--settings", dir.file("off.conf")});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(str(formMaze(off.lastDump()), "memo"), File);
    EXPECT_FALSE(formMaze(off.lastDump()).value("canUndo").toBool());
    // The letter was not chosen either: with the preview back it paints X.
    const GameRun on =
        playInProcess(dir, "key F3\nselect FormMaze.Listm 3\npaint " + cell(5, 5) + "\ndump\n");
    EXPECT_NE(str(formMaze(on.lastDump()), "memo").find("\r\nXOOOXOOOOOOOOOOOOOOOOX\r\n"),
              std::string::npos);
}

// A key with modifiers goes to whichever widget has the keyboard, in every
// window; a bad one is a bad line.
TEST(PaintScenario, KeysWithModifiersGoWhereTheKeyboardIs) {
    GameFolder dir;
    dir.write("b3.qwe", File);
    const GameRun r =
        playInProcess(dir, "key F3\nselect FormMaze.Listm 3\nkey Tab\ndump\nkey Shift+Tab\n"
                           "dump\nkey Ctrl+S\nactivate\nkey Ctrl+F6\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(str(d[0], "focus"), "FormMaze.Memo");
    EXPECT_EQ(str(d[1], "focus"), "FormMaze.Listm") << "Shift+Tab goes back";
    EXPECT_EQ(str(d[2], "focus"), "FormSettings.Comboscale") << "the main window takes its key";
    EXPECT_EQ(dir.read("b3.qwe"), File);

    for (const char* line : {"key Ctrl+Meta+S", "key Ctrl+Ctrl+S", "paint 616", "erase"}) {
        SCOPED_TRACE(line);
        const GameRun bad = playInProcess(dir, std::string("dump\n") + line + "\ndump\n");
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.dumps().size(), 1u);
        EXPECT_NE(bad.err.find("script line 2"), std::string::npos) << bad.err;
    }
}

} // namespace
