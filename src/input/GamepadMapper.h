#pragma once
// What a gamepad's buttons and left stick mean to the game, the same for every
// controller SDL knows (SDL maps each to one layout: A south, B east, the
// D-pad, Back, Start, the sticks). Plain C++ over SDL's numbers for the
// buttons and axes (SDL_GameControllerButton, SDL_GameControllerAxis). The
// key each press is, and so what it stands for, is the bindings' (padKeyName).
#include "bindings/Bindings.h"
#include <optional>

namespace tottle {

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
