// The script as a file the user names: where relative names are looked up.
#include "Scenario.h"
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

// None of the eight bytes is zero, so building the string from the literal keeps the whole
// signature.
const std::string PngStart = "\x89PNG\r\n\x1a\n";

// Looks at the first eight bytes only. A missing or shorter file makes the read fail, and the
// failed stream gives false before the contents count.
bool isPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string head(PngStart.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in && head == PngStart;
}

std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Where the user stands (the start folder) and the game folder are two
// different folders; each holds a walk.txt of its own.
class TwoFolders : public ::testing::Test {
protected:
    void SetUp() override {
        game.withSounds();
        game.write("walk.txt", "dump\ndump\ndump\n"); // not the one the user means
        // The number of dumps tells which script ran: one for either script in the start folder,
        // three for the game folder's.
        here.write("walk.txt", "dump\n");
        fs::create_directories(here.path() / "scripts");
        here.write("scripts/walk.txt", "dump\nactivate\n");
    }
    GameRun run(std::vector<std::string> args) {
        Launch l;
        l.args = headless(std::move(args));
        l.startFolder = here.path();
        // Points the user data at a temporary folder, so that a run with --user-data fills
        // data/tottle and not the home of whoever runs the tests.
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
    // Here the start folder doubles as the game folder, yet the script lies in the other one.
    // Three dumps show that the absolute path was followed.
    const GameRun r = run({"--dir", ".", "--script", (game.path() / "walk.txt").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dumps().size(), 3u);
}

TEST_F(TwoFolders, ShotsGoToTheStartFolderOrWhereTheyAreNamed) {
    fs::create_directories(here.path() / "pics");
    const fs::path elsewhere = data.path() / "c.png";
    // Four ways to name a picture: a bare name, one in a subfolder, an absolute path elsewhere,
    // and a path that climbs out with .. and comes back in, so that d.png ends up beside a.png.
    here.write("shots.txt", "shot a.png\nshot FormMaze pics/b.png\nshot " + elsewhere.string() +
                                "\nshot FormMaze ../" + here.path().filename().string() +
                                "/d.png\n");
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--dir", game.path().string()},
          std::vector<std::string>{"--user-data"}}) {
        SCOPED_TRACE(how[0]);
        // The pictures of the round before must go, or the second round could pass on files the
        // first one left.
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
        // A bare name must not land in the folder being played: the game folder in the first
        // round, data/tottle in the second.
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

} // namespace
} // namespace tottle::test
