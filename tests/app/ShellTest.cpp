#include "Scenario.h"
#include <cstdio>
#include <gtest/gtest.h>

using namespace tottle::test;

TEST(StartUp, TheWindowWaitsForStartWithAnEmptyField) {
    GameFolder dir;
    dir.withSounds();
    GameRun run = runGame(dir, "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.of("error").empty());
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"loop 9"}));
    QJsonObject d = run.lastDump();
    EXPECT_EQ(d["t"].toInt(), 0);
    EXPECT_EQ(d["point"].toString(), "0");
    EXPECT_EQ(d["levelText"].toString(), "1");
    EXPECT_EQ(d["energy"].toInt(), 100);
    EXPECT_EQ(d["ammo"].toInt(), 100);
    EXPECT_EQ(d["ammoColor"].toString(), "blue");
    EXPECT_EQ(d["timerSpel"].toObject()["enabled"].toBool(), false);
    EXPECT_EQ(d["timerSpel"].toObject()["interval"].toInt(), 1000);
    EXPECT_TRUE(d["timerHigh"].toObject()["enabled"].toBool());
    EXPECT_TRUE(d["timerCool"].toObject()["enabled"].toBool());
    EXPECT_FALSE(d["timerScore"].toObject()["enabled"].toBool());
    EXPECT_EQ(d["cellsVisible"].toString(), QString(616, QLatin1Char('0')));
    for (int k = 1; k <= 616; ++k) ASSERT_EQ(cellPicture(d, k), "b1");
    EXPECT_EQ(d["loadLevel"].toInt(), 1);
    EXPECT_EQ(d["animFrame"].toInt(), 1);
    EXPECT_EQ(d["halfTick"].toInt(), 1);
    EXPECT_EQ(d["visaPoint"].toObject()["top"].toInt(), -40);
    EXPECT_FALSE(d["visaPoint"].toObject()["visible"].toBool());
    EXPECT_EQ(d["focus"].toString(), "MainForm");
    EXPECT_FALSE(d["paused"].toBool());
    EXPECT_FALSE(d["highPanel"].toBool());
    EXPECT_FALSE(d["panelCredit"].toBool());
}

TEST(StartUp, AMissingSoundLibraryIsReportedOnceAndTheGameGoesOn) {
    GameFolder dir;
    GameRun run = runGame(dir, "activate\nactivate\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.of("error").size(), 1u);
    EXPECT_NE(run.of("error")[0]["text"].toString().indexOf("sndfx.sdl"), -1);
    EXPECT_EQ(run.lastDump()["loadLevel"].toInt(), 1); // the game state was reset all the same
}

TEST(StartUp, ActivatingAgainChangesNothing) {
    GameFolder dir;
    dir.withSounds();
    GameRun run = runGame(dir, "wait 350\ndump\nactivate\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0], QJsonObject(d[1]));
    EXPECT_EQ(run.sounds().size(), 1u); // NewGame (and its music) ran once
}

TEST(Layout, CentresTheGameForAnyWindowSize) {
    struct Size {
        int w, h;
    };
    GameFolder dir;
    dir.withSounds();
    std::string script;
    const Size sizes[] = {{1367, 768}, {800, 600}, {640, 480}, {1920, 1080}, {1, 1}};
    for (Size s : sizes)
        script += "resize " + std::to_string(s.w) + " " + std::to_string(s.h) + "\ndump\n";
    GameRun run = runGame(dir, script);
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(sizes));
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const Size s = sizes[i];
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        QJsonObject l = dumps[i]["layout"].toObject();
        ASSERT_EQ(l["W"].toInt(), s.w);
        ASSERT_EQ(l["H"].toInt(), s.h);
        auto at = [&](const char* n) {
            QJsonArray a = l[n].toArray();
            return std::pair{a[0].toInt(), a[1].toInt()};
        };
        const int L = s.w / 2 - 400, T = s.h / 2 - 300;
        EXPECT_EQ(at("Imageback"), std::pair(L, T));
        EXPECT_EQ(at("PanelSpel"), std::pair(s.w / 2 - 220, s.h / 2 - 280));
        EXPECT_EQ(at("PanelSpel"), std::pair(L + 180, T + 20));
        EXPECT_EQ(at("PanelCredit"), std::pair(s.w / 2 - 200, s.h / 2 - 140 - 50));
        EXPECT_EQ(at("HighPanel"), std::pair(s.w / 2 - 194, s.h / 2 - 142 - 50));
        EXPECT_EQ(at("ImageStart"), std::pair(L + 12, T + 28));
        EXPECT_EQ(at("ImageHigh"), std::pair(L + 14, T + 116));
        EXPECT_EQ(at("ImageMazes"), std::pair(L + 15, T + 227));
        EXPECT_EQ(at("ImageCredit"), std::pair(L + 15, T + 328));
        EXPECT_EQ(at("ImageQuit"), std::pair(L + 14, T + 416));
        EXPECT_EQ(at("Labelpause"), std::pair(L + 21, T + 1));
        EXPECT_EQ(at("GaugeAm"), std::pair(L + 70, T + 495)); // one pixel above its design place
        EXPECT_EQ(at("Gauge"), std::pair(L + 70, T + 535));
        EXPECT_EQ(at("Point"), std::pair(L + 669, T + 459));
        EXPECT_EQ(at("LevelText"), std::pair(L + 686, T + 495));
    }
    EXPECT_EQ(dumps[0]["layout"].toObject()["Imageback"].toArray()[0].toInt(), 283);
}

// A window takes memory for each of its pixels: headless it is at most 7680 x
// 4320 pixels either way round, in the window as large as the screen; a larger
// size is made as large as that and said so, and every size up to it as asked.
TEST(Layout, AWindowIsAtMostAsLargeAsTheLargestScreens) {
    struct Case {
        int w, h;
        int scale;        // the --settings scale, 0 for the default
        int madeW, madeH; // in the game's units, as the dump gives them
    };
    const Case cases[] = {
        {3840, 2160, 0, 3840, 2160}, {7680, 4320, 0, 7680, 4320}, {2160, 3840, 0, 2160, 3840},
        {4320, 7680, 0, 4320, 7680}, {7681, 100, 0, 7680, 100},   {100, 7681, 0, 100, 7680},
        {7680, 4321, 0, 7680, 4320}, {4321, 7680, 0, 4320, 7680}, {16384, 16384, 0, 7680, 4320},
        {3840, 2160, 2, 3840, 2160}, {3841, 2160, 2, 3840, 2160}, {16384, 16000, 3, 2560, 1440},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + " " + std::to_string(c.h);
        SCOPED_TRACE(size + " at scale " + std::to_string(c.scale));
        GameFolder dir;
        dir.withSounds();
        std::vector<std::string> args;
        if (c.scale) {
            dir.write("scale.conf", "[display]\nscale=" + std::to_string(c.scale) + "\n");
            args = {"--settings", dir.file("scale.conf")};
        }
        const GameRun run =
            runGame(dir, "wait 100\nresize " + size + "\nwait 100\ndump\n", 1, args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject l = run.lastDump()["layout"].toObject();
        EXPECT_EQ(l["W"].toInt(), c.madeW);
        EXPECT_EQ(l["H"].toInt(), c.madeH);
        const bool said = c.madeW != c.w || c.madeH != c.h;
        const std::string most = c.h > c.w ? "4320 x 7680" : "7680 x 4320";
        const std::string note = "tottle: script line 2: resize " + size +
                                 ": larger than a headless window (" + most +
                                 " pixels); the window is made " + std::to_string(c.madeW) + " x " +
                                 std::to_string(c.madeH) + "\n";
        EXPECT_EQ(run.err.find(note) != std::string::npos, said) << run.err;
    }

    // In the window: as large as the screen at most.
    GameFolder dir;
    dir.withSounds();
    dir.write("big.txt", "wait 100\nresize 640 480\ndump\nresize 16384 16384\nwait 100\ndump\n");
    Launch l;
    l.args = {"--dir", dir.path().string(), "--seed", "1", "--script", dir.file("big.txt")};
    l.env = {{"QT_QPA_PLATFORM", "offscreen"},
             {"SDL_AUDIODRIVER", "dummy"},
             {"XDG_DATA_HOME", dir.file("data")}};
    const GameRun run = runTottle(l);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps().size(), 2u);
    EXPECT_EQ(run.dumps()[0]["layout"].toObject()["W"].toInt(), 640);
    EXPECT_EQ(run.dumps()[0]["layout"].toObject()["H"].toInt(), 480);
    const std::string said = "tottle: script line 4: resize 16384 16384: larger than the screen (";
    const std::size_t at = run.err.find(said);
    ASSERT_NE(at, std::string::npos) << run.err;
    int screenW = 0, screenH = 0;
    ASSERT_EQ(std::sscanf(run.err.c_str() + at + said.size(), "%d x %d", &screenW, &screenH), 2);
    EXPECT_LT(screenW, 16384);
    EXPECT_EQ(run.dumps()[1]["layout"].toObject()["W"].toInt(), screenW);
    EXPECT_EQ(run.dumps()[1]["layout"].toObject()["H"].toInt(), screenH);
}

TEST(Driver, BadLinesAndOptionsEndWithStatusTwo) {
    GameFolder dir;
    dir.withSounds();
    struct Case {
        const char* script;
        int dumpsBefore;
    };
    for (Case c : {Case{"dump\njump 3\ndump\n", 1}, Case{"wait -1\n", 0}, Case{"key Pause\n", 0},
                   Case{"select FormMaze.Listm 51\n", 0}, Case{"resize 10\n", 0}}) {
        SCOPED_TRACE(c.script);
        GameRun run = runGame(dir, c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("line"), std::string::npos) << run.err;
        EXPECT_EQ(run.dumps().size(), static_cast<std::size_t>(c.dumpsBefore));
    }
    GameRun missingDir = runGame(dir, "dump\n", 1, {"--dir", "/nonexistent/tottle"});
    EXPECT_EQ(missingDir.status, 2);
    GameRun badSeed = runGame(dir, "dump\n", 1, {"--seed", "18446744073709551616"});
    EXPECT_EQ(badSeed.status, 2);
}

TEST(Driver, CommentsBlankLinesAndTheLargestSeed) {
    GameFolder dir;
    dir.withSounds();
    GameRun run = runGame(dir, "# a comment\n\n   \ndump\r\n", 18446744073709551615ULL);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.dumps().size(), 1u);
}

TEST(Sound, MusicAtStartUpStopsAtStartAndStartAgainRestartsTheFanfare) {
    GameFolder dir;
    dir.withSounds();
    // A walled-in enemy keeps the level going and never throws.
    dir.maze(1, {std::string(22, 'X'), "XSOOOOOOOOOOOOOOOOOXXX", "XOOOOOOOOOOOOOOOOOOXFX",
                 std::string(22, 'X')});
    GameRun run = runGame(dir, "wait 500\nkey F1\nwait 300\nkey F1\nwait 100\n");
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"loop 9", "loop 9", "stop 9", "play 8",
                                                      "loop 9", "stop 9", "play 8"}));
    auto s = run.of("sound");
    EXPECT_EQ(s[0]["t"].toInt(), 0);
    EXPECT_EQ(s[3]["t"].toInt(), 500);
}
