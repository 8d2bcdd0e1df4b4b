#pragma once
// Text for the terminal, through C's streams: the C++ streams (std::cout,
// std::cerr) cost a program that so much as includes them a quarter MiB of
// memory for their set-up, and the game writes little.
#include <string>
#include <string_view>

namespace tottle {

// Writes text to standard error as it is.
void writeErr(std::string_view text);
// Writes text to standard output as it is, and hands it on at once.
void writeOut(std::string_view text);
// While a program that plays the game in its own process (the tests) catches
// them, the texts are appended to these strings instead; nullptr, nullptr
// gives them back to the terminal.
void catchTerminal(std::string* out, std::string* err);

} // namespace tottle
