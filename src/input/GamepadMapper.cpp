/*
 * Turns SDL's button and left stick events into presses, at most one for each call. button() is a
 * plain table, while axis() remembers in stick_ which way each axis is pushed and answers only
 * when that changes to a new push.
 */
#include "GamepadMapper.h"

#include <SDL_gamecontroller.h>

namespace tottle {

std::optional<PadAction> GamepadMapper::button(int sdlButton, bool down) {
    if (!down) return std::nullopt;
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadAction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadAction::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadAction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadAction::Left;
    case SDL_CONTROLLER_BUTTON_A: return PadAction::South;
    case SDL_CONTROLLER_BUTTON_B: return PadAction::East;
    case SDL_CONTROLLER_BUTTON_START: return PadAction::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadAction::Back;
    }
    return std::nullopt;
}

std::optional<PadAction> GamepadMapper::axis(int sdlAxis, int value) {
    if (sdlAxis != SDL_CONTROLLER_AXIS_LEFTX && sdlAxis != SDL_CONTROLLER_AXIS_LEFTY)
        return std::nullopt;
    int& pushed = stick_[sdlAxis == SDL_CONTROLLER_AXIS_LEFTY];
    // Between the dead zone and half way the old state stands: 17000, 12000, 17000 is one press,
    // while 17000, 5000, 17000 is two. That keeps a stick trembling about the half way mark from
    // pressing repeatedly.
    const int was = pushed;
    if (value >= PushedAt)
        pushed = 1;
    else if (value <= -PushedAt)
        pushed = -1;
    else if (value > -DeadZone && value < DeadZone)
        pushed = 0;
    if (pushed == was || pushed == 0) return std::nullopt;
    // SDL's y grows downwards.
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX)
        return pushed < 0 ? PadAction::Left : PadAction::Right;
    return pushed < 0 ? PadAction::Up : PadAction::Down;
}

} // namespace tottle
