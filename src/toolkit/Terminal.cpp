#include "Terminal.h"
#include <cstdio>

namespace tottle {

void writeErr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace tottle
