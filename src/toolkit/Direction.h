#pragma once
#include <cstdint>

namespace tottle {

// The way a figure faces or a balloon flies, as the game state holds it: clockwise
// from up, 1 to 4, the numbers a dump prints; None (0) is no way at all (no step
// asked for yet, a free balloon slot, an enemy that no longer walks).
enum class Direction : std::int32_t { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

inline constexpr int DirectionCount = 4; // Up .. Left
// The four ways, in their order from Up.
inline constexpr Direction AllDirections[DirectionCount] = {Direction::Up, Direction::Right,
                                                            Direction::Down, Direction::Left};

// The number a direction is written as: 0 to 4.
constexpr std::int32_t directionNumber(Direction d) {
    return static_cast<std::int32_t>(d);
}

// The n-th way from Up (0 to 3), as the rules draw one with Random(4).
constexpr Direction nthDirection(std::int32_t n) {
    return static_cast<Direction>(directionNumber(Direction::Up) + n);
}

// One of Up .. Left, not None.
constexpr bool isDirection(Direction d) {
    return d >= Direction::Up && d <= Direction::Left;
}

} // namespace tottle
