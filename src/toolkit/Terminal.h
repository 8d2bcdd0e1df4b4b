#pragma once
// Text for the terminal, through C's streams: the C++ streams (std::cout,
// std::cerr) cost a program that so much as includes them a quarter MiB of
// memory for their set-up, and the game writes little.
#include <string_view>

namespace tottle {

// Writes text to standard error as it is.
void writeErr(std::string_view text);
// Writes text to standard output as it is, and hands it on at once.
void writeOut(std::string_view text);

} // namespace tottle
