/*
 * Checks how the game reads a maze file and goes from level to level. A test writes its mazes into
 * a fresh game folder, plays a short key script in process on a fixed seed, and compares the JSON
 * states the script dumps. Cells count from 1 in reading order, 22 to a row and 28 rows, so the
 * last is 616. A game tick takes 100 ms of script time, and the waits are chosen to stop after a
 * given tick.
 */
#include "InProcessGame.h"
#include "toolkit/Random.h"
#include <gtest/gtest.h>

using namespace tottle::test;

namespace {
const std::string Open = "OOOOOOOOOOOOOOOOOOOOOO";

// The first tick after Start loads level 1.
GameRun startAndLoad(const GameFolder& dir, const std::string& more = "",
                     unsigned long long seed = 1) {
    // A maze without enemies allows one tick and no more: it is cleared as it loads, and the next
    // tick would look for maze 2, find no file and close the game.
    return playInProcess(dir, "key F1\nwait 100\ndump\n" + more, seed);
}

std::string row(const QJsonObject& d, int r) {
    std::string s;
    // Items and enemies show their pictures too, so a hash means a wall only in rows that hold
    // neither.
    for (int c = 1; c <= 22; ++c) s += cellVisible(d, at(r, c)) ? '#' : '.';
    return s;
}
} // namespace

TEST(LevelLoading, TheBorderIsAlwaysWall) {
    GameFolder dir;
    dir.withSounds();
    dir.maze(1, std::vector<std::string>(28, Open));
    QJsonObject d = startAndLoad(dir).lastDump();
    EXPECT_EQ(row(d, 1), std::string(22, '#'));
    EXPECT_EQ(row(d, 28), std::string(22, '#'));
    for (int r = 2; r <= 27; ++r) EXPECT_EQ(row(d, r), "#" + std::string(20, '.') + "#") << r;
    for (int k : {1, 22, 23, 616}) {
        std::string p = cellPicture(d, k);
        EXPECT_TRUE(p >= "b21" && p <= "b29") << p;
    }
    EXPECT_EQ(d["playerCell"].toInt(), 24); // no S: the default start
}

// Fixtures of the loader's rules, each checked on rows 2 and 3 and the start.
TEST(LevelLoading, ShortLinesCaseAndSeveralStarts) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string row2, row3;
        int start;
    };
    // A cell the file does not give takes the value above it: XOO under XOXO... opens column 3 and
    // copies columns 4 to 22, and a missing row equals the last one given. Of several starts the
    // earlier ones become open floor; the S in row 3, column 7 is cell 2 * 22 + 7 = 51.
    const Case cases[] = {
        {"a one-line file is all walls", {}, std::string(22, '#'), std::string(22, '#'), 24},
        {"XO then walls from row 1",
         {std::string(22, 'X'), "XO"},
         "#." + std::string(20, '#'),
         "#." + std::string(20, '#'),
         24},
        {"lowercase s f o are walls",
         {std::string(22, 'X'), "XsfoOOOOOOOOOOOOOOOOOX", Open},
         "####" + std::string(17, '.') + "#",
         "#" + std::string(20, '.') + "#",
         24},
        {"the last S is the start",
         {std::string(22, 'X'), "XSOOOOOOOOOOOOOOOOOOOX", "XOOOOOSOOOOOOOOOOOOOOX", Open},
         "#" + std::string(20, '.') + "#",
         "#" + std::string(20, '.') + "#",
         51},
        {"a short row repeats the row above",
         {std::string(22, 'X'), "XOXOOOOOOOOOOOOOOOOOOX", "XOO"},
         "#.#" + std::string(18, '.') + "#",
         "#.." + std::string(18, '.') + "#",
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder dir;
        dir.withSounds();
        dir.maze(1, c.rows);
        QJsonObject d = startAndLoad(dir).lastDump();
        EXPECT_EQ(row(d, 2), c.row2);
        EXPECT_EQ(row(d, 3), c.row3);
        EXPECT_EQ(d["playerCell"].toInt(), c.start);
        QJsonObject p = d["player"].toObject();
        // For cell 51, 50 % 22 = 6 gives left 120 and 50 / 22 = 2 gives top 40.
        EXPECT_EQ(p["left"].toInt(), 20 * ((c.start - 1) % 22));
        EXPECT_EQ(p["top"].toInt(), 20 * ((c.start - 1) / 22));
        EXPECT_EQ(p["picture"].toString(), "b43");
        EXPECT_TRUE(p["visible"].toBool());
    }
}

TEST(LevelLoading, LoneLfAndLoneCrDecodeLikeCrLf) {
    const std::vector<std::string> rows = {"XXXXXXXXXXXXXXXXXXXXXX", "XSOOFOOEOOAOOKOODOOOOX",
                                           "XOXOXOXOXOXOXOXOXOXOXX"};
    std::vector<QJsonObject> dumps;
    // The runs share one seed, so even the randomly drawn wall pictures must agree between the
    // three line ends.
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        GameFolder dir;
        dir.withSounds();
        dir.maze(1, rows, eol);
        QJsonObject d = startAndLoad(dir).lastDump();
        dumps.push_back(d);
    }
    for (const char* f : {"cellsVisible", "cellsPicture", "objects", "playerCell"}) {
        EXPECT_EQ(dumps[0][f], dumps[1][f]) << f;
        EXPECT_EQ(dumps[0][f], dumps[2][f]) << f;
    }
    // Objects are listed in reading order. The row holds five, F, E, A, K and D, so index 5 is the
    // first slot without one and reads Q.
    QJsonArray o = dumps[0]["objects"].toArray();
    EXPECT_EQ(o[0].toArray()[0].toString(), "F");
    EXPECT_EQ(o[1].toArray(), (QJsonArray{"E", at(2, 8), 0}));
    EXPECT_EQ(o[5].toArray()[0].toString(), "Q");
}

// The wall pictures and the enemy's direction follow the generator in reading order.
TEST(LevelLoading, DrawsFollowTheGeneratorInReadingOrder) {
    GameFolder dir;
    dir.withSounds();
    const int enemyCell = at(4, 5); // not in line with the start: it does not aim
    std::vector<std::string> rows(1, std::string(22, 'X'));
    rows.push_back("XSOOOOOOOOOOOOOOOOOOOX");
    rows.push_back("X" + std::string(20, 'O') + "X");
    rows.push_back("XOOOFOOOOOOOOOOOOOOOOX");
    dir.maze(1, rows); // the rows after the fourth repeat it
    const unsigned long long seed = 77;
    QJsonObject d = startAndLoad(dir, "", seed).lastDump();

    // A second generator on the same seed repeats the loader's draws. The loop must draw exactly
    // where the loader does: one draw too many or too few puts every later cell out of step.
    tottle::SplitMix64 g(seed);
    g.Random(2); // the tick's first draw: the animation frame
    int enemyDir = 0;
    for (int k = 1; k <= 616; ++k) {
        int r = (k - 1) / 22 + 1, c = (k - 1) % 22 + 1;
        // Row 4 is copied down, so enemies stand in column 5 of rows 4 to 27, while row 28 is
        // border and draws a wall. The lower enemies' directions are drawn just to keep in step.
        if (k == enemyCell || (r > 4 && r < 28 && c == 5)) {
            int dirDrawn = static_cast<int>(g.Random(4)) + 1;
            if (k == enemyCell) enemyDir = dirDrawn;
        } else if (r == 1 || r == 28 || c == 1 || c == 22) {
            // The draw may sit inside the assertion because its arguments are evaluated once. Open
            // cells take no draw.
            ASSERT_EQ(cellPicture(d, k), "b2" + std::to_string(g.Random(9) + 1)) << "cell " << k;
        }
    }
    QJsonArray enemy = d["objects"].toArray()[0].toArray();
    EXPECT_EQ(enemy, (QJsonArray{"F", enemyCell, enemyDir}));
    EXPECT_EQ(cellPicture(d, enemyCell), "b11"); // faces up until its first step
}

TEST(LevelProgress, AMazeWithoutEnemiesIsClearedOnItsLoadingTick) {
    GameFolder dir;
    dir.withSounds();
    dir.maze(1, {std::string(22, 'X'), "XSOOOOOOOOOOOOOOOOOOOX", Open});
    dir.maze(2, {std::string(22, 'X'), "XOOSOOOOOOOOOOOOOOOOOX", Open});
    GameRun run = playInProcess(dir, "key F1\nwait 100\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    // The level number has already moved on, but loadLevel leaves the loading to the next tick, so
    // the player still stands at maze 1's start.
    EXPECT_EQ(d[0]["levelNo"].toInt(), 2);
    EXPECT_EQ(d[0]["levelText"].toString(), "2");
    EXPECT_EQ(d[0]["loadLevel"].toInt(), 1);
    EXPECT_EQ(d[0]["playerCell"].toInt(), 24);
    EXPECT_EQ(d[1]["playerCell"].toInt(), 26); // level 2 loaded on the next tick
    EXPECT_EQ(d[1]["levelNo"].toInt(), 3);
}

TEST(LevelProgress, AMissingMazeShowsTheFileErrorAndCloses) {
    GameFolder dir;
    dir.withSounds();
    dir.maze(1, {std::string(22, 'X'), "XSOOOOOOOOOOOOOOOOOOOX", Open});
    GameRun run = playInProcess(dir, "key F1\nwait 100\ndump\nwait 1000\ndump\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.of("message").size(), 1u);
    EXPECT_EQ(run.of("message")[0]["text"].toString(), "File error. Run setup-file again");
    EXPECT_EQ(run.of("message")[0]["t"].toInt(), 200); // the tick that loads level 2
    ASSERT_EQ(run.of("closed").size(), 1u);
    EXPECT_EQ(run.dumps().size(), 1u); // nothing after the close ran
}

TEST(LevelProgress, ClearingLevelFiftyEndsTheGameWithTheBonus) {
    GameFolder dir;
    dir.withSounds();
    // Five characters are enough for a row: columns 6 to 22 take the wall from the row above.
    for (int level = 1; level <= 50; ++level) dir.maze(level, {std::string(22, 'X'), "XSOOX"});
    // 50 levels clear on 50 loading ticks (two ticks each: load, then the next load).
    GameRun run = playInProcess(dir, "key F1\nwait 5000\ndump\nwait 100\ndump\n");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    // After 5000 ms the level stands at 51 with the timer still running; the next tick finds no
    // level left to play, stops the timer and gives the 1000 points.
    EXPECT_EQ(d[0]["levelText"].toString(), "51");
    EXPECT_EQ(d[0]["timerSpel"].toObject()["enabled"].toBool(), true);
    EXPECT_EQ(d[1]["score"].toInt(), 1000);
    EXPECT_EQ(d[1]["point"].toString(), "1000");
    EXPECT_EQ(d[1]["visaPoint"].toObject()["caption"].toString(), "1000");
    EXPECT_FALSE(d[1]["timerSpel"].toObject()["enabled"].toBool());
    EXPECT_EQ(d[1]["timerSpel"].toObject()["interval"].toInt(), 1000);
    EXPECT_TRUE(d[1]["highPanel"].toBool());
    EXPECT_EQ(d[1]["cellsVisible"], d[0]["cellsVisible"]); // the board keeps maze 50
}
