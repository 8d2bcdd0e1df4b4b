#pragma once

namespace tottle {

// TimerSpel, the game tick: its interval in milliseconds while a game is under
// way, and while none is (the window has just opened, or the game is over).
inline constexpr int GameTickInterval = 100;
inline constexpr int NoGameInterval = 1000;

} // namespace tottle
