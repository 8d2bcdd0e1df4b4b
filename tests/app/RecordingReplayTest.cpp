// --replay plays a recording: with the seed of its header, from the
// high-score table and the mazes it carries (not the folder's), writing no
// file; headless it prints the state it ends in. A recording is a script: as
// --seed N --script FILE in a folder that holds its files it plays the same.
#include "Scenario.h"
#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace tottle::test;

namespace {

std::string fileLines(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out += "#| " + text.substr(at, end - at) + "\n";
        at = end + 2;
    }
    return out;
}

// Mazes 2 to 50 clear as they load: a game runs through them to its end.
std::string quickMaze(int level) {
    return mazeText("Level " + std::to_string(level), {std::string(22, 'X'), "XSOOX"});
}

std::string highScores() {
    std::string t;
    for (int i = 0; i < 9; ++i) t += std::to_string(9 - i) + "\r\n" + std::to_string(5000) + "\r\n";
    for (int i = 0; i < 9; ++i) t += "line " + std::to_string(i + 1) + "\r\n";
    return t;
}

// A recorded run: a walk on level 1, the game through to its end, a name.
std::string recording(const std::string& maze1) {
    std::string r = "# tottle replay 1\n# seed 77\n# settings none\n";
    r += "# highscores 27\n" + fileLines(highScores());
    r += "wait 1000\nkey F1\nwait 100\n";
    r += "# maze 1 29\n" + fileLines(maze1);
    r += "wait 250\nkey Right\nwait 300\nkey Down\nkey Space\nwait 600\n";
    return r;
}

GameRun launch(const GameFolder& dir, std::vector<std::string> args) {
    Launch l;
    l.args = std::move(args);
    l.startFolder = dir.path();
    return runTottle(l);
}

} // namespace

TEST(RecordingReplay, PlaysFromWhatTheRecordingCarriesAndWritesNothing) {
    const std::string maze1 =
        mazeText("Recorded", boxedEnemyMaze({"XOOOOOOOOOOOOOOOOOOOOX", "XOOOOSOOOOOOOOOOOOOOOX"}));
    GameFolder recorded; // the folder the run was recorded in
    recorded.withSounds();
    recorded.write("b1.qwe", maze1);
    recorded.write("highscr.qwe", highScores());
    recorded.write("rec.tts", recording(maze1) + "dump\n");

    GameFolder elsewhere; // another maze 1, another table
    elsewhere.withSounds();
    elsewhere.maze(1, openMaze());
    elsewhere.write("rec.tts", recording(maze1));
    const std::vector<std::string> before = elsewhere.names();

    const GameRun replay = launch(elsewhere, {"--headless", "--replay", "rec.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_EQ(replay.dumps().size(), 1u); // the state it ends in
    const QJsonObject end = replay.lastDump();
    EXPECT_EQ(end["t"].toInt(), 2250);
    EXPECT_EQ(end["highScores"].toArray()[0].toArray(), (QJsonArray{9, 5000}));
    EXPECT_EQ(end["highList"].toArray()[8].toString(), "line 9");
    EXPECT_EQ(elsewhere.names(), before); // no file written

    // The same lines as a plain script, in the folder it was recorded in.
    const GameRun script = launch(recorded, {"--headless", "--seed", "77", "--script", "rec.tts"});
    ASSERT_EQ(script.status, 0) << script.err;
    ASSERT_EQ(script.dumps().size(), 1u);
    EXPECT_EQ(script.lastDump(), end);
    EXPECT_EQ(script.sounds(), replay.sounds());
}

TEST(RecordingReplay, AResultEntersTheTableOfTheReplayButNeverTheFile) {
    GameFolder dir;
    dir.withSounds();
    const std::string table = highScores();
    dir.write("highscr.qwe", table);
    std::string r = "# tottle replay 1\n# seed 3\n# settings none\n";
    // The recorded run started with the defaults: the game's 1000 points enter.
    r += "wait 500\nkey F1\n";
    for (int level = 1; level <= 50; ++level)
        r += "wait 100\n# maze " + std::to_string(level) + " 3\n" + fileLines(quickMaze(level));
    r += "wait 2000\ntext Bob\nkey Enter\nwait 100\n";
    dir.write("rec.tts", r);
    const GameRun replay = launch(dir, {"--headless", "--replay", "rec.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const QJsonObject end = replay.lastDump();
    EXPECT_EQ(end["levelText"].toString(), "51");
    EXPECT_EQ(end["highScores"].toArray()[0].toArray(), (QJsonArray{51, 1000}));
    EXPECT_NE(end["highList"].toArray()[0].toString().indexOf("Bob"), -1);
    EXPECT_EQ(dir.read("highscr.qwe"), table);
    EXPECT_FALSE(dir.exists("highscr.lock"));
}

TEST(RecordingReplay, ASaveInTheEditorWritesNoMazeFile) {
    // Saved, the maze's lone LF line ends would become CR LF.
    const std::string lf = "Level 1\nXSOOX\n";
    GameFolder dir;
    dir.withSounds();
    dir.write("b1.qwe", lf);
    const std::string saves =
        "wait 200\nkey F3\nselect FormMaze.Listm 1\nclick FormMaze.Buttonsave\nwait 100\n";
    dir.write("rec.tts", "# tottle replay 1\n# seed 5\n# settings none\n" + saves);
    const GameRun replay = launch(dir, {"--headless", "--replay", "rec.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(dir.read("b1.qwe"), lf);

    // The same lines as a script do save it.
    dir.write("save.tts", saves);
    const GameRun script = launch(dir, {"--headless", "--script", "save.tts"});
    ASSERT_EQ(script.status, 0) << script.err;
    EXPECT_EQ(dir.read("b1.qwe"), "Level 1\r\nXSOOX\r\n");
}

TEST(RecordingReplay, ABadRecordingGetsAClearMessage) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"not a recording", "key F1\n", {}, "rec.tts line 1: not a recording"},
        {"no seed", "# tottle replay 1\nwait 5\n", {}, "rec.tts line 2: the second line is not"},
        {"a broken maze block",
         "# tottle replay 1\n# seed 1\n# maze 1 3\n#| X\n",
         {},
         "rec.tts line 3: maze block: the block ends after 1 of its 3 lines"},
        {"a line end inside a file's line",
         "# tottle replay 1\n# seed 1\n# maze 1 1\n#| XS%0AX\n",
         {},
         "rec.tts line 3: maze block: bad line #| XS%0AX: a line end inside it"},
        {"a bad script line",
         "# tottle replay 1\n# seed 1\nwait 5\njump 3\n",
         {},
         "rec.tts line 4: unknown command: jump"},
        {"a seed besides",
         "# tottle replay 1\n# seed 1\n",
         {"--seed", "2"},
         "--seed cannot go with it"},
        {"a script besides",
         "# tottle replay 1\n# seed 1\n",
         {"--script", "rec.tts"},
         "--replay and --script cannot go together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder dir;
        dir.write("rec.tts", c.text);
        std::vector<std::string> args = {"--headless", "--replay", "rec.tts"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun r = launch(dir, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.dumps().size(), 0u);
    }
    GameFolder dir;
    const GameRun missing = launch(dir, {"--headless", "--replay", "nothing.tts"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the recording"), std::string::npos) << missing.err;
    // A folder or a named pipe is no recording, and the game does not wait on the pipe.
    fs::create_directory(dir.path() / "folder.tts");
    ASSERT_EQ(::mkfifo(dir.file("pipe.tts").c_str(), 0644), 0);
    for (const char* name : {"folder.tts", "pipe.tts"}) {
        const GameRun r = launch(dir, {"--headless", "--replay", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find(std::string("cannot read the recording: ") + dir.file(name) +
                             ": cannot read: not a regular file"),
                  std::string::npos)
            << r.err;
    }
}

// A replay that cannot go on (a maze or a text of Edit Mazes it does not
// hold, a line its game cannot take) stops there: exit status 2, a message
// that says why, no dump of a state it never reached.
TEST(RecordingReplay, AReplayThatCannotGoOnFailsAndSaysWhy) {
    const std::string head = "# tottle replay 1\n# seed 9\n# settings recorded\n";
    const std::string maze1 = "# maze 1 3\n" + fileLines(quickMaze(1));
    const struct {
        const char* what;
        std::string lines;
        const char* said;
    } cases[] = {
        {"no maze of level 1", "key F1\nwait 200\nwait 60000\n",
         "the replay cannot go on: b1.qwe: the recording holds no text of it"},
        {"no text of the maze Edit Mazes loads", "key F3\nselect FormMaze.Listm 1\nwait 100\n",
         "the replay cannot go on: b1.qwe: the recording holds no text of it"},
        {"an edit beyond the text",
         "key F3\nselect FormMaze.Listm 1\n# text 1 2\n#| A\n#| XS\nedit FormMaze.Memo 9 0 x\n",
         "edit FormMaze.Memo 9 0 x: FormMaze.Memo holds 4 characters"},
        {"a setting the game lacks", "setting play nothing true\n", "no setting play nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder dir;
        dir.withSounds();
        dir.maze(1, openMaze()); // the folder's own maze is not the recording's
        dir.write("rec.tts", head + c.lines);
        const GameRun r = launch(dir, {"--headless", "--replay", "rec.tts"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.dumps().size(), 0u);
        if (r.status == 2 && std::string(c.what) == "no maze of level 1") {
            // It stopped where it failed, not at the end of its minute.
            EXPECT_EQ(r.out.find("\"t\":6"), std::string::npos) << r.out.substr(0, 300);
        }
    }
}

// A name saved into the table another game wrote meanwhile: the recording
// holds the table written, and the replay's table is that one, not the one
// its own entry alone would make.
TEST(RecordingReplay, TheTableASaveMergedIntoIsTheReplays) {
    GameFolder dir;
    dir.withSounds();
    std::string other; // another game's table, saved while this one played
    for (int i = 0; i < 9; ++i) other += std::to_string(20 - i) + "\r\n" + "900\r\n";
    for (int i = 0; i < 9; ++i) other += "other " + std::to_string(i + 1) + "\r\n";
    std::string r = "# tottle replay 1\n# seed 3\n# settings recorded\n";
    r += "# highscores 27\n" + fileLines(highScores());
    r += "wait 500\nkey F1\n";
    for (int level = 1; level <= 50; ++level)
        r += "wait 100\n# maze " + std::to_string(level) + " 3\n" + fileLines(quickMaze(level));
    r += "wait 2000\ntext Bob\nkey Enter\n# merged 1 27\n" + fileLines(other) + "wait 100\n";
    dir.write("rec.tts", r);
    const GameRun replay = launch(dir, {"--headless", "--replay", "rec.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const QJsonObject end = replay.lastDump();
    EXPECT_EQ(end["highScores"].toArray()[0].toArray(), (QJsonArray{20, 900}));
    EXPECT_EQ(end["highList"].toArray()[8].toString(), "other 9");
    EXPECT_FALSE(dir.exists("highscr.qwe"));

    // A block that breaks the form is refused before the game starts.
    for (const std::string& bad : {std::string("# merged 0 27\n"), std::string("# merged 1\n"),
                                   std::string("# merged 1 3\n#| 1\n")}) {
        dir.write("bad.tts", "# tottle replay 1\n# seed 3\n" + bad);
        const GameRun refused = launch(dir, {"--headless", "--replay", "bad.tts"});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("merged block"), std::string::npos) << refused.err;
    }
}

// A recording a build made before the settings, the texts of Edit Mazes and
// the other new lines were recorded ("# settings none") replays as it did:
// the same sounds and the same end, field for field (the settings' part of the
// dump left aside, which grows with new settings).
TEST(RecordingReplay, ARecordingFromBeforeReplaysAsItDid) {
    GameFolder dir;
    dir.withSounds();
    const std::string fixtures = TOTTLE_TEST_RECORDINGS;
    const GameRun replay =
        launch(dir, {"--headless", "--replay", fixtures + "/before-settings.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    std::ifstream in(fixtures + "/before-settings.out");
    std::vector<QJsonObject> expected;
    for (std::string l; std::getline(in, l);)
        expected.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(l)).object());
    std::vector<QJsonObject> got;
    std::istringstream out(replay.out);
    for (std::string l; std::getline(out, l);)
        got.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(l)).object());
    ASSERT_EQ(got.size(), expected.size()) << replay.out.substr(0, 400);
    for (std::size_t i = 0; i < got.size(); ++i) {
        got[i].remove("settings");
        expected[i].remove("settings");
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(expected.back()["event"].toString(), "dump");
}

// A replay's Edit Mazes shows the text the recording holds, and its test game
// (Play) plays that text, not the maze file of the folder it runs in: it ends
// as the test game of a plain script in the folder the text came from.
TEST(RecordingReplay, ATestGamePlaysTheRecordedText) {
    const std::string text =
        mazeText("Recorded", boxedEnemyMaze({"XSXXXXXXXXXXXXXXXXXXXX", "XOEOOOKOOOOOOOOOOOOOOX"}));
    const std::string lines = "key F3\nselect FormMaze.Listm 1\nwait 100\n";
    const std::string plays = "click FormMaze.Buttonplay\nwait 300\nkey Down\nwait 400\n";
    GameFolder recorded;
    recorded.withSounds();
    recorded.write("b1.qwe", text);
    recorded.write("play.tts", lines + plays + "dump\n");
    const GameRun script = launch(recorded, {"--headless", "--seed", "5", "--script", "play.tts"});
    ASSERT_EQ(script.status, 0) << script.err;
    ASSERT_TRUE(script.lastDump()["testGame"].toBool());

    GameFolder elsewhere;
    elsewhere.withSounds();
    elsewhere.maze(1, openMaze()); // another maze 1
    std::size_t count = 1;         // the text ends in CR LF: an empty last line
    for (char ch : text) count += ch == '\n';
    elsewhere.write("rec.tts", "# tottle replay 1\n# seed 5\n# settings recorded\n" + lines +
                                   "# text 1 " + std::to_string(count) + "\n" + fileLines(text) +
                                   "#| \n" + plays);
    const GameRun replay = launch(elsewhere, {"--headless", "--replay", "rec.tts"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const QJsonObject got = replay.lastDump(), want = script.lastDump();
    for (const QString& k : want.keys()) EXPECT_EQ(got[k], want[k]) << k.toStdString();
}
