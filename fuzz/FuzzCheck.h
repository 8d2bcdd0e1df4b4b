#pragma once
// What the fuzz targets share: a check that stops the run with the failed
// condition, so that libFuzzer saves the input that broke a rule.
#include <cstdio>
#include <cstdlib>

namespace tottle::fuzz {

[[noreturn]] inline void checkFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

} // namespace tottle::fuzz

#define FUZZ_CHECK(cond)                                                                           \
    ((cond) ? static_cast<void>(0) : ::tottle::fuzz::checkFailed(#cond, __FILE__, __LINE__))
