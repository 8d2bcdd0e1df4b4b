/*
 * Checks the command line's limits, where the player's own game folder and recordings live, and
 * how that folder is filled from the shipped one. The folder tests work on real temporary folders.
 * Those about the home folder change the environment, which the process shares, so the values are
 * put back after each case. The case of a user without a home runs in a forked child that gives up
 * root for good and sends its findings back through a pipe, and the parent judges them.
 */
#include "cli/UserData.h"
#include "TempFolder.h"
#include "cli/Options.h"
#include "replay/ReplayFolder.h"
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tottle;
namespace fs = std::filesystem;

// The first folder is the source, the second the player's. A file already in the second keeps its
// bytes even when the source has one of the same name, as b1.qwe does here, and an empty result
// means success.
TEST(UserData, FillsOnlyWhatIsMissingAndOnlyGameFiles) {
    const test::TempFolder folder;
    const fs::path& root = folder.path();
    fs::create_directories(root / "shipped");
    folder.write("shipped/b1.qwe", "shipped maze 1");
    folder.write("shipped/b50.qwe", "shipped maze 50");
    folder.write("shipped/sndfx.sdl", "sounds");
    folder.write("shipped/cmake_install.cmake", "not the game's");
    folder.write("shipped/b51.qwe.orig", "not a maze");
    fs::create_directories(root / "mine");
    folder.write("mine/b1.qwe", "my own maze 1");
    folder.write("mine/highscr.qwe", "my scores");

    EXPECT_EQ(fillMissing((root / "shipped").string(), (root / "mine").string()), "");
    EXPECT_EQ(folder.read("mine/b1.qwe"), "my own maze 1");
    EXPECT_EQ(folder.read("mine/b50.qwe"), "shipped maze 50");
    EXPECT_EQ(folder.read("mine/sndfx.sdl"), "sounds");
    EXPECT_EQ(folder.read("mine/highscr.qwe"), "my scores");
    EXPECT_FALSE(folder.exists("mine/cmake_install.cmake"));
    EXPECT_FALSE(folder.exists("mine/b51.qwe.orig"));
    // Nothing whose extension contains "part" may remain beside the finished copies.
    for (const auto& e : fs::directory_iterator(root / "mine"))
        EXPECT_EQ(e.path().extension().string().find("part"), std::string::npos);
    // A source folder that does not exist is reported as text, not passed over as nothing to copy.
    EXPECT_NE(fillMissing((root / "nowhere").string(), (root / "mine").string()), "");
}

TEST(Options, TheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // 18446744073709551615 is 2^64 - 1, the largest 64-bit seed. One more must be refused rather
    // than wrap to 0, and -1 must not wrap to that largest value.
    const Case cases[] = {
        {{"--dir", "d", "--seed", "18446744073709551615", "--headless", "--script", "-"}, true},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", "-1"}, false},
        {{"--seed"}, false},
        {{"--headless"}, false},
        {{"--dir", "d", "--user-data"}, false},
        {{"--speed", "2"}, false},
    };
    for (const Case& c : cases) {
        ParsedOptions p = parseOptions(c.args);
        EXPECT_EQ(p.error.empty(), c.ok) << c.args[0] << " " << p.error;
    }
    EXPECT_EQ(*parseOptions({"--seed", "42"}).options.seed, 42u);
}

namespace {

// Sets or (with nullptr) unsets environment variables, and puts them back.
class Environment {
public:
    void set(const char* name, const char* value) {
        // Only the first change of a name records its value. A second set of HOME would otherwise
        // keep the test's own value as the one to restore.
        if (!kept_.count(name)) {
            const char* was = std::getenv(name);
            // The value is copied, since setenv may invalidate what getenv returned, and nullopt
            // keeps "unset" apart from "set but empty".
            kept_[name] = was ? std::optional<std::string>(was) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        // Each name is in the map already, so set adds nothing to it while the loop walks it.
        for (const auto& [name, value] : kept_) set(name.c_str(), value ? value->c_str() : nullptr);
    }

private:
    std::map<std::string, std::optional<std::string>> kept_;
};

} // namespace

// The folders of the player's own: the XDG variables when they are absolute,
// else in the home folder, which without HOME is the one the system names for
// the user, never the folder the game runs in.
TEST(UserData, TheFoldersOfThePlayersOwn) {
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_TRUE(me && me->pw_dir && me->pw_dir[0] == '/');
    // Copied at once: a later getpwuid call may overwrite the entry that me points to.
    const std::string system = me->pw_dir;
    struct Case {
        const char* xdg;  // XDG_DATA_HOME, nullptr: unset
        const char* home; // HOME, nullptr: unset
        std::string data; // the game folder of the player's own
    };
    // Empty and relative values count as unset. With "relative/data" and HOME=/home/wobbo the
    // result is /home/wobbo/.local/share/tottle, and with HOME relative as well the system's entry
    // decides.
    const Case cases[] = {
        {"/xdg/data", "/home/wobbo", "/xdg/data/tottle"},
        {nullptr, "/home/wobbo", "/home/wobbo/.local/share/tottle"},
        {"", "/home/wobbo", "/home/wobbo/.local/share/tottle"},
        {"relative/data", "/home/wobbo", "/home/wobbo/.local/share/tottle"},
        {nullptr, nullptr, system + "/.local/share/tottle"},
        {nullptr, "", system + "/.local/share/tottle"},
        {nullptr, "relative/home", system + "/.local/share/tottle"},
        {"/xdg/data", nullptr, "/xdg/data/tottle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "unset") + ", " + (c.home ? c.home : "unset"));
        // Made anew in each round, so its destructor restores both variables before the next case.
        Environment env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.data);
        EXPECT_EQ(replaysFolder(), c.data + "/replays");
    }
}

// A user the system has no entry for, without HOME: there is no folder of the
// player's own, and a recording is not written at all (never into the folder
// the game plays in), with one line that says why.
TEST(UserData, WithoutAHomeFolderNothingIsRecorded) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be a user the system does not know";
    const test::TempFolder folder;
    // Open to everyone, so the child could write here after giving up root. The empty folder at
    // the end then means nothing was written, not that writing was denied.
    fs::permissions(folder.path(), fs::perms::all);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // A process that has given up root cannot take it back, so the change of user happens in a
    // child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string out;
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        // The group goes first, because after setuid the process may no longer change it. A
        // failure here adds a line that makes the final comparison fail.
        if (::chdir(folder.path().c_str()) != 0 || ::setgid(54321) != 0 || ::setuid(54321) != 0)
            out = "cannot become a user the system does not know\n";
        out += "data [" + userDataFolder() + "] replays [" + replaysFolder() + "]\n";
        ReplayFolder f(replaysFolder(), [&](const std::string& r) { out += r + "\n"; });
        const std::string whole = "# tottle replay 1\n# seed 7\n# settings none\nwait 100\n";
        // Three calls that would each record something, yet the expected output holds the reason
        // just once.
        f.update(whole);
        std::tm when{};
        f.keepGame(whole, when, 3, 100);
        f.save(whole + "key F1\n");
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[1024];
    // Reading ends when the last write end is closed, which is why the parent closes its own copy
    // before this loop.
    for (long n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(out, "data [] replays []\n"
                   "cannot record the game: no folder for the recordings: HOME is not set and the "
                   "system names no home folder for this user\n");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}
