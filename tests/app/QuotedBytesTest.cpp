// Every message that quotes bytes of a file or a script (a recording's, a
// script's, a settings file's) writes their control characters as \xNN: a
// terminal would take them as commands.
#include "Scenario.h"
#include <gtest/gtest.h>

using namespace tottle::test;

namespace {

const std::string Header = "# tottle replay 1\n# seed 1\n# settings none\n";

bool holdsControls(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    return false;
}

} // namespace

TEST(QuotedBytes, AMessageEscapesTheControlsOfWhatItQuotes) {
    // A terminal that took them would set its title and clear its screen.
    const std::string attack = "\x1B]0;pwned\x07\x1B[2J";
    const std::string shown = "\\x1B]0;pwned\\x07\\x1B[2J";
    // A setting's value ends where a ';' starts a comment.
    const std::string clear = "\x1B[2J\x07";
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        std::vector<std::string> args;
        int status;
        std::string shown;
    };
    const Case cases[] = {
        {"a recorded maze error",
         "rec.tts",
         Header + "wait 500\nkey F1\nwait 50\n# maze 1 error %1B]0;pwned%07%1B[2J\nwait 100\n",
         {"--replay", "rec.tts"},
         0,
         shown},
        {"a recording's bad block",
         "rec.tts",
         Header + "# maze 1 " + attack + "\n",
         {"--replay", "rec.tts"},
         2,
         shown},
        {"a recording's bad line",
         "rec.tts",
         Header + "key " + attack + "\n",
         {"--replay", "rec.tts"},
         2,
         shown},
        {"a script's bad line",
         "walk.txt",
         "wait 5\nclick " + attack + "\n",
         {"--seed", "1", "--script", "walk.txt"},
         2,
         shown},
        {"a setting's value",
         "odd.conf",
         "[display]\nscale=" + clear + "\n",
         {"--settings", "odd.conf", "--seed", "1", "--script", "walk.txt"},
         0,
         "\\x1B[2J\\x07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder dir;
        dir.withSounds();
        dir.maze(1, openMaze());
        dir.write("walk.txt", "wait 5\n");
        dir.write(c.file, c.bytes);
        Launch l;
        l.startFolder = dir.path();
        l.args = c.args;
        l.args.insert(l.args.begin(), "--headless");
        const GameRun r = runTottle(l);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_FALSE(holdsControls(r.err)) << r.err;
        EXPECT_FALSE(holdsControls(r.out)) << r.out;
    }
}
