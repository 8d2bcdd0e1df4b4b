#pragma once
// The game played inside the test process, as
//
//   tottle --dir FOLDER --headless --seed N --script SCRIPT [--settings FILE]
//
// plays it: the program's own runProgram (src/app/Program.h) in the tests'
// headless application, on a script from memory, its standard output and
// standard error caught. For the tests of what the game does with a script;
// where the separate process is the point (options, exit codes, signals,
// standard input, the real window), runGame and LiveGame start the binary.
#include "LiveGame.h"
#include "Scenario.h"
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tottle::test {

struct InProcessOptions {
    unsigned long long seed = 1;
    std::optional<std::string> settings; // --settings FILE
};

// Plays the whole script in `folder`, the game folder (a relative path is
// named from the test's working directory, as from the folder the game was
// started in), and returns what the game printed: standard output's lines as
// events, standard error as text, and the exit status.
GameRun playInProcess(const std::filesystem::path& folder, const std::string& script,
                      const InProcessOptions& options = {});

// As runGame: the folder, the script, the seed and the options after them,
// of which the program takes --settings FILE here (any other is refused: it
// wants the binary).
GameRun playInProcess(const GameFolder& folder, const std::string& script,
                      unsigned long long seed = 1, const std::vector<std::string>& extraArgs = {});

} // namespace tottle::test
