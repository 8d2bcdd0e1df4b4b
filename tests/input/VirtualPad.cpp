/*
 * Attaches a virtual joystick to SDL, opens it and sets its buttons and axes through the open
 * handle until it is detached. The instance ID read after opening finds the device again later,
 * since SDL's device indices shift as pads come and go.
 */
#include "VirtualPad.h"
#include <stdexcept>
#include <string>

namespace tottle::test {

VirtualPad::VirtualPad(const char* name, SDL_JoystickType type, int buttons, int axes,
                       Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = static_cast<Uint16>(type);
    const bool controller = type == SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // For a game controller the axes and buttons arguments are ignored, so their defaults of 0
    // still give a full pad.
    d.naxes = static_cast<Uint16>(controller ? SDL_CONTROLLER_AXIS_MAX : axes);
    d.nbuttons = static_cast<Uint16>(controller ? SDL_CONTROLLER_BUTTON_MAX : buttons);
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
    joystick_ = SDL_JoystickOpen(index);
    if (!joystick_) throw std::runtime_error(std::string("cannot open it: ") + SDL_GetError());
    id_ = SDL_JoystickInstanceID(joystick_);
}

VirtualPad::~VirtualPad() {
    detach();
}

void VirtualPad::button(int b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::axis(int a, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
}

void VirtualPad::detach() {
    // A null handle means already detached, so the destructor can follow an explicit detach()
    // without closing twice.
    if (!joystick_) return;
    // Its device index is the one it has now.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
}

} // namespace tottle::test
