#pragma once
#include <cstdint>

namespace tottle {

// The game's one random generator. A seed and a script reproduce a game on any
// machine, so every draw goes through Random(n) in the order the rules give.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed = 0) : state_(seed) {}
    void seed(std::uint64_t s) { state_ = s; }
    std::uint64_t state() const { return state_; }
    std::uint64_t next();
    // A uniform integer from 0 to n - 1, for n from 1 to 2^32 - 1.
    std::uint32_t Random(std::uint32_t n);

private:
    std::uint64_t state_;
};

} // namespace tottle
