// What About Tottle says: the name and version, the repository's licence
// whole, and the places the run keeps its files in, as it was given them.
#include "help/About.h"
#include "HowToPlayFacts.h"
#include "game/Maze.h"
#include "game/Rules.h"
#include "toolkit/Version.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace tottle;
using namespace tottle::help;
using namespace tottle::test;

namespace {

std::string licenceFile() {
    std::ifstream in(std::string(TOTTLE_SOURCE_DIR) + "/LICENSE", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace

TEST(About, TheNameTheVersionAndTheLicence) {
    const std::vector<Page> pages = about({});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].sections[0].heading, std::string(GameName) + " " + GameVersion);
    EXPECT_EQ(std::string(GameName), "Tottle");
    // The licence is the repository's, whole and unchanged.
    const std::string file = licenceFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::string(licenceText()), file);
    const Line& licence = lineNamed(pages, "Licence");
    EXPECT_EQ(licence.text.rfind(file.substr(0, file.find('\n')) + ". Copyright", 0), 0u)
        << licence.text;
    // Its page holds every word of it, its lines run on into paragraphs.
    std::string words;
    for (const std::string& t : pageTexts(pages[2]))
        if (!t.empty() && t != "Licence") words += t + " ";
    std::string flat;
    for (char c : file) {
        if (c == '\n') c = ' ';
        if (c != ' ' || (!flat.empty() && flat.back() != ' ')) flat += c;
    }
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    while (!words.empty() && words.back() == ' ') words.pop_back();
    EXPECT_EQ(words, flat);
    // The artwork, the sounds and the mazes are the game's own.
    const std::string own = lineNamed(pages, "The game's own").text;
    for (const char* w : {"pictures", "sounds", "mazes", "game's own"})
        EXPECT_NE(own.find(w), std::string::npos) << w;
}

TEST(About, WhereTheRunKeepsItsFiles) {
    const struct {
        FilePlaces places;
        const char* settings; // the settings line's place, or its words without one
        const char* recordings;
    } cases[] = {
        {{"/home/p/.local/share/tottle", "/home/p/.config/tottle/tottle.conf", "",
          "/home/p/.local/share/tottle/replays"},
         "/home/p/.config/tottle/tottle.conf",
         "/home/p/.local/share/tottle/replays"},
        {{"/tmp/game", "", "/tmp/own.conf", ""}, "/tmp/own.conf", "not recorded"},
        {{"/tmp/game", "", "", ""}, "reads and writes no settings file", "not recorded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places.gameFolder + " " + c.settings);
        const std::vector<Page> pages = about(c.places);
        const Line& folder = lineNamed(pages, "Game folder");
        EXPECT_EQ(folder.place, c.places.gameFolder);
        EXPECT_NE(folder.text.find(mazeFileName(1) + " to " + mazeFileName(LevelCount)),
                  std::string::npos);
        const Line& settings = lineNamed(pages, "Settings");
        EXPECT_NE((settings.place + settings.text).find(c.settings), std::string::npos);
        EXPECT_EQ(settings.text.find("never written") != std::string::npos,
                  !c.places.settingsRead.empty());
        const Line& recordings = lineNamed(pages, "Recordings");
        EXPECT_NE((recordings.place + recordings.text).find(c.recordings), std::string::npos);
    }
}
