#pragma once
// The main window over a folder of the shipped mazes and sounds, headless as a
// script plays it, in the game's own faces, at the scale a test asks for.
#include "TempFolder.h"
#include "mainwindow/MainForm.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tottle::test {

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { substituteGameFonts(); }
    void SetUp() override {
        for (const auto& f : std::filesystem::directory_iterator(TOTTLE_DATA_DIR))
            if (f.is_regular_file())
                std::filesystem::copy(f.path(), folder.path() / f.path().filename());
        ctx.gameFolder = folder.path().string();
        form = std::make_unique<TMainForm>(ctx);
        form->show();
        form->FormActivate();
        QApplication::processEvents();
    }
    void TearDown() override { form.reset(); }
    // The game drawn s times larger, as the Settings window's Scale makes it.
    void drawAt(int s) {
        Settings set = form->settings();
        set.scale = scaleChoice(s);
        form->changeSettings(set);
        QApplication::processEvents();
    }

    TempFolder folder;
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    SplitMix64 rng;
    AppContext ctx{scheduler, rng, 7, true, Settings{}, std::string()};
    std::unique_ptr<TMainForm> form;
};

// The rows a label's text draws in, first and last (-1, -1 for none): the
// label drawn with its text against the label drawn without it.
inline std::pair<int, int> inkRows(const QImage& with, const QImage& without) {
    int first = -1, last = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace tottle::test
