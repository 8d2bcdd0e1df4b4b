// The editor in the real game binary, driven by scripts as a user would drive
// it: choose, edit, save, close, play.
#include "Scenario.h"
#include "RoundTrip.h"
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tottle::test;

namespace {

const std::string LoadError = "Error occured. Try again or reinstall the game";

// An open maze (see openMaze) with cells set by row and column (1-based).
class MazeRows {
public:
    MazeRows& set(int row, int column, char c) {
        rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = c;
        return *this;
    }
    // An enemy boxed in by walls, so that the board stays still.
    MazeRows& boxedEnemy(int row, int column) {
        boxEnemy(rows_, row, column);
        return *this;
    }
    std::string text(const std::string& eol = "\r\n") const {
        return mazeText("A maze of the editor's tests", rows_, eol);
    }

private:
    std::vector<std::string> rows_ = openMaze();
};

// The editor's part of a dump.
QJsonObject formMaze(const QJsonObject& dump) {
    return dump.value("formMaze").toObject();
}

std::string str(const QJsonObject& o, const char* field) {
    return o.value(field).toString().toStdString();
}

// The window is made when it is first needed; until then the dump tells what
// it would show, exactly as once it is made (here by a click on its hidden
// Close, which a hidden window ignores).
TEST(EditorScenario, BeforeTheWindowIsMadeItDumpsAsAfter) {
    GameFolder dir;
    const GameRun r = runGame(dir, "dump\nclick FormMaze.Button1\ndump\nkey F3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(formMaze(d[0]), formMaze(d[1]));
    EXPECT_FALSE(formMaze(d[0]).value("visible").toBool());
    EXPECT_EQ(str(formMaze(d[0]), "labelmaze"), "...");
    EXPECT_EQ(formMaze(d[0]).value("faults").toArray(), QJsonArray())
        << "the placeholder is no maze";
    EXPECT_TRUE(formMaze(d[2]).value("visible").toBool());
    QJsonObject shown = formMaze(d[2]);
    shown.remove("visible");
    QJsonObject before = formMaze(d[0]);
    before.remove("visible");
    EXPECT_EQ(before, shown);
}

TEST(EditorScenario, AMissingMazeLeavesTheLastOneToSave) {
    TempFolder dir;
    dir.write("b3.qwe", "Maze three\nXSX\n"); // lone LF: a save shows as CR LF
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 3\nselect FormMaze.Listm 12\n");
    const QJsonObject form = formMaze(game.dump());
    game.send("click FormMaze.Buttonsave\n");
    game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(game.run().texts("message"), std::vector<std::string>{LoadError});
    EXPECT_EQ(str(form, "labelmaze"), "Maze 12");
    EXPECT_EQ(str(form, "memo"), "Maze three\r\nXSX\r\n");
    EXPECT_EQ(str(form, "mazeFileName"), "b3.qwe");
    EXPECT_TRUE(form.value("buttonsaveEnabled").toBool());
    EXPECT_EQ(dir.read("b3.qwe"), "Maze three\r\nXSX\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b3.qwe"});
    EXPECT_TRUE(game.run().mazeErrors().empty());
}

// Each file is chosen and saved unchanged.
TEST(EditorScenario, LoadedAndSavedUnchangedAFileGetsCrLfLineEnds) {
    struct Case {
        const char* name;
        std::string file, saved;
    };
    const Case cases[] = {
        {"CR LF, byte for byte", "top\r\nXSX\r\nXOX\r\n", "top\r\nXSX\r\nXOX\r\n"},
        {"lone LF", "top\nXSX\nXOX\n", "top\r\nXSX\r\nXOX\r\n"},
        {"lone CR", "top\rXSX\r", "top\r\nXSX\r\n"},
        {"mixed", "top\r\nXSX\nXOX\rXXX", "top\r\nXSX\r\nXOX\r\nXXX"},
        {"no line end at the end", "top\r\nXSX", "top\r\nXSX"},
        {"empty lines kept", "\r\n\r\ntop\r\n\r\n", "\r\n\r\ntop\r\n\r\n"},
        {"empty file", "", ""},
        {"every other byte", "top\r\n" + everyByteButLineEnds() + "\r\n",
         "top\r\n" + everyByteButLineEnds() + "\r\n"},
    };
    TempFolder dir;
    std::string script = "key F3\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        dir.write("b" + std::to_string(i + 1) + ".qwe", cases[i].file);
        script += "select FormMaze.Listm " + std::to_string(i + 1) +
                  "\ndump\nclick FormMaze.Buttonsave\n";
    }
    LiveGame game(dir.path());
    game.send(script);
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    std::vector<QJsonObject> dumps;
    for (const QJsonObject& e : game.run().dumps()) dumps.push_back(formMaze(e));
    ASSERT_EQ(dumps.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = "b" + std::to_string(i + 1) + ".qwe";
        EXPECT_EQ(dir.read(name), c.saved) << c.name;
        EXPECT_EQ(dumps[i].value("memo").toString(),
                  QString::fromLatin1(c.saved.data(), qsizetype(c.saved.size())))
            << c.name;
        EXPECT_EQ(str(dumps[i], "mazeFileName"), name) << c.name;
    }
    EXPECT_TRUE(game.run().texts("message").empty());
    EXPECT_TRUE(game.run().mazeErrors().empty());
}

TEST(EditorScenario, RefusedFilesLeaveTheLoadedMaze) {
    TempFolder dir;
    dir.write("b4.qwe", std::string(1024 * 1024, 'X'));     // the largest that opens
    dir.write("b5.qwe", std::string(1024 * 1024 + 1, 'X')); // one byte too many
    std::filesystem::create_directory(dir.path() / "b6.qwe");
    ASSERT_EQ(::mkfifo(dir.file("b7.qwe").c_str(), 0644), 0); // never written: must not hang
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 4\n");
    const QJsonObject loaded = formMaze(game.dump());
    game.send("select FormMaze.Listm 5\nselect FormMaze.Listm 6\nselect FormMaze.Listm 7\n");
    const QJsonObject after = formMaze(game.dump());
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(loaded.value("memo").toString().size(), 1024 * 1024);
    EXPECT_EQ(game.run().texts("message"), std::vector<std::string>(3, LoadError));
    EXPECT_EQ(str(after, "labelmaze"), "Maze 7");
    EXPECT_EQ(after.value("memo"), loaded.value("memo"));
    EXPECT_EQ(str(after, "mazeFileName"), "b4.qwe");
}

TEST(EditorScenario, TheEditorSavesWhatTheGameWouldNotAccept) {
    // Two S, and 41 objects: an enemy and 39 bottles, then banknotes.
    MazeRows maze;
    maze.set(2, 10, 'S').set(10, 5, 'S').set(3, 2, 'F');
    for (int c = 3; c <= 21; ++c) maze.set(3, c, 'E');
    for (int c = 2; c <= 21; ++c) maze.set(4, c, 'E');
    maze.set(5, 2, 'K');
    TempFolder dir;
    dir.write("b1.qwe", maze.text("\n"));
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 1\nclick FormMaze.Buttonsave\nclick FormMaze.Button1\n"
              "key F1\nwait 100\n");
    const QJsonObject d = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(dir.read("b1.qwe"), maze.text("\r\n")) << "saved as it was, line ends made CR LF";
    EXPECT_TRUE(game.run().mazeErrors().empty());
    EXPECT_TRUE(game.run().texts("message").empty());
    // The game's own rules: the last S is the start; the 41st object is drawn
    // and blocks, but has no slot.
    EXPECT_EQ(d.value("levelNo").toInt(), 1);
    EXPECT_EQ(d.value("playerCell").toInt(), at(10, 5));
    EXPECT_FALSE(cellVisible(d, at(2, 10)));
    EXPECT_TRUE(cellVisible(d, at(5, 2)));
    const QJsonArray objects = d.value("objects").toArray();
    ASSERT_EQ(objects.size(), 40);
    for (const QJsonValue& o : objects) EXPECT_NE(o.toArray().at(1).toInt(), at(5, 2));
}

TEST(EditorScenario, SavingTheLevelBeingPlayedShowsOnlyAtItsNextLoad) {
    const MazeRows inEditor = MazeRows().set(2, 2, 'S').set(5, 10, 'X').boxedEnemy(20, 10);
    const MazeRows onDisk = MazeRows().set(8, 8, 'S').boxedEnemy(20, 10);
    TempFolder dir;
    dir.write("b1.qwe", inEditor.text());
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 1\nclick FormMaze.Button1\n");
    game.dump();
    dir.write("b1.qwe", onDisk.text()); // changed behind the editor's back
    game.send("key F1\nwait 100\n");
    const QJsonObject playing = game.dump();
    game.send("key F3\nclick FormMaze.Buttonsave\nwait 300\n");
    const QJsonObject afterSave = game.dump();
    game.send("click FormMaze.Button1\nkey F1\nwait 100\n");
    const QJsonObject reloaded = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(dir.read("b1.qwe"), inEditor.text());
    EXPECT_EQ(playing.value("playerCell").toInt(), at(8, 8));
    EXPECT_FALSE(cellVisible(playing, at(5, 10)));
    EXPECT_EQ(afterSave.value("cellsVisible"), playing.value("cellsVisible"));
    EXPECT_EQ(afterSave.value("playerCell").toInt(), at(8, 8));
    EXPECT_EQ(reloaded.value("playerCell").toInt(), at(2, 2));
    EXPECT_TRUE(cellVisible(reloaded, at(5, 10)));
    EXPECT_TRUE(game.run().mazeErrors().empty());
}

TEST(EditorScenario, CloseAndReopenShowTheSameMazeAndTheKeysPlayAtOnce) {
    TempFolder dir;
    const MazeRows maze = MazeRows().set(10, 10, 'S').boxedEnemy(20, 10);
    dir.write("b1.qwe", maze.text());
    dir.write("b3.qwe", "Maze three\r\nXSX");
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 3\n");
    const QJsonObject open = formMaze(game.dump());
    game.send("click FormMaze.Button1\n");
    const QJsonObject closedDump = game.dump();
    game.send("key F3\n");
    const QJsonObject reopened = formMaze(game.dump());
    game.send("click FormMaze.Button1\nkey F1\nwait 100\nkey Right\nwait 100\n");
    const QJsonObject playing = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_TRUE(open.value("visible").toBool());
    EXPECT_FALSE(formMaze(closedDump).value("visible").toBool());
    EXPECT_EQ(str(closedDump, "focus"), "MainForm");
    EXPECT_TRUE(reopened.value("visible").toBool());
    for (const char* field : {"labelmaze", "memo", "mazeFileName", "buttonsaveEnabled"})
        EXPECT_EQ(reopened.value(field), open.value(field)) << field;
    EXPECT_EQ(str(reopened, "labelmaze"), "Maze 3");
    EXPECT_EQ(playing.value("playerCell").toInt(), at(10, 11));
}

// Typing needs the editor window to have the keyboard: F3 activates it and
// the list takes the focus; Tab moves it on to the text.
TEST(EditorScenario, TypedTextIsSaved) {
    TempFolder dir;
    dir.write("b3.qwe", "Maze three\r\nXSX");
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 3\n");
    const QJsonObject chosen = game.dump();
    if (str(chosen, "focus") != "FormMaze.Listm") {
        game.finish();
        GTEST_SKIP() << "the script driver does not let the window activation through yet "
                        "(the focus is on "
                     << str(chosen, "focus") << ")";
    }
    game.send("key Tab\n");
    const QJsonObject inMemo = game.dump();
    game.send(std::string("text Hi \xc3\xa9\xe2\x82\xac!\nclick FormMaze.Buttonsave\n"));
    const QJsonObject saved = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(str(inMemo, "focus"), "FormMaze.Memo");
    EXPECT_EQ(str(formMaze(saved), "memo"), "Hi \xc3\xa9\xe2\x82\xac!Maze three\r\nXSX");
    // One byte a character; a character beyond Latin-1 is saved as "?".
    EXPECT_EQ(dir.read("b3.qwe"), "Hi \xe9?!Maze three\r\nXSX");
    EXPECT_EQ(str(saved, "focus"), "FormMaze.Buttonsave");
}

// A line typed at once comes out as the same line typed a key at a time: the
// text, where Up and Down take the cursor, and the picture of the window. A
// long line is laid out once at the end, so right after it the view may stand
// elsewhere (as after a paste); a short one looks the same all along.
// Characters beyond the Basic Multilingual Plane go in whole.
TEST(EditorScenario, TextTypedAtOnceIsTheSameAsKeyByKey) {
    const std::string smile = "\xF0\x9F\x98\x80";
    struct Outcome {
        std::string memo, typedPng, png;
    };
    auto typed = [&](const std::string& typing) {
        TempFolder dir;
        dir.write("b3.qwe", "Maze three\r\nXSX\r\nXSXXXXXXXXXXXXXXXXXX");
        LiveGame game(dir.path());
        game.send("key F3\nselect FormMaze.Listm 3\nkey Tab\n");
        EXPECT_EQ(str(game.dump(), "focus"), "FormMaze.Memo");
        game.send(typing + "shot FormMaze " + dir.file("typed.png") + "\n");
        // Down and Up again come back to the column the typing ended in.
        game.send("key Down\nkey Down\nkey Up\nkey Up\ntext #\nkey Down\ntext |\n"
                  "shot FormMaze " +
                  dir.file("memo.png") + "\n");
        const QJsonObject d = game.dump();
        EXPECT_EQ(game.finish(), 0) << game.run().err;
        return Outcome{str(formMaze(d), "memo"), dir.read("typed.png"), dir.read("memo.png")};
    };
    struct Case {
        int characters;
        bool sameRightAfter;
    };
    for (const Case c : {Case{150, true}, Case{1500, false}}) {
        SCOPED_TRACE(c.characters);
        std::vector<std::string> chars;
        for (int i = 0; i < c.characters; ++i)
            chars.push_back(i % 97 == 0   ? smile
                            : i % 13 == 0 ? " "
                                          : std::string(1, static_cast<char>('a' + i % 26)));
        std::string atOnce = "text ", keyByKey, line;
        for (const std::string& ch : chars) {
            atOnce += ch;
            keyByKey += "text " + ch + "\n";
            line += ch;
        }
        const Outcome once = typed(atOnce + "\n");
        const Outcome keys = typed(keyByKey);
        EXPECT_EQ(once.memo, line + "#Maze three\r\nXSX|\r\nXSXXXXXXXXXXXXXXXXXX");
        EXPECT_EQ(keys.memo, once.memo);
        EXPECT_FALSE(once.png.empty());
        if (c.sameRightAfter) {
            EXPECT_TRUE(once.typedPng == keys.typedPng) << "the windows differ after the typing";
        }
        EXPECT_TRUE(once.png == keys.png) << "the windows differ at the end";
    }
}

TEST(EditorScenario, AFailedWriteIsReportedAndKeepsTheFile) {
    TempFolder dir;
    const std::string old = MazeRows().set(2, 2, 'S').text("\n"); // 673 bytes; saved: 702
    dir.write("b3.qwe", old);
    LiveGame game(dir.path(), {.seed = 1, .extraArgs = {}, .limits = {.fileSize = 680}});
    game.send("key F3\nselect FormMaze.Listm 3\nclick FormMaze.Buttonsave\n");
    game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(game.run().mazeErrors(),
              std::vector<std::string>{"b3.qwe: cannot save: File too large"});
    EXPECT_EQ(dir.read("b3.qwe"), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b3.qwe"});
}

TEST(EditorScenario, AFolderInPlaceOfTheMazeIsReportedAndKept) {
    TempFolder dir;
    dir.write("b3.qwe", "Maze three\r\nXSX");
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 3\n");
    game.dump();
    std::filesystem::remove(dir.path() / "b3.qwe");
    std::filesystem::create_directory(dir.path() / "b3.qwe");
    dir.write("b3.qwe/keep", "kept");
    game.send("click FormMaze.Buttonsave\n");
    const QJsonObject after = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(game.run().mazeErrors(),
              std::vector<std::string>{"b3.qwe: cannot save: Is a directory"});
    EXPECT_EQ(dir.read("b3.qwe/keep"), "kept");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b3.qwe"});
    EXPECT_EQ(str(formMaze(after), "memo"), "Maze three\r\nXSX") << "the text is still there";
}

} // namespace

// Beside its text the window shows the faults and the maze as the game builds
// it; a letter typed in place of another changes both. Play then tests the
// maze as it stands, unsaved, in the main window; cleared, the editor comes
// back with the text as it was, and no file has been written.
TEST(EditorScenario, AMazeTypedIntoIsPlayedAtOnceAndTheEditorComesBack) {
    GameFolder dir;
    dir.withSounds();
    const std::string file = MazeRows().set(2, 2, 'S').boxedEnemy(26, 20).text();
    dir.write("b1.qwe", file);
    LiveGame game(dir.path());
    game.send("key F3\nselect FormMaze.Listm 1\nkey Tab\n");
    const QJsonObject chosen = formMaze(game.dump());
    const int enemy = at(26, 20);
    EXPECT_EQ(chosen.value("faults").toArray(),
              QJsonArray({QJsonArray({27, 20,
                                      "This enemy can never be hit: no balloon thrown from "
                                      "where the baby can walk comes next to it, so the maze "
                                      "can never be cleared."})}));
    const std::string before = str(chosen, "preview");
    ASSERT_EQ(before.size(), 616u);
    EXPECT_EQ(before[enemy - 1], '1');

    // Down to line 27 (row 26), right past column 20, and O in place of the F.
    std::string keys;
    for (int i = 0; i < 26; ++i) keys += "key Down\n";
    for (int i = 0; i < 20; ++i) keys += "key Right\n";
    game.send(keys + "key Backspace\ntext O\n");
    const QJsonObject typed = formMaze(game.dump());
    std::string memo = str(chosen, "memo");
    const std::size_t f = memo.find('F');
    ASSERT_NE(f, std::string::npos);
    memo[f] = 'O';
    EXPECT_EQ(str(typed, "memo"), memo);
    EXPECT_EQ(typed.value("faults").toArray(),
              QJsonArray({QJsonArray({0, 0,
                                      "There is no enemy: the maze is cleared as soon as it "
                                      "starts."})}));
    std::string after = before;
    after[enemy - 1] = '0';
    EXPECT_EQ(str(typed, "preview"), after);

    game.send("click FormMaze.Buttonplay\n");
    const QJsonObject playing = game.dump();
    EXPECT_TRUE(playing.value("testGame").toBool());
    EXPECT_FALSE(formMaze(playing).value("visible").toBool());
    EXPECT_EQ(str(playing, "focus"), "MainForm");
    EXPECT_EQ(playing.value("energy").toInt(), 100);
    EXPECT_EQ(playing.value("ammo").toInt(), 100);
    EXPECT_EQ(str(playing, "point"), "0");
    game.send("wait 100\n");
    const QJsonObject loaded = game.dump();
    EXPECT_EQ(str(loaded, "cellsVisible"), after) << "the board is the preview";
    EXPECT_EQ(loaded.value("playerCell").toInt(), at(2, 2));
    game.send("wait 100\n");
    const QJsonObject back = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(game.run().texts("message"),
              std::vector<std::string>{"Test game over: the maze is cleared!"});
    EXPECT_FALSE(back.value("testGame").toBool());
    EXPECT_TRUE(formMaze(back).value("visible").toBool());
    EXPECT_EQ(str(formMaze(back), "memo"), memo);
    EXPECT_EQ(str(formMaze(back), "labelmaze"), "Maze 1");
    EXPECT_FALSE(back.value("highPanel").toBool());
    EXPECT_FALSE(back.value("hightextEnabled").toBool());
    EXPECT_EQ(back.value("timerSpel").toObject().value("interval").toInt(), 1000);
    EXPECT_FALSE(back.value("timerSpel").toObject().value("enabled").toBool());
    EXPECT_EQ(dir.read("b1.qwe"), file);
    EXPECT_FALSE(dir.exists("highscr.qwe"));
}

// A test game that loses its last energy ends as well, with no name entry
// and the high-score file as it was; a game under way when Play is pressed
// ends first, as Start would end it.
TEST(EditorScenario, ATestGameLostLeavesTheHighScoresAlone) {
    GameFolder dir;
    dir.withSounds();
    // The start at the end of a corridor that four enemies walk and throw down.
    MazeRows rows;
    rows.set(2, 2, 'S');
    for (int c = 2; c <= 21; ++c) rows.set(3, c, 'X');
    for (int c : {8, 12, 16, 20}) rows.set(2, c, 'F');
    dir.write("b1.qwe", rows.text());
    // A table that any result beats.
    std::string scores;
    for (int i = 0; i < 9; ++i) scores += "0\r\n0\r\n";
    for (int i = 0; i < 9; ++i) scores += "0  Level  0 Points  Nobody\r\n";
    dir.write("highscr.qwe", scores);
    const GameRun normal = runGame(dir, "key F1\nwait 300000\ndump\n");
    ASSERT_TRUE(normal.lastDump().value("hightextEnabled").toBool())
        << "a game lost here enters the table";

    LiveGame game(dir.path());
    game.send("key F1\nwait 500\nkey F3\nselect FormMaze.Listm 1\n");
    const QJsonObject running = game.dump();
    EXPECT_TRUE(running.value("timerSpel").toObject().value("enabled").toBool());
    game.send("click FormMaze.Buttonplay\nwait 300000\n");
    const QJsonObject back = game.dump();
    EXPECT_EQ(game.finish(), 0) << game.run().err;

    EXPECT_EQ(game.run().texts("message"),
              std::vector<std::string>{"Test game over: the baby has no energy left."});
    EXPECT_EQ(back.value("energy").toInt(), 0);
    EXPECT_FALSE(back.value("testGame").toBool());
    EXPECT_TRUE(formMaze(back).value("visible").toBool());
    EXPECT_EQ(str(formMaze(back), "memo"), str(formMaze(running), "memo"));
    EXPECT_FALSE(back.value("highPanel").toBool());
    EXPECT_FALSE(back.value("hightextEnabled").toBool());
    EXPECT_TRUE(back.value("imageQuitEnabled").toBool());
    EXPECT_EQ(dir.read("highscr.qwe"), scores);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"b1.qwe", "highscr.qwe", "sndfx.sdl"}));
}

// The maze beside its text is on by default; a settings file that turns it
// off gives the window as it is without it, in pictures too: a change to the
// text changes no pixel outside the text (no mark, no line under it).
TEST(EditorScenario, WithThePreviewOffTheWindowIsAsItWas) {
    GameFolder dir;
    dir.withSounds();
    dir.write("b1.qwe", MazeRows().set(2, 2, 'S').boxedEnemy(26, 20).text());
    dir.write("off.conf", "[editor]\nshowPreview=false\n");
    const std::string script = "key F3\nselect FormMaze.Listm 1\nkey Tab\nshot FormMaze " +
                               dir.file("editor.png") + "\ntext OF\nshot FormMaze " +
                               dir.file("changed.png") + "\nclick FormMaze.Buttonplay\ndump\n";
    const GameRun on = runGame(dir, script);
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(QImage(QString::fromStdString(dir.file("editor.png"))).size(), QSize(783, 476));
    EXPECT_TRUE(on.lastDump().value("testGame").toBool());

    const GameRun off = runGame(dir, script, 1, {"--settings", dir.file("off.conf")});
    ASSERT_EQ(off.status, 0) << off.err;
    const QImage before(QString::fromStdString(dir.file("editor.png")));
    const QImage changed(QString::fromStdString(dir.file("changed.png")));
    ASSERT_EQ(before.size(), QSize(533, 476));
    ASSERT_EQ(changed.size(), before.size());
    const QRect memo(151, 30, 162, 426);
    int outside = 0, inside = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != changed.pixel(x, y))
                ++(memo.contains(x, y) ? inside : outside);
    EXPECT_EQ(outside, 0) << "pixels changed outside the text";
    EXPECT_GT(inside, 0) << "the picture shows the typed letters";
    EXPECT_FALSE(off.lastDump().value("testGame").toBool()) << "Play is not shown";
    EXPECT_EQ(formMaze(off.lastDump()).value("faults"), formMaze(on.lastDump()).value("faults"));
    EXPECT_EQ(str(formMaze(off.lastDump()), "preview"), str(formMaze(on.lastDump()), "preview"));
}
