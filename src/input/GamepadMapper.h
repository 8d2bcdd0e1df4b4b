#pragma once
// What a gamepad's buttons and left stick mean to the game, the same for every
// controller SDL knows (SDL maps each to one layout: A south, B east, the
// D-pad, Back, Start, the sticks). Plain C++ over SDL's numbers for the
// buttons and axes (SDL_GameControllerButton, SDL_GameControllerAxis).
#include <optional>

namespace tottle {

// What a press on a pad asks for.
enum class PadAction {
    Up, // the D-pad or the left stick: the arrows
    Right,
    Down,
    Left,
    South, // A: SPACE (a focused OK button takes it as a click)
    East,  // B: Escape
    Start, // F1 with no game running, P while one runs
    Back,  // Back (Select): F2
};

// The key a press is, by the script language's name ("Up", "Space", "F1").
// Start is F1 while no game runs and P while one does (paused or not).
const char* padKeyName(PadAction a, bool gameRunning);

// One pad's buttons and left stick, turned into presses. A button is pressed
// when it goes down; the stick presses an arrow once each time it is pushed
// past half way along an axis, and again only after it has come back inside
// the dead zone, a quarter of the way (or has been pushed the other way).
// The other buttons, the right stick and the triggers mean nothing.
class GamepadMapper {
public:
    // Half and a quarter of SDL's axis range (-32768 .. 32767).
    static constexpr int PushedAt = 16384;
    static constexpr int DeadZone = 8192;

    std::optional<PadAction> button(int sdlButton, bool down);
    std::optional<PadAction> axis(int sdlAxis, int value);

private:
    int stick_[2] = {0, 0}; // left x, left y: -1, 0 or +1, where the stick is pushed
};

} // namespace tottle
