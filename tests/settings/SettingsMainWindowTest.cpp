// A change made in the main window is saved, and a save the game refuses
// says why in the Settings window's error line while the change holds.
#include "TempFolder.h"
#include "mainwindow/MainForm.h"
#include "settings/SettingsWindow.h"
#include "toolkit/Tick.h"
#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

TEST(SettingsMainWindow, ALinkToAFileNotTheGamesIsRefusedInTheErrorLine) {
    const TempFolder game, home;
    for (const auto& f : fs::directory_iterator(TOTTLE_DATA_DIR))
        fs::copy(f.path(), game.path() / f.path().filename());
    const fs::path before = fs::current_path();
    fs::current_path(game.path());
    const std::string gitconfig = "[core]\n\teditor = vim\n";
    home.write(".gitconfig", gitconfig);
    fs::create_directories(home.path() / ".config/tottle");
    const std::string path = home.file(".config/tottle/tottle.conf");
    fs::create_symlink("../../.gitconfig", path);

    VirtualClock clock;
    TimerScheduler scheduler{clock};
    SplitMix64 rng;
    AppContext ctx{scheduler, rng, 7, true, Settings{}, path};
    {
        TMainForm form(ctx);
        Settings s = form.settings();
        s.music = false;
        form.changeSettings(s, "sound", "music");
        EXPECT_FALSE(form.settings().music); // the change holds for this game
        EXPECT_EQ(form.settingsWindow().writeError().toStdString(),
                  path + ": cannot save: it leads to " + home.file(".config/tottle") +
                      "/../../.gitconfig, not a settings file of the game's; nothing was saved");
        // The same change saved where it can be: the line clears.
        fs::remove(path);
        form.changeSettings(s, "sound", "music");
        EXPECT_EQ(form.settingsWindow().writeError(), "");
    }
    fs::current_path(before);
    EXPECT_EQ(home.read(".gitconfig"), gitconfig);
    EXPECT_EQ(home.read(".config/tottle/tottle.conf"), "[sound]\nmusic=false\n");
}

} // namespace
} // namespace tottle::test
