#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tottle {

// tottle [--dir DIR | --user-data] [--seed N] [--headless] [--script FILE] [--settings FILE]
//        [--replay FILE]
// tottle --help | --version
//
// A file named on the command line is named from the folder the game was
// started in (the working directory, which the game never changes), not from
// the game folder it plays in; such a file goes through fromStartFolder().
struct Options {
    std::optional<std::string> dir;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    std::optional<std::string> script;   // "-" for standard input
    bool userData = false;               // play in the per-user game folder
    std::optional<std::string> settings; // a settings file to play with, read only
    std::optional<std::string> replay;   // a recording to play: --seed N --script FILE
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good
    bool help = false;
    bool version = false;
};

// One option of the command line: what it is called, the value it takes, what
// it does, and how it goes into ParsedOptions. The parser, --help and the
// manual page's OPTIONS all read this one table.
struct OptionEntry {
    const char* name;      // "--dir"
    const char* alias;     // "-h", or nullptr
    const char* valueName; // "DIR", or nullptr for an option without a value
    const char* help;      // one sentence or two, without line breaks
    void (*apply)(ParsedOptions& into, const std::string& value);
};
const std::vector<OptionEntry>& optionTable();

// The forms of the command line, each without the program's name:
// "[--dir DIR | --user-data] [--seed N] ...", "--help", "--version".
const std::vector<std::string>& synopsis();
// What each exit status means.
struct ExitStatusEntry {
    int status;
    const char* meaning;
};
const std::vector<ExitStatusEntry>& exitStatusHelp();

ParsedOptions parseOptions(const std::vector<std::string>& args);
// The text of --help: the synopsis, every option of the table and the exit
// status, wrapped to fit 80 columns.
std::string usage();
// The text of --version: "Tottle 1.0.0".
std::string versionText();
// A decimal from 0 to 2^64 - 1, nothing else.
std::optional<std::uint64_t> parseSeed(const std::string& text);

// A file the user named, as a path from the folder the game was started in
// (startFolder, the working directory main() noted); an absolute path
// stays as it is. Empty for a relative path when startFolder is unknown (empty).
std::string fromStartFolder(const std::string& startFolder, const std::string& path);

} // namespace tottle
