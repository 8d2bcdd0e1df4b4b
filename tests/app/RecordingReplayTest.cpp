// --replay plays a recording: with the seed of its header, from the
// high-score table and the mazes it carries (not the folder's), writing no
// file; headless it prints the state it ends in. A recording is a script: as
// --seed N --script FILE in a folder that holds its files it plays the same.
#include "Scenario.h"
#include <filesystem>
#include <gtest/gtest.h>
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
