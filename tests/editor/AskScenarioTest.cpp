// An edited maze is never thrown away without a question: each way the text
// could go (another maze, Close, Escape, F5, Quit, the game's end), with each
// answer, in the game binary driven by scripts. Without a change, or with the
// question turned off, every way goes as it always went.
#include "InProcessGame.h"
#include <gtest/gtest.h>

using namespace tottle::test;

namespace {

const std::string MazeA = mazeText("Maze A", boxedEnemyMaze({"XSOOOOOOOOOOOOOOOOOOOX"}));
const std::string MazeB = mazeText("Maze B", boxedEnemyMaze({"XOOOOOOOOOSOOOOOOOOOOX"}));
const std::string Question = "Save the changes to Maze 3?";

QJsonObject formMaze(const QJsonObject& dump) {
    return dump.value("formMaze").toObject();
}

std::string str(const QJsonObject& o, const char* field) {
    return o.value(field).toString().toStdString();
}

// A game under way, and maze 3 open in the editor with a Q typed into it.
struct Folder : GameFolder {
    Folder() {
        withSounds();
        write("b1.qwe", mazeText("Level 1", boxedEnemyMaze()));
        write("b3.qwe", MazeA);
        write("b4.qwe", MazeB);
        write("noask.conf", "[editor]\naskBeforeDiscard=false\n");
    }
};
const std::string Start = "key F1\nwait 200\nkey F3\nselect FormMaze.Listm 3\nkey Tab\n";
const std::string Edit = "text Q\n";

// The ways a text could be thrown away, and what each does once let go.
struct Way {
    const char* name;
    const char* script;
    bool quits = false;  // the game ends
    bool hides = false;  // the editor goes
    int opens = 0;       // the maze it opens then
    bool hidden = false; // the editor was not shown when it asked
};
const Way Ways[] = {
    {"another maze in the list", "select FormMaze.Listm 4\n", false, false, 4},
    {"the same maze again", "select FormMaze.Listm 3\n", false, false, 3},
    {"Close", "click FormMaze.Button1\n", false, true},
    {"Escape", "key Escape\n", false, true},
    {"F5", "activate\nkey F5\n", true},
    {"Quit", "activate\nclick ImageQuit\n", true},
    {"F5 during a test game", "click FormMaze.Buttonplay\nwait 100\nkey F5\n", true, false, 0,
     true},
};

TEST(AskScenario, EachWayWithEachAnswer) {
    const std::string edited = "Q" + MazeA;
    for (const Way& way : Ways) {
        for (const char* answer : {"Save", "Discard", "Cancel"}) {
            SCOPED_TRACE(std::string(way.name) + ", " + answer);
            Folder dir;
            const GameRun r =
                playInProcess(dir, Start + Edit + way.script + "dump\nclick FormMaze.Question" +
                                       answer + "\nwait 300\ndump\n");
            ASSERT_EQ(r.status, 0) << r.err;
            const auto dumps = r.dumps();
            ASSERT_GE(dumps.size(), 1u);
            const QJsonObject asked = formMaze(dumps[0]);
            EXPECT_EQ(str(asked, "question"), Question);
            EXPECT_TRUE(asked.value("visible").toBool());
            EXPECT_EQ(str(asked, "memo"), edited) << "nothing goes while it asks";
            EXPECT_EQ(str(asked, "labelmaze"), "Maze 3");
            EXPECT_EQ(str(dumps[0], "focus"), "FormMaze.QuestionSave");
            EXPECT_TRUE(r.of("closed").empty() || dumps.size() == 1);

            const std::string a = answer;
            EXPECT_EQ(dir.read("b3.qwe"), a == "Save" ? edited : MazeA);
            if (way.quits && a != "Cancel") {
                EXPECT_EQ(r.of("closed").size(), 1u);
                EXPECT_EQ(dumps.size(), 1u);
                continue;
            }
            ASSERT_EQ(dumps.size(), 2u);
            EXPECT_TRUE(r.of("closed").empty());
            const QJsonObject after = formMaze(dumps[1]);
            EXPECT_TRUE(after.value("question").isNull());
            if (a == "Cancel") {
                EXPECT_EQ(str(after, "memo"), edited);
                EXPECT_TRUE(after.value("unsaved").toBool());
                EXPECT_EQ(str(after, "labelmaze"), "Maze 3");
                EXPECT_EQ(after.value("visible").toBool(), !way.hidden) << "as it was";
                EXPECT_TRUE(dumps[1].value("timerSpel").toObject().value("enabled").toBool())
                    << "the game goes on";
                EXPECT_EQ(dumps[1].value("testGame").toBool(), way.hidden);
                continue;
            }
            EXPECT_FALSE(after.value("unsaved").toBool());
            EXPECT_EQ(after.value("visible").toBool(), !way.hides);
            if (way.opens) {
                EXPECT_EQ(str(after, "labelmaze"), "Maze " + std::to_string(way.opens));
                EXPECT_EQ(str(after, "memo"), way.opens == 4 ? MazeB
                                              : a == "Save"  ? edited
                                                             : MazeA);
                EXPECT_FALSE(after.value("canUndo").toBool()) << "a history of its own";
            } else {
                // Closed: Save kept the text, Discard put the file's back, as a
                // step that Ctrl+Z takes back.
                EXPECT_EQ(str(after, "memo"), a == "Save" ? edited : MazeA);
                EXPECT_TRUE(after.value("canUndo").toBool());
            }
        }
    }
}

// Without a change nothing is asked: every way goes at once, as before.
TEST(AskScenario, AnUneditedMazeGoesEveryWayWithoutAQuestion) {
    for (const Way& way : Ways) {
        SCOPED_TRACE(way.name);
        Folder dir;
        const GameRun r = playInProcess(dir, Start + way.script + "wait 300\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dir.read("b3.qwe"), MazeA);
        for (const QJsonObject& d : r.dumps()) EXPECT_TRUE(formMaze(d).value("question").isNull());
        if (way.quits) {
            EXPECT_EQ(r.of("closed").size(), 1u);
            EXPECT_TRUE(r.dumps().empty());
            continue;
        }
        ASSERT_EQ(r.dumps().size(), 1u);
        const QJsonObject after = formMaze(r.lastDump());
        EXPECT_EQ(after.value("visible").toBool(), !way.hides);
        EXPECT_EQ(str(after, "memo"), way.opens == 4 ? MazeB : MazeA);
    }
}

// With the question turned off, a change goes as it always went: another
// maze replaces it, Close keeps it in the window, the game's end loses it.
TEST(AskScenario, WithoutTheQuestionAChangeGoesAsItAlwaysDid) {
    const std::string edited = "Q" + MazeA;
    for (const Way& way : Ways) {
        SCOPED_TRACE(way.name);
        Folder dir;
        const GameRun r = playInProcess(dir, Start + Edit + way.script + "wait 300\ndump\n", 1,
                                        {"--settings", dir.file("noask.conf")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dir.read("b3.qwe"), MazeA);
        EXPECT_EQ(r.of("closed").size(), way.quits ? 1u : 0u);
        if (way.quits) continue;
        const QJsonObject after = formMaze(r.lastDump());
        EXPECT_TRUE(after.value("question").isNull());
        EXPECT_EQ(after.value("visible").toBool(), !way.hides);
        EXPECT_EQ(str(after, "memo"), way.opens == 4 ? MazeB : way.opens == 3 ? MazeA : edited);
        EXPECT_EQ(after.value("unsaved").toBool(), way.opens == 0);
    }
}

// A maze file that cannot be read ends the game with its message; a change
// in the editor is asked about first, and Cancel leaves the game stopped
// where it was, to be started again.
TEST(AskScenario, AMazeFileErrorAsksBeforeTheGameEnds) {
    for (const char* answer : {"Save", "Cancel"}) {
        SCOPED_TRACE(answer);
        Folder dir;
        std::filesystem::remove(dir.path() / "b1.qwe");
        const GameRun r = playInProcess(dir, "key F3\nselect FormMaze.Listm 3\nkey Tab\n" + Edit +
                                                 "activate\nkey F1\nwait 100\ndump\nclick "
                                                 "FormMaze.Question" +
                                                 answer + "\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.texts("message"), std::vector<std::string>{"File error. Run setup-file again"});
        ASSERT_GE(r.dumps().size(), 1u);
        EXPECT_EQ(str(formMaze(r.dumps()[0]), "question"), Question);
        if (std::string(answer) == "Save") {
            EXPECT_EQ(r.of("closed").size(), 1u);
            EXPECT_EQ(dir.read("b3.qwe"), "Q" + MazeA);
        } else {
            EXPECT_TRUE(r.of("closed").empty());
            EXPECT_FALSE(r.lastDump().value("timerSpel").toObject().value("enabled").toBool());
            EXPECT_EQ(dir.read("b3.qwe"), MazeA);
        }
    }
}

// A script that never answers leaves the question open: the run ends with it.
TEST(AskScenario, AQuestionNobodyAnswersStaysOpen) {
    Folder dir;
    const GameRun r =
        playInProcess(dir, Start + Edit + "activate\nkey F5\nwait 5000\nkey F5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.of("closed").empty());
    EXPECT_EQ(str(formMaze(r.lastDump()), "question"), Question);
    EXPECT_TRUE(r.texts("message").empty()) << "no message box, which would answer itself";
    EXPECT_EQ(dir.read("b3.qwe"), MazeA);
}

} // namespace
