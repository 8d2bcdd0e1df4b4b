// The high-score panel in the real game, driven by scripts: a game that runs
// through all 50 levels (mazes without enemies, each cleared on the tick that
// loads it) ends on level 51 with the 1000 bonus and opens the name entry.
#include "Scenario.h"
#include <QImage>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

const std::string FirstGameOver = "key F1\nwait 6000\n";
const std::string PipLine = "51  Level  1000 Points  Pip";

std::string dots(int i) {
    return std::string(15 - i, ' ') + std::string(2 * i - 1, '.');
}

// A file's bytes: the numbers, then the lines, each ended by CR LF.
std::string fileOf(const std::vector<std::pair<int, int>>& scores,
                   const std::vector<std::string>& lines) {
    std::string s;
    for (auto [level, points] : scores)
        s += std::to_string(level) + "\r\n" + std::to_string(points) + "\r\n";
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// The table after one entry on top of the defaults.
std::string fileAfterOneEntry(const std::string& line) {
    std::vector<std::string> lines = {line};
    for (int i = 1; i <= 8; ++i) lines.push_back(dots(i));
    std::vector<std::pair<int, int>> scores(9, {1, 0});
    scores[0] = {51, 1000};
    return fileOf(scores, lines);
}

std::vector<std::string> strings(const QJsonValue& v) {
    std::vector<std::string> r;
    for (const QJsonValue& e : v.toArray()) r.push_back(e.toString().toStdString());
    return r;
}

std::pair<int, int> entry(const QJsonObject& dump, int i) {
    const QJsonArray e = dump.value("highScores").toArray().at(i - 1).toArray();
    return {e.at(0).toInt(), e.at(1).toInt()};
}

// The panel's state as one readable string, so a failure shows all of it.
std::string panelState(const QJsonObject& d) {
    auto flag = [&](const char* k) { return std::string(d.value(k).toBool() ? "1" : "0"); };
    return "panel=" + flag("highPanel") + " ok=" + flag("panelOK") +
           " box=" + flag("hightextEnabled") + " high=" + flag("imageHighEnabled") +
           " quit=" + flag("imageQuitEnabled") +
           " focus=" + d.value("focus").toString().toStdString();
}

const std::string NameEntry = "panel=1 ok=0 box=1 high=0 quit=0 focus=Hightext";
const std::string ShowingTable = "panel=1 ok=1 box=0 high=1 quit=1 focus=Buttonok";
const std::string Closed = "panel=0 ok=1 box=0 high=1 quit=1 focus=MainForm";

class HighScoreGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (int level = 1; level <= 50; ++level)
            folder.maze(level, {"XXXXXXXXXXXXXXXXXXXXXX", "XS                   X",
                                "XXXXXXXXXXXXXXXXXXXXXX"});
        folder.withSounds();
    }
    GameRun run(const std::string& script) {
        GameRun r = runGame(folder, script);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    GameFolder folder;
};

TEST_F(HighScoreGame, GameOverAfterTheLastLevelOpensTheNameEntry) {
    const GameRun r = run(FirstGameOver + "dump\n");
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(panelState(d), NameEntry);
    EXPECT_EQ(d.value("levelNo").toInt(), 51);
    EXPECT_EQ(d.value("point").toString(), "1000");
    EXPECT_FALSE(d.value("timerSpel").toObject().value("enabled").toBool());
    EXPECT_EQ(d.value("timerSpel").toObject().value("interval").toInt(), 1000);
    EXPECT_EQ(r.sounds().back(), "loop 9"); // the music is back
    EXPECT_FALSE(folder.exists("highscr.qwe"));
}

TEST_F(HighScoreGame, EnterPutsTheLineInPlaceAndWritesTheFile) {
    const GameRun r = run(FirstGameOver + "text Pip\ndump\nkey Enter\ndump\n");
    const auto d = r.dumps();
    EXPECT_EQ(d.at(0).value("hightext").toString(), "Pip");
    EXPECT_EQ(panelState(d.at(1)), ShowingTable);
    EXPECT_EQ(d.at(1).value("hightext").toString(), "");
    std::vector<std::string> lines = {PipLine};
    for (int i = 1; i <= 8; ++i) lines.push_back(dots(i));
    EXPECT_EQ(strings(d.at(1).value("highList")), lines);
    EXPECT_EQ(entry(d.at(1), 1), std::make_pair(51, 1000));
    EXPECT_EQ(entry(d.at(1), 9), std::make_pair(1, 0));
    EXPECT_EQ(folder.read("highscr.qwe"), fileAfterOneEntry(PipLine));
    EXPECT_FALSE(folder.exists("highscr.$$$"));
    EXPECT_TRUE(r.of("error").empty());
}

TEST_F(HighScoreGame, SecondEnterClosesThePanelAndEntersNothing) {
    const GameRun r = run(FirstGameOver + "text Pip\nkey Enter\nkey Enter\ndump\n");
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(panelState(d), Closed);
    EXPECT_EQ(strings(d.value("highList")).at(1), dots(1));
    EXPECT_EQ(folder.read("highscr.qwe"), fileAfterOneEntry(PipLine));
}

TEST_F(HighScoreGame, NothingButEnterEndsTheEntry) {
    // F-keys typed into the name box stay there; the Start area is refused.
    const GameRun r = run(FirstGameOver +
                          "text Pi\nkey F1\nkey F2\nkey F3\nkey F5\nkey Escape\nkey Tab\n"
                          "click ImageStart\nclick ImageHigh\nclick ImageQuit\nwait 1000\ndump\n");
    EXPECT_TRUE(r.of("closed").empty());
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(panelState(d), NameEntry);
    EXPECT_EQ(d.value("hightext").toString(), "Pi");
    EXPECT_FALSE(d.value("timerSpel").toObject().value("enabled").toBool());
    EXPECT_EQ(d.value("levelNo").toInt(), 51);
}

TEST_F(HighScoreGame, F2FromTheMainWindowGoesBackToTheNameBox) {
    // The credits' OK button, once hidden, leaves the focus with the main window.
    const GameRun r = run(FirstGameOver + "text Pi\nclick ImageCredit\nclick Button1\ndump\n"
                                          "key F2\ndump\ntext p\ndump\n");
    const auto d = r.dumps();
    EXPECT_EQ(d.at(0).value("focus").toString(), "MainForm");
    EXPECT_EQ(panelState(d.at(1)), NameEntry);
    EXPECT_EQ(d.at(2).value("hightext").toString(), "Pip");
}

TEST_F(HighScoreGame, NameIsKeptShort) {
    const GameRun r = run(FirstGameOver + "text Wobbo the baby\nkey Enter\ndump\n");
    EXPECT_EQ(strings(r.lastDump().value("highList")).at(0), "51  Level  1000 Points  Wobbo ");
}

// Typed as a keyboard types them, characters beyond the Basic Multilingual
// Plane arrive whole; an emoji is one character of the six a name holds.
TEST_F(HighScoreGame, EmojiGoIntoTheNameWholeAndCountAsOneCharacter) {
    const std::string smile = "\xF0\x9F\x98\x80", cat = "\xF0\x9F\x90\x88";
    struct Case {
        std::string typed, name;
    };
    const Case cases[] = {
        {smile, smile},
        {"Pip" + smile, "Pip" + smile},
        {smile + cat + smile + cat + smile + cat + smile, smile + cat + smile + cat + smile + cat},
        {"ab" + smile + "cdefg", "ab" + smile + "cde"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove(folder.path() / "highscr.qwe");
        const GameRun r = run(FirstGameOver + "text " + c.typed + "\ndump\nkey Enter\ndump\n");
        const auto d = r.dumps();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d.at(0).value("hightext").toString().toStdString(), c.name);
        const std::string line = "51  Level  1000 Points  " + c.name;
        EXPECT_EQ(strings(d.at(1).value("highList")).at(0), line);
        EXPECT_EQ(folder.read("highscr.qwe"), fileAfterOneEntry(line));
    }
}

TEST_F(HighScoreGame, EqualResultGoesBelowTheOlderOne) {
    const GameRun r = run(FirstGameOver + "text Pip\nkey Enter\nkey Enter\n" + FirstGameOver +
                          "dump\ntext Zed\nkey Enter\ndump\n");
    const auto d = r.dumps();
    EXPECT_EQ(panelState(d.at(0)), NameEntry);
    const auto lines = strings(d.at(1).value("highList"));
    EXPECT_EQ(lines.at(0), PipLine);
    EXPECT_EQ(lines.at(1), "51  Level  1000 Points  Zed");
    EXPECT_EQ(lines.at(2), dots(1));
    EXPECT_EQ(entry(d.at(1), 2), std::make_pair(51, 1000));
}

TEST_F(HighScoreGame, HighScoreAreaAndF2OpenAndCloseThePanel) {
    // F2 reaches the game only from the main window: once the OK button has
    // the focus, it keeps every key but Enter and SPACE.
    const GameRun r = run("key F2\ndump\nkey F2\ndump\nclick ImageHigh\ndump\n"
                          "click ImageHigh\ndump\nkey Space\ndump\n");
    const auto d = r.dumps();
    EXPECT_EQ(panelState(d.at(0)), ShowingTable);
    EXPECT_EQ(panelState(d.at(1)), ShowingTable);
    EXPECT_EQ(panelState(d.at(2)), Closed);
    EXPECT_EQ(panelState(d.at(3)), ShowingTable);
    EXPECT_EQ(panelState(d.at(4)), Closed);
    EXPECT_FALSE(folder.exists("highscr.qwe"));
}

TEST_F(HighScoreGame, RowNumberHighlightWalksEveryHalfSecond) {
    std::string script = "dump\n";
    for (int i = 0; i < 10; ++i) script += "wait 500\ndump\n";
    const GameRun r = run(script);
    std::vector<int> white;
    for (const QJsonObject& d : r.dumps()) white.push_back(d.value("highWhite").toInt());
    EXPECT_EQ(white, (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

// The walk goes on while the panel is hidden: shown again, its row numbers
// are as they would be had it stayed open all the while.
TEST_F(HighScoreGame, RowNumbersShownAgainAreWhereTheWalkHasGone) {
    const fs::path dir = folder.path();
    const GameRun open = run("key F2\nwait 1500\nshot " + (dir / "open.png").string() + "\ndump\n");
    const GameRun again = run("key F2\nshot " + (dir / "before.png").string() +
                              "\nclick Buttonok\nwait 1500\nkey F2\nshot " +
                              (dir / "again.png").string() + "\ndump\n");
    ASSERT_EQ(open.dumps().size(), 1u);
    ASSERT_EQ(again.dumps().size(), 1u);
    EXPECT_EQ(open.dumps()[0].value("highWhite").toInt(), 3);
    EXPECT_EQ(again.dumps()[0].value("highWhite").toInt(), 3);
    const QJsonArray p = open.dumps()[0].value("layout").toObject().value("HighPanel").toArray();
    const QRect numbers(p.at(0).toInt() + 40, p.at(1).toInt() + 48, 20, 151); // Label13 .. 21
    auto picture = [&](const char* name) {
        return QImage(QString::fromStdString((dir / name).string())).copy(numbers);
    };
    ASSERT_FALSE(picture("open.png").isNull());
    EXPECT_TRUE(picture("before.png") != picture("open.png")) << "row 9 white, not row 3";
    EXPECT_TRUE(picture("again.png") == picture("open.png")) << "shown again, not row 3 white";
}

TEST_F(HighScoreGame, StartUpReadsTheFileAndLatin1LinesShowAsText) {
    std::vector<std::pair<int, int>> scores(9, {1, 0});
    scores[0] = {7, 700};
    std::vector<std::string> lines(9, "");
    lines[0] = "7   Level   700 Points  Zo\xEB"; // written by an 8-bit program
    folder.write("highscr.qwe", fileOf(scores, lines));
    const GameRun r = run("dump\n" + FirstGameOver + "text Al\nkey Enter\n");
    const QJsonObject d = r.dumps().at(0);
    EXPECT_EQ(entry(d, 1), std::make_pair(7, 700));
    EXPECT_EQ(strings(d.value("highList")).at(0), "7   Level   700 Points  Zo\xC3\xAB");
    EXPECT_EQ(strings(d.value("highList")).at(1), "");
    scores.insert(scores.begin(), {51, 1000});
    scores.pop_back();
    lines[0] = "7   Level   700 Points  Zo\xC3\xAB"; // back as UTF-8
    lines.insert(lines.begin(), "51  Level  1000 Points  Al");
    lines.pop_back();
    EXPECT_EQ(folder.read("highscr.qwe"), fileOf(scores, lines));
}

TEST_F(HighScoreGame, BrokenFileGivesTheDefaultsAndIsLeftAlone) {
    const std::string broken = "three\r\nhundred\r\n";
    folder.write("highscr.qwe", broken);
    const GameRun r = run("dump\n");
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(entry(d, 1), std::make_pair(1, 0));
    EXPECT_EQ(strings(d.value("highList")).at(8), dots(9));
    EXPECT_TRUE(r.of("error").empty());
    EXPECT_EQ(folder.read("highscr.qwe"), broken);
}

TEST_F(HighScoreGame, FailedSaveIsReportedAndKeepsTheOldFile) {
    const std::string old = fileAfterOneEntry("51  Level  1000 Points  Old");
    folder.write("highscr.qwe", old);
    // The game runs on a disk that takes only a few bytes: its save fails half way.
    const GameRun r =
        runGame(folder, FirstGameOver + "text Pip\nkey Enter\ndump\n", 1, {}, RunLimits{200});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto errors = r.of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].value("text").toString(), "highscr.qwe: cannot save: File too large");
    const QJsonObject d = r.lastDump();
    EXPECT_EQ(panelState(d), ShowingTable); // the entry is over, and cannot go in twice
    EXPECT_EQ(strings(d.value("highList")).at(1), PipLine);
    EXPECT_EQ(folder.read("highscr.qwe"), old);
}

// The panels are drawn in the order they were made: the high-score panel lies
// over the credits, so with both open the table shows, and a game that ends
// while the credits are open shows its name box and takes the typed name.
TEST_F(HighScoreGame, TheTableLiesOverTheCredits) {
    const std::string both = (folder.path() / "both.png").string();
    const std::string over = (folder.path() / "over.png").string();
    const GameRun r = run("key F2\nclick ImageCredit\nshot " + both + "\ndump\n" +
                          "click Buttonok\nkey F1\nwait 100\nclick ImageCredit\nwait 6000\nshot " +
                          over + "\ntext Pip\ndump\n");
    const auto dumps = r.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const QJsonObject& d : dumps) {
        EXPECT_TRUE(d.value("panelCredit").toBool());
        EXPECT_TRUE(d.value("highPanel").toBool());
    }
    EXPECT_EQ(panelState(dumps[1]), NameEntry);
    EXPECT_EQ(dumps[1].value("hightext").toString(), "Pip");

    // In both pictures the table's black list and the name box's white show
    // where the credits' sky would be if it lay on top.
    auto at = [](const QJsonObject& d, const char* widget, int dx, int dy) {
        const QJsonArray p = d.value("layout").toObject().value(widget).toArray();
        return QPoint(p.at(0).toInt() + dx, p.at(1).toInt() + dy);
    };
    const QImage first(QString::fromStdString(both)), second(QString::fromStdString(over));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.pixelColor(at(dumps[0], "HighPanel", 200, 120)), QColor(Qt::black));
    EXPECT_EQ(second.pixelColor(at(dumps[1], "HighPanel", 200, 120)), QColor(Qt::black));
    EXPECT_EQ(second.pixelColor(at(dumps[1], "HighPanel", 250, 234)), QColor(Qt::white));
}

} // namespace
} // namespace tottle::test
