// The script as a file the user names: where relative names are looked up,
// which files are scripts at all, and how the driver reads them.
#include "Scenario.h"
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

// These are the eight bytes a PNG file starts with. The hex escape ends at the P, which is not a
// hex digit, and no byte is zero, so the string keeps all eight and its size tells isPng how much
// to read.
const std::string PngStart = "\x89PNG\r\n\x1a\n";

// Compares only the signature and does not decode the picture. A missing file, or one shorter than
// eight bytes, makes the read fail, so the stream tests false and the answer is false rather than
// an exception.
bool isPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string head(PngStart.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in && head == PngStart;
}

// The fixed seed keeps runs alike. The caller's arguments go after these three.
std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Where the user stands (the start folder) and the game folder are two
// different folders; each holds a walk.txt of its own.
class TwoFolders : public ::testing::Test {
protected:
    // The number of dumps tells which script was played: three for the one in the game folder, one
    // for either script under the start folder. A new script here needs a count that keeps that
    // difference.
    void SetUp() override {
        game.withSounds();
        game.write("walk.txt", "dump\ndump\ndump\n"); // not the one the user means
        here.write("walk.txt", "dump\n");
        fs::create_directories(here.path() / "scripts");
        here.write("scripts/walk.txt", "dump\nactivate\n");
    }
    // Starts the program in here and points XDG_DATA_HOME at data, so a --user-data run fills a
    // folder of the test and not the real user's.
    GameRun run(std::vector<std::string> args) {
        Launch l;
        l.args = headless(std::move(args));
        l.startFolder = here.path();
        l.env = {{"XDG_DATA_HOME", (data.path()).string()}};
        return runTottle(l);
    }
    GameFolder game, here, data;
};

TEST_F(TwoFolders, ARelativeScriptIsNamedFromTheStartFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const std::string g = game.path().string();
    const Case cases[] = {
        {"--dir, a bare name", {"--dir", g, "--script", "walk.txt"}},
        {"--dir, a name in a folder", {"--dir", g, "--script", "scripts/walk.txt"}},
        {"--dir given relative too",
         {"--dir", fs::relative(game.path(), here.path()).string(), "--script", "./walk.txt"}},
        {"--user-data", {"--user-data", "--script", "walk.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dumps().size(), 1u);
    }
    // --user-data played in its own folder, which it filled.
    EXPECT_TRUE(fs::exists(data.path() / "tottle" / "b1.qwe"));
}

TEST_F(TwoFolders, AnAbsoluteScriptIsTakenAsItIs) {
    // The dot makes the start folder the game folder as well, so the script in game is reached by
    // its absolute name alone. Its three dumps show that the walk.txt in the start folder was not
    // taken instead.
    const GameRun r = run({"--dir", ".", "--script", (game.path() / "walk.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dumps().size(), 3u);
}

TEST_F(TwoFolders, ShotsGoToTheStartFolderOrWhereTheyAreNamed) {
    fs::create_directories(here.path() / "pics");
    const fs::path elsewhere = data.path() / "c.png";
    // Four ways to name a picture: bare, in a subfolder, absolute, and up one level and back down
    // into the start folder, which ends at d.png there.
    here.write("shots.txt", "shot a.png\nshot FormMaze pics/b.png\nshot " + elsewhere.string() +
                                "\nshot FormMaze ../" + here.path().filename().string() +
                                "/d.png\n");
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--dir", game.path().string()},
          std::vector<std::string>{"--user-data"}}) {
        SCOPED_TRACE(how[0]);
        // The loop body runs twice over the same names, so pictures left by the --dir pass must go
        // first, or they would satisfy the checks of the --user-data pass. Removing a file that
        // does not exist is no error.
        for (const char* f : {"a.png", "pics/b.png", "d.png"}) fs::remove(here.path() / f);
        fs::remove(elsewhere);
        std::vector<std::string> args = how;
        args.insert(args.end(), {"--script", "shots.txt"});
        const GameRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(isPng(here.path() / "a.png"));
        EXPECT_TRUE(isPng(here.path() / "pics" / "b.png"));
        EXPECT_TRUE(isPng(here.path() / "d.png"));
        EXPECT_TRUE(isPng(elsewhere));
        // Neither the --dir folder nor the one --user-data plays in may get the picture that was
        // named relative to the start folder.
        EXPECT_FALSE(game.exists("a.png"));
        EXPECT_FALSE(fs::exists(data.path() / "tottle" / "a.png"));
    }
}

TEST_F(TwoFolders, AShotThatCannotBeWrittenIsABadLine) {
    here.write("shots.txt", "dump\nshot no-such-folder/a.png\ndump\n");
    const GameRun r = run({"--dir", game.path().string(), "--script", "shots.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script line 2: cannot write no-such-folder/a.png"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.dumps().size(), 1u);
}

// What is not a file or a pipe is refused before the game starts: no event.
TEST(ScriptFile, OnlyAFileAPipeOrStandardInputIsAScript) {
    GameFolder dir;
    dir.withSounds();
    fs::create_directories(dir.path() / "a folder");
    struct Case {
        const char* what;
        std::string script;
        // What the program's standard input is opened from; it matters only in the case whose
        // script is "-".
        std::string standardInput;
        std::string said;
    };
    const Case cases[] = {
        {"a folder", (dir.path() / "a folder").string(), "/dev/null", "a folder"},
        {"a device", "/dev/zero", "/dev/null", "a device"},
        {"a missing file", (dir.path() / "none.txt").string(), "/dev/null", "No such file"},
        {"standard input from a folder", "-", (dir.path() / "a folder").string(), "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch l;
        l.args = headless({"--dir", dir.path().string(), "--script", c.script});
        l.standardInput = c.standardInput;
        const GameRun r = runTottle(l);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(ScriptFile, StandardInputAndANamedPipeAreRead) {
    GameFolder dir;
    dir.withSounds();
    dir.write("in.txt", "dump\nactivate\ndump\n");
    Launch l;
    l.args = headless({"--dir", dir.path().string(), "--script", "-"});
    l.standardInput = (dir.path() / "in.txt").string();
    const GameRun fromInput = runTottle(l);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.dumps().size(), 2u);

    const fs::path pipe = dir.path() / "pipe";
    // Asserted before the thread exists: a fatal failure returns from the test, and destroying a
    // thread that is still joinable ends the whole process.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it, so this must run beside
    // runTottle; done first on the test's own thread it would never return. The lambda holds pipe
    // by reference, so it is joined before that goes out of scope.
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY); // waits for the game to open it
        const std::string script = "dump\ndump\ndump"; // the last line without its LF
        // Closing the pipe gives the reader its end of file, which is what ends the last,
        // unterminated line.
        if (fd >= 0) {
            (void)!::write(fd, script.data(), script.size());
            ::close(fd);
        }
    });
    l.args = headless({"--dir", dir.path().string(), "--script", pipe.string()});
    // The Launch is used again, so its input is emptied: the three dumps can then come only from
    // the pipe.
    l.standardInput = "/dev/null";
    const GameRun fromPipe = runTottle(l);
    writer.join();
    EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.dumps().size(), 3u);
}

// A line may hold 64 KiB; a longer one is a bad line, and the game reads no
// further than it needs to tell.
TEST(ScriptFile, AnOverLongLineIsABadLineWithItsNumber) {
    GameFolder dir;
    dir.withSounds();
    // Two bytes of "# " and 65534 of x make exactly 65536. Being a comment, the line adds no dump
    // of its own.
    const std::string longest = "# " + std::string(65536 - 2, 'x');
    struct Case {
        const char* what;
        std::string script;
        int status;
        std::size_t dumps;
    };
    const Case cases[] = {
        {"65536 bytes", "dump\n" + longest + "\ndump\n", 0, 2},
        {"65536 bytes and CR LF", "dump\n" + longest + "\r\ndump\n", 0, 2},
        {"65536 bytes, the last line", "dump\n" + longest, 0, 1},
        {"65537 bytes", "dump\ndump\n" + longest + "x\ndump\n", 2, 2},
        {"65537 bytes, the last line", "dump\ndump\n" + longest + "x", 2, 2},
        {"a megabyte", "dump\ndump\n" + std::string(1 << 20, 'x') + "\ndump\n", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun r = runGame(dir, c.script);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.dumps().size(), c.dumps);
        if (c.status == 2) {
            EXPECT_NE(r.err.find("script line 3: longer than 65536 bytes"), std::string::npos)
                << r.err.substr(0, 200);
            // The message must not carry the long line along, even when that is a megabyte.
            EXPECT_LT(r.err.size(), 400u);
        }
    }
}

TEST(ScriptFile, AnEndlessStandardInputEndsAtItsFirstLine) {
    GameFolder dir;
    dir.withSounds();
    Launch l;
    l.args = headless({"--dir", dir.path().string(), "--script", "-"});
    // This input has no line feed and no end, so the run can finish only if the reader gives up
    // once the limit is passed.
    l.standardInput = "/dev/zero";
    const GameRun r = runTottle(l);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script line 1: longer than 65536 bytes"), std::string::npos) << r.err;
}

// A message shows at most the first 80 characters of what it quotes.
TEST(ScriptFile, MessagesQuoteTheStartOfALongWord) {
    GameFolder dir;
    dir.withSounds();
    // Short enough that the whole line stays under 65536 bytes; otherwise the length check would
    // answer before the command is looked at.
    const std::string word(60000, 'q');
    const std::string shown = std::string(80, 'q') + "...";
    struct Case {
        std::string line, said;
    };
    // The leading slash counts among the 80 characters, so the shot case shows 79 of q. The row of
    // nines is a well-formed number, so it is out of range rather than bad, and nothing is quoted.
    const Case cases[] = {
        {word, "unknown command: " + shown},
        {"key " + word, "unknown key: " + shown},
        {"wait " + word, "bad milliseconds: " + shown},
        {"wait " + std::string(60000, '9'), "milliseconds out of range"},
        {"click " + word, "no widget named " + shown},
        {"shot /" + word + "/a.png", "cannot write /" + std::string(79, 'q') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const GameRun r = runGame(dir, "dump\n" + c.line + "\ndump\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("script line 2: " + c.said), std::string::npos)
            << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 400u);
        EXPECT_EQ(r.dumps().size(), 1u);
    }
}

// The headless clock works through every tick up to its reach; a wait past
// it is refused at once rather than worked at for ages.
TEST(HeadlessWait, AWaitPastTheClocksReachIsABadLine) {
    GameFolder dir;
    dir.withSounds();
    struct Case {
        std::string script;
        std::string said;
    };
    // The limit applies to the time reached, not to the single wait: 100 + 999999901 is
    // 1000000001, one past it. 4294967296 is 2 to the power 32, which would become a wait of 0 if
    // cut to 32 bits.
    const Case cases[] = {
        {"dump\nwait 9223372036854775807\ndump\n", "cannot wait 9223372036854775807 ms more"},
        {"dump\nwait 1000000001\ndump\n", "it is at 0 and cannot wait 1000000001 ms more"},
        {"wait 100\ndump\nwait 999999901\ndump\n", "it is at 100 and cannot wait 999999901"},
        {"dump\nwait 4294967296\ndump\n", "the headless clock goes up to 1000000000 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun r = runGame(dir, c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // The script that opens with a wait has its bad line third, the others second, so the
        // first letter picks the number.
        EXPECT_NE(r.err.find(c.script[0] == 'w' ? "line 3" : "line 2"), std::string::npos);
        EXPECT_EQ(r.dumps().size(), 1u);
    }
}

// A long wait still ends when the main window closes: here a broken maze
// (none at all) closes it at the first tick of the game.
TEST(HeadlessWait, TheWindowClosingEndsALongWait) {
    GameFolder dir;
    dir.withSounds();
    // One millisecond below the clock's limit, so the wait is accepted and only the closing window
    // can cut it short.
    const GameRun r = runGame(dir, "key F1\nwait 999999999\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.of("closed").size(), 1u);
    // Game time in milliseconds: the window closed within the first ten seconds of a wait of more
    // than eleven days.
    EXPECT_LT(r.of("closed")[0]["t"].toInteger(), 10000);
    // The script ends with the window, so the dump after the wait never runs, yet the exit status
    // is 0.
    EXPECT_TRUE(r.dumps().empty());
}

} // namespace
} // namespace tottle::test
