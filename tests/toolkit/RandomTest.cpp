/*
 * Pins the generator to known outputs, because a fixed seed must give the same sequence of draws
 * every time, and checks how a raw output is brought into the range below n.
 */
#include "toolkit/Random.h"
#include <gtest/gtest.h>

using tottle::SplitMix64;

// Values worked out by hand from the generator's definition.
TEST(Random, FirstOutputsOfAFixedSeed) {
    SplitMix64 zero(0);
    EXPECT_EQ(zero.next(), 0xe220a8397b1dcdafULL);
    SplitMix64 g(12345);
    EXPECT_EQ(g.next(), 0x22118258a9d111a0ULL);
    EXPECT_EQ(g.next(), 0x346edce5f713f8edULL);
    EXPECT_EQ(g.next(), 0x1e9a57bc80e6721dULL);
}

TEST(Random, RandomTakesTheHighHalfScaledToN) {
    SplitMix64 g(12345);
    std::vector<unsigned> cells, coins, walls;
    // The first output's high half, 0x22118258, is about 0.13308 of 2^32; times 616 that is 81.98,
    // cut to 81. All three loops draw from one generator, so their order matters.
    for (int i = 0; i < 5; ++i) cells.push_back(g.Random(616));
    for (int i = 0; i < 5; ++i) coins.push_back(g.Random(2));
    for (int i = 0; i < 3; ++i) walls.push_back(g.Random(9));
    EXPECT_EQ(cells, (std::vector<unsigned>{81, 126, 73, 108, 312}));
    EXPECT_EQ(coins, (std::vector<unsigned>{0, 0, 0, 0, 1}));
    EXPECT_EQ(walls, (std::vector<unsigned>{1, 3, 6}));
}

TEST(Random, StaysBelowNAndReachesBothEnds) {
    SplitMix64 g(7);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        unsigned v = g.Random(4);
        ASSERT_LT(v, 4u);
        low |= v == 0;
        high |= v == 3;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(SplitMix64(99).Random(1), 0u);
}
