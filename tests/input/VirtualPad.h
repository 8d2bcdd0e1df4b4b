#pragma once
// A pad of SDL's own making, which SDL tells of as of any other: plugged in
// when made, pulled out when detached or destroyed.
#include <SDL.h>

namespace tottle::test {

class VirtualPad {
public:
    // A game controller with every button and axis SDL names, which SDL maps
    // by itself; or, given a type, a plain joystick of that many buttons and
    // axes, which is a controller only where a mapping names it.
    explicit VirtualPad(const char* name = "Tottle Test Pad",
                        SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER, int buttons = 0,
                        int axes = 0, Uint16 vendor = 0, Uint16 product = 0);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Held down or let go, and moved: SDL tells of it at its next look.
    void button(int b, bool down);
    void axis(int a, int value);
    // Pulled out.
    void detach();
    bool attached() const { return joystick_ != nullptr; }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

} // namespace tottle::test
