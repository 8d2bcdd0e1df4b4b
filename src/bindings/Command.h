#pragma once
#include "toolkit/Direction.h"

namespace tottle {

// What the player asks for: what a key, a menu area or a gamepad's button
// stands for. The play session answers each with an Outcome.
enum class Command {
    None, // a key that stands for nothing (a key press still flips AnimFrame)
    Throw,
    Start,      // Start (F1)
    HighScores, // High-Score (F2)
    EditMazes,  // Edit Maze (F3)
    Credits,    // Credit (F4)
    Quit,       // Quit (F5)
    WalkLeft,
    WalkRight,
    WalkUp,
    WalkDown,
    Pause,      // P
    Settings,   // the Settings window (F6)
    FullScreen, // full screen or a window (F11)
    Mute,       // all sound off or on again (M)
};

// The walk in a direction, and the direction a command walks (None for the
// other commands).
constexpr Command walkCommand(Direction d) {
    switch (d) {
    case Direction::Up: return Command::WalkUp;
    case Direction::Right: return Command::WalkRight;
    case Direction::Down: return Command::WalkDown;
    case Direction::Left: return Command::WalkLeft;
    case Direction::None: break;
    }
    return Command::None;
}

constexpr Direction walkDirection(Command c) {
    switch (c) {
    case Command::WalkUp: return Direction::Up;
    case Command::WalkRight: return Direction::Right;
    case Command::WalkDown: return Direction::Down;
    case Command::WalkLeft: return Direction::Left;
    default: return Direction::None;
    }
}

} // namespace tottle
