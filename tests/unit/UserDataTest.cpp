/*
 * Checks how a player's folder is filled from the shipped one, using real files in a temporary
 * folder, and which command lines are accepted. Both functions report failure through text: an
 * empty string means success.
 */
#include "app/UserData.h"
#include "TempFolder.h"
#include "app/Options.h"
#include <filesystem>
#include <gtest/gtest.h>

using namespace tottle;
namespace fs = std::filesystem;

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
    // The contents differ from the shipped maze 1, so an overwrite would show; highscr.qwe has no
    // shipped counterpart and must survive too.
    folder.write("mine/b1.qwe", "my own maze 1");
    folder.write("mine/highscr.qwe", "my scores");

    EXPECT_EQ(fillMissing((root / "shipped").string(), (root / "mine").string()), "");
    EXPECT_EQ(folder.read("mine/b1.qwe"), "my own maze 1");
    EXPECT_EQ(folder.read("mine/b50.qwe"), "shipped maze 50");
    EXPECT_EQ(folder.read("mine/sndfx.sdl"), "sounds");
    EXPECT_EQ(folder.read("mine/highscr.qwe"), "my scores");
    EXPECT_FALSE(folder.exists("mine/cmake_install.cmake"));
    // The name contains .qwe but does not end in it, so it is not copied.
    EXPECT_FALSE(folder.exists("mine/b51.qwe.orig"));
    for (const auto& e : fs::directory_iterator(root / "mine"))
        EXPECT_EQ(e.path().extension().string().find("part"), std::string::npos);
    EXPECT_NE(fillMissing((root / "nowhere").string(), (root / "mine").string()), "");
}

TEST(Options, TheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The largest seed is 2^64 - 1; one more is refused, not wrapped, and so is a negative one.
    // --headless is refused alone but accepted beside --script, and --dir cannot be combined with
    // --user-data.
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
        // The failure text reads args[0], so every case needs at least one argument.
        EXPECT_EQ(p.error.empty(), c.ok) << c.args[0] << " " << p.error;
    }
    EXPECT_EQ(*parseOptions({"--seed", "42"}).options.seed, 42u);
}
