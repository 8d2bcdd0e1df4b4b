#pragma once

namespace tottle {

// The way a figure faces or a balloon flies, as the game state holds it and a
// dump prints it: clockwise from up, 1 to 4; None (0) is no way at all (no step
// asked for yet, a free balloon slot, an enemy that no longer walks).
namespace Direction {
inline constexpr int None = 0;
inline constexpr int Up = 1;
inline constexpr int Right = 2;
inline constexpr int Down = 3;
inline constexpr int Left = 4;
inline constexpr int Count = 4; // Up .. Left
} // namespace Direction

constexpr bool isDirection(int dir) {
    return dir >= Direction::Up && dir <= Direction::Left;
}

} // namespace tottle
