// A recording is something players share, so whatever one holds, a replay
// writes no file (it takes only the lines a recorder writes) and holds no
// more memory than the file's size.
#include "Scenario.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;
using namespace tottle::test;

namespace {

const std::string Header = "# tottle replay 1\n# seed 1\n# settings none\n";

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under a folder with its bytes, links as where they point.
std::map<std::string, std::string> everything(const fs::path& root) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        if (e.is_symlink())
            all[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            all[name] = bytesOf(e.path());
        else
            all[name] = "[folder]";
    }
    return all;
}

// The names whose bytes differ, came or went.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) names.push_back(name + " (gone)");
    return names;
}

} // namespace

TEST(SharedRecording, ALineThatWouldWriteAFileIsRefusedAndNothingRuns) {
    struct Case {
        const char* what;
        std::string line; // line 5, after a wait
        bool window;      // in the window (as "Watch the last game" plays it)
        std::string said; // after "rec.tts line 5: "
    };
    GameFolder dir;
    const std::string victim = dir.file("victim");
    const Case cases[] = {
        {"an absolute name", "shot " + victim, false, "shot " + victim + ": a replay writes"},
        {"a name up the tree", "shot ../victim", false, "shot ../victim: a replay writes no file"},
        {"through a symbolic link", "shot link", false, "shot link: a replay writes no file"},
        {"the high-score table", "shot highscr.qwe", false, "shot highscr.qwe: a replay writes"},
        {"a maze, through the editor", "shot FormMaze b2.qwe", false,
         "shot FormMaze b2.qwe: a replay writes no file"},
        {"a new file, the line indented and ended by CR LF", "  shot new.png\r", false,
         "shot new.png: a replay writes no file"},
        {"the table, in the window", "shot highscr.qwe", true, "shot highscr.qwe: a replay writes"},
        {"a maze, in the window", "shot FormMaze b2.qwe", true,
         "shot FormMaze b2.qwe: a replay writes no file"},
        {"a dump", "dump", false, "dump: a recording holds a dump only as the comment"},
    };
    fs::create_directories(dir.path() / "game");
    fs::create_symlink("../victim", dir.path() / "game" / "link");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("victim", "the player's own file");
        dir.write("game/highscr.qwe", "9\r\n1200\r\n");
        dir.write("game/b2.qwe", "Level 2\r\nXSOOX\r\n");
        fs::remove(dir.path() / "game" / "new.png");
        dir.write("game/rec.tts", Header + "wait 200\n" + c.line + "\nwait 100\n");
        const auto before = everything(dir.path());
        Launch l;
        l.startFolder = dir.path() / "game"; // and the game folder: no --dir
        l.args = {"--replay", "rec.tts"};
        if (!c.window) l.args.insert(l.args.begin(), "--headless");
        l.env = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_DATA_HOME", dir.file("data")}};
        const GameRun r = runTottle(l);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("rec.tts line 5: " + c.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.events.empty()) << r.out; // the game never started
        EXPECT_EQ(changed(before, everything(dir.path())), std::vector<std::string>{});
    }

    // As the recorder writes them, as comments, they play and write nothing.
    dir.write("game/rec.tts", Header + "wait 200\n# shot highscr.qwe\n# dump\nwait 100\n");
    const auto before = everything(dir.path());
    Launch l;
    l.startFolder = dir.path() / "game";
    l.args = {"--headless", "--replay", "rec.tts"};
    const GameRun r = runTottle(l);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dumps().size(), 1u); // the replay's own at its end
    EXPECT_EQ(changed(before, everything(dir.path())), std::vector<std::string>{});
}

TEST(SharedRecording, AReplayHoldsNoMoreMemoryThanItsFile) {
    struct Case {
        const char* what;
        std::string line; // repeated to fill the file
    };
    const Case cases[] = {
        {"blank lines", "\n"},
        {"comments", "# a note\n"},
        {"the smallest maze blocks", "# maze 1 0\n"},
        {"maze errors", "# maze 7 error x\n"},
        {"whole mazes",
         [] {
             std::string block = "# maze 2 29\n";
             for (int i = 0; i < 29; ++i) block += "#| XSOOOOOOOOOOOOOOOOOOOX\n";
             return block;
         }()},
    };
    constexpr std::size_t Size = 16u << 20;
    GameFolder dir;
    dir.write("small.tts", Header + "wait 200\n");
    Launch small;
    small.startFolder = dir.path();
    small.args = {"--headless", "--replay", "small.tts"};
    const GameRun baseline = runTottle(small);
    ASSERT_EQ(baseline.status, 0) << baseline.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string big = Header;
        big.reserve(Size + 64);
        while (big.size() < Size) big += c.line;
        big += "wait 200\n";
        dir.write("big.tts", big);
        big = std::string(); // the test's own copy is not the game's
        Launch l = small;
        l.args.back() = "big.tts";
        const GameRun r = runTottle(l);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dumps().size(), 1u);
        // Read a line at a time: what it keeps of the file is less than the file.
        EXPECT_LT(r.peakMemoryKiB - baseline.peakMemoryKiB, static_cast<long>(Size / 1024));
    }

    // Above the limit the file is refused before a byte of it is read.
    dir.write("huge.tts", Header);
    fs::resize_file(dir.path() / "huge.tts", (256u << 20) + 1);
    Launch l = small;
    l.args.back() = "huge.tts";
    const GameRun huge = runTottle(l);
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("cannot read the recording: "), std::string::npos) << huge.err;
    EXPECT_NE(huge.err.find("huge.tts: larger than 256 MiB"), std::string::npos) << huge.err;
}
