// What the viewer of a recording works out: the games' times a headless pass
// notes, the part of the run it shows, the line over the window; and the kept
// games as their list shows them, with a Delete that removes the one file
// listed and no other.
#include "replay/Viewing.h"
#include "TempFolder.h"
#include "replay/KeptGames.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tottle;
using tottle::test::TempFolder;

TEST(Viewing, TheGamesTimesReadBackAndANoteCutShortIsNone) {
    const GameTimes t{{1200, 64000}, 91000};
    const auto back = parseGameTimes(gameTimesText(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->starts, t.starts);
    EXPECT_EQ(back->end, t.end);
    EXPECT_TRUE(parseGameTimes("end 0\n")); // a run that started no game

    for (const char* bad :
         {"", "start 5\n", "start 5\nend 9", "end 9\nstart 5\n", "start -1\nend 9\n",
          "start 5x\nend 9\n", "begin 5\nend 9\n", "end 9\nend 9\n", "start\nend 9\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseGameTimes(bad));
    }
}

TEST(Viewing, TheShownPartIsTheLastGameToTheEnd) {
    struct Case {
        const char* what;
        GameTimes t;
        Millis from, to;
    } cases[] = {
        {"one game", {{4000}, 60000}, 4000, 60000},
        {"games left before the last", {{4000, 9000, 30000}, 60000}, 30000, 60000},
        {"no game: the whole run", {{}, 15000}, 0, 15000},
        {"a start at the very end", {{60000}, 60000}, 60000, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownPart p = shownPart(c.t);
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
    }
}

TEST(Viewing, TimesAreMinutesAndSecondsAndHoursFromAnHourOn) {
    const std::pair<Millis, const char*> cases[] = {
        {0, "0:00"},     {999, "0:00"},          {7000, "0:07"},     {59999, "0:59"},
        {60000, "1:00"}, {765000, "12:45"},      {3599999, "59:59"}, {3723000, "1:02:03"},
        {-5, "0:00"},    {36000000, "10:00:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(clockText(ms), text) << ms;
}

TEST(Viewing, TheLineSaysReplayTheTimeOfTheWholeThePaceAndTheKeys) {
    struct Case {
        ReplayPace p;
        std::vector<const char*> has, hasNot;
    } cases[] = {
        {{7000, 48000, false, 1, false},
         {"Replay", "0:07 of 0:48", "P pause", "\u2190 slower", "\u2192 faster", "F5 or Esc"},
         {"paused", "\u00d7)"}},
        {{7000, 48000, true, 4, false}, {"0:07 of 0:48", "(paused)"}, {"4\u00d7"}},
        {{7000, 48000, false, 8, false}, {"(8\u00d7)"}, {"paused"}},
        // Never beyond the whole, nor before its start.
        {{99000, 48000, false, 1, false}, {"0:48 of 0:48"}, {}},
        {{-3000, 48000, false, 1, false}, {"0:00 of 0:48"}, {}},
        {{48000, 48000, false, 1, true}, {"0:48 of 0:48", "any key goes back"}, {"P pause"}},
    };
    for (const Case& c : cases) {
        const std::string line = replayLineText(c.p);
        for (const char* s : c.has) EXPECT_NE(line.find(s), std::string::npos) << line;
        for (const char* s : c.hasNot) EXPECT_EQ(line.find(s), std::string::npos) << line;
    }
}

// The line never hides the top of the maze where the window has black room
// round the picture: above it when there is a line's height, else beside it.
TEST(Viewing, TheLineGoesWhereItHidesNothingOfThePicture) {
    struct Case {
        const char* where;
        LineBox window, picture;
        LineBox box;
        bool column;
    } cases[] = {
        {"1920 x 1080 at 1: above",
         {0, 0, 1920, 1080},
         {560, 240, 800, 600},
         {560, 218, 800, 22},
         false},
        {"just a line's height above", {0, 0, 800, 622}, {0, 22, 800, 600}, {0, 0, 800, 22}, false},
        {"1920 x 1080 at 1.8: beside",
         {0, 0, 1920, 1080},
         {240, 0, 1440, 1080},
         {0, 0, 240, 1080},
         true},
        {"a window the picture fills: over",
         {0, 0, 800, 600},
         {0, 0, 800, 600},
         {0, 0, 800, 22},
         false},
        {"too narrow beside: over", {0, 0, 900, 600}, {50, 0, 800, 600}, {0, 0, 900, 22}, false},
    };
    for (const Case& c : cases) {
        const LinePlace p = replayLinePlace(c.window, c.picture, 22, 200);
        EXPECT_EQ(p.column, c.column) << c.where;
        EXPECT_EQ(std::vector<int>({p.box.x, p.box.y, p.box.width, p.box.height}),
                  std::vector<int>({c.box.x, c.box.y, c.box.width, c.box.height}))
            << c.where;
    }
    ReplayPace pace{7000, 48000, false, 2, false};
    EXPECT_EQ(
        replayColumnText(replayLineText(pace)),
        "Replay\n0:07 of 0:48\n(2\u00d7)\nP pause\n\u2190 slower\n\u2192 faster\nF5 or Esc end");
    pace.over = true;
    EXPECT_EQ(replayColumnText(replayLineText(pace)),
              "Replay\n0:07 of 0:48\nthe end: any key goes back");
}

TEST(KeptGames, ACopysNameGivesItsDateLevelAndPoints) {
    struct Case {
        const char* name;
        bool copy;
        const char* date;
        int level;
        long long points;
    } cases[] = {
        {"2027-05-06-070809-L12-3456.tts", true, "2027-05-06 07:08:09", 12, 3456},
        {"2027-05-06-070809-L1-0.tts", true, "2027-05-06 07:08:09", 1, 0},
        // A second game ended in the same second with the same result.
        {"2027-05-06-070809-L12-3456-2.tts", true, "2027-05-06 07:08:09", 12, 3456},
        {"last.tts", false, "", 0, 0},
        {"2027-05-06-070809-L12-3456.txt", false, "", 0, 0},
        {"2027-05-06-070809-12-3456.tts", false, "", 0, 0},
        {"2027-05-06-070809-L-3456.tts", false, "", 0, 0},
        {"2027-05-06-070809-L12.tts", false, "", 0, 0},
        {"notes.txt", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptGame g;
        ASSERT_EQ(readKeptGameName(c.name, g), c.copy);
        if (!c.copy) continue;
        EXPECT_EQ(g.date, c.date);
        EXPECT_EQ(g.level, c.level);
        EXPECT_EQ(g.points, c.points);
    }
}

namespace {

// A copy kept `hoursAgo` hours ago (its file's time).
void keep(const TempFolder& tmp, const std::string& name, int hoursAgo) {
    tmp.write(name, "# tottle replay 1\n# seed 1\n# settings none\nwait 10\n");
    fs::last_write_time(tmp.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

std::vector<std::string> names(const std::vector<KeptGame>& games) {
    std::vector<std::string> n;
    for (const KeptGame& g : games) n.push_back(g.name);
    return n;
}

} // namespace

TEST(KeptGames, NewestFirstByWhenKeptAndOtherFilesLeftOut) {
    TempFolder tmp;
    // Named by a clock set wrong: the file's time counts, not the name's.
    keep(tmp, "2099-01-01-000000-L3-10.tts", 30);
    keep(tmp, "2027-05-06-070809-L12-3456.tts", 2);
    keep(tmp, "2027-05-06-070809-L11-3456.tts", 2);
    keep(tmp, "2026-01-01-120000-L1-0.tts", 5);
    tmp.write("last.tts", "# tottle replay 1\n");
    tmp.write("notes.txt", "the player's");
    fs::create_directory(tmp.path() / "2027-01-01-000000-L1-1.tts"); // a folder, not a copy
    EXPECT_EQ(names(keptGames(tmp.path().string())),
              (std::vector<std::string>{
                  "2027-05-06-070809-L11-3456.tts", "2027-05-06-070809-L12-3456.tts",
                  "2026-01-01-120000-L1-0.tts", "2099-01-01-000000-L3-10.tts"}));

    std::string error;
    EXPECT_TRUE(keptGames(tmp.file("no such folder"), &error).empty());
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(KeptGames, DeleteRemovesTheFileListedAndNoOther) {
    TempFolder tmp;
    keep(tmp, "2027-05-06-070809-L12-3456.tts", 2);
    keep(tmp, "2027-05-06-070809-L11-3456.tts", 1);
    tmp.write("last.tts", "x");
    std::vector<KeptGame> listed = keptGames(tmp.path().string());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(deleteKeptGame(listed[1]), "");
    EXPECT_EQ(tmp.names(),
              (std::vector<std::string>{"2027-05-06-070809-L11-3456.tts", "last.tts"}));

    // Gone meanwhile, or another file in its place since the list was read:
    // nothing is deleted, and the answer says why.
    EXPECT_NE(deleteKeptGame(listed[1]).find("cannot delete"), std::string::npos);
    keep(tmp, listed[0].name, 0);
    const std::string why = deleteKeptGame(listed[0]);
    EXPECT_NE(why.find("changed since the list was read"), std::string::npos) << why;
    EXPECT_EQ(tmp.names(),
              (std::vector<std::string>{"2027-05-06-070809-L11-3456.tts", "last.tts"}));
}
