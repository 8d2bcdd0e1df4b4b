#pragma once
// The program put together: the clock, the windows, and the script driver,
// the recorder and the replay as the command line asks, in an application
// that is already made. main() reads the command line, opens what it names and
// makes the application; the tests that play the game inside their own
// process (tests/support/InProcessGame.h) start here too.
#include "cli/Options.h"
#include "replay/Recording.h"
#include "script/ScriptReader.h"
#include <optional>
#include <string>

namespace tottle {

class TottleApplication;

struct ProgramRun {
    Options options;                    // the command line, read and checked
    std::string startFolder;            // where the game was started: the command line's paths
    std::string gameFolder;             // the folder the game plays in
    std::optional<Recording> recording; // --replay's, read through
    std::optional<ScriptReader> script; // --script's lines, or the recording's
};

// Plays the run in app (made headless when the options say so) to its end:
// the exit status. JSON lines go to standard output, as the script driver
// writes them; the application's reports go there too while the run lasts.
int runProgram(TottleApplication& app, ProgramRun& run);

} // namespace tottle
