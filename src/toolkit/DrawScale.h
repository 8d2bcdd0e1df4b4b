#pragma once
#include <algorithm>

namespace tottle {

// How many times larger the game is drawn. It moves in twentieths, so that a
// cell of 20 pixels is always a whole number of pixels (36 at 1.8); 20
// twentieths is the game as it was designed. A length in the game's units
// becomes pixels rounded to the nearest, and a multiple of 20 exactly.
class DrawScale {
public:
    static constexpr int One = 20; // twentieths
    static constexpr int Largest = 4 * One;

    constexpr DrawScale() = default;
    static constexpr DrawScale ofTwentieths(int t) {
        return DrawScale(std::clamp(t, One, Largest));
    }
    static constexpr DrawScale whole(int s) { return ofTwentieths(s * One); }

    constexpr int twentieths() const { return t_; }
    constexpr double value() const { return t_ / double(One); }
    constexpr bool isOne() const { return t_ == One; }
    constexpr bool isWhole() const { return t_ % One == 0; }

    // Units to pixels, to the nearest (a half up); and pixels to the whole
    // units they hold.
    constexpr int px(int units) const { return floorDiv(units * t_ + One / 2, One); }
    constexpr int units(int pixels) const { return floorDiv(pixels * One, t_); }

    constexpr bool operator==(const DrawScale&) const = default;

private:
    constexpr explicit DrawScale(int t) : t_(t) {}
    static constexpr int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    int t_ = One;
};

} // namespace tottle
