#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tottle {

// tottle [--dir DIR | --user-data] [--seed N] [--headless] [--script FILE]
struct Options {
    std::optional<std::string> dir;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    std::optional<std::string> script; // "-" for standard input
    bool userData = false;             // play in the per-user game folder
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good
    bool help = false;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();
// A decimal from 0 to 2^64 - 1, nothing else.
std::optional<std::uint64_t> parseSeed(const std::string& text);

} // namespace tottle
