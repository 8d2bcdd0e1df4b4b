/*
 * Writes text to C's streams, or appends it to the strings that catchTerminal has set.
 */
#include "Terminal.h"
#include <cstdio>

namespace tottle {

namespace {
// Not owned: a string must live until catchTerminal replaces it. Each stream is caught by itself,
// so one may be null.
std::string* caughtOut = nullptr;
std::string* caughtErr = nullptr;
} // namespace

void writeErr(std::string_view text) {
    if (caughtErr) {
        caughtErr->append(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void writeOut(std::string_view text) {
    if (caughtOut) {
        caughtOut->append(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void catchTerminal(std::string* out, std::string* err) {
    caughtOut = out;
    caughtErr = err;
}

} // namespace tottle
