#pragma once
#include <string>

namespace tottle::test {

// Every byte value but CR and LF, so a round trip shows any byte that changes.
inline std::string everyByteButLineEnds() {
    std::string s;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') s += static_cast<char>(b);
    return s;
}

} // namespace tottle::test
