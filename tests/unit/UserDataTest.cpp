#include "app/UserData.h"
#include "app/Options.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tottle;
namespace fs = std::filesystem;

namespace {
void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(UserData, FillsOnlyWhatIsMissingAndOnlyGameFiles) {
    const fs::path root = fs::temp_directory_path() / ("tottle-user-" + std::to_string(::getpid()));
    fs::create_directories(root / "shipped");
    put(root / "shipped" / "b1.qwe", "shipped maze 1");
    put(root / "shipped" / "b50.qwe", "shipped maze 50");
    put(root / "shipped" / "sndfx.sdl", "sounds");
    put(root / "shipped" / "cmake_install.cmake", "not the game's");
    put(root / "shipped" / "b51.qwe.orig", "not a maze");
    fs::create_directories(root / "mine");
    put(root / "mine" / "b1.qwe", "my own maze 1");
    put(root / "mine" / "highscr.qwe", "my scores");

    EXPECT_EQ(fillMissing((root / "shipped").string(), (root / "mine").string()), "");
    EXPECT_EQ(get(root / "mine" / "b1.qwe"), "my own maze 1");
    EXPECT_EQ(get(root / "mine" / "b50.qwe"), "shipped maze 50");
    EXPECT_EQ(get(root / "mine" / "sndfx.sdl"), "sounds");
    EXPECT_EQ(get(root / "mine" / "highscr.qwe"), "my scores");
    EXPECT_FALSE(fs::exists(root / "mine" / "cmake_install.cmake"));
    EXPECT_FALSE(fs::exists(root / "mine" / "b51.qwe.orig"));
    for (const auto& e : fs::directory_iterator(root / "mine"))
        EXPECT_EQ(e.path().extension().string().find("part"), std::string::npos);
    EXPECT_NE(fillMissing((root / "nowhere").string(), (root / "mine").string()), "");
    fs::remove_all(root);
}

TEST(Options, TheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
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
