#pragma once
// How a message shows text that came from outside (a file's bytes, a script's
// line): a terminal takes control characters as commands (a title, a cleared
// screen), so no message lets one through as it is. Plain C++.
#include <cstddef>
#include <string>
#include <string_view>

namespace tottle {

// A message quotes at most this many characters of what it quotes.
constexpr std::size_t QuotedCharacters = 80;

// Text as a message shows it: control characters (C0, DEL and C1) and bytes
// that are not UTF-8 as \xNN; at most `limit` characters (then "..."), all of
// them with std::string::npos.
std::string excerpt(std::string_view text, std::size_t limit = QuotedCharacters);

} // namespace tottle
