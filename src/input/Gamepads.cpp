/*
 * Empties SDL's event queue and turns it into PadEvents, which deliver() hands to a listener. Once
 * start() has succeeded, poll() pumps SDL and passes each event to Impl::take, which opens or
 * closes a pad or asks the mapper of the pad concerned. The pads list ties this together: each
 * entry owns one open controller until removed() or the destructor closes it.
 */
#include "Gamepads.h"
#include "sdl/Sdl.h"

#include <algorithm>
#include <iterator>

namespace tottle {

void deliver(const std::vector<PadEvent>& events, GamepadListener& listener) {
    for (const PadEvent& e : events) {
        if (e.kind == PadEvent::Kind::PadsChanged)
            listener.padsChanged();
        else
            listener.keyPressed(padKeyName(e.action, listener.gameRunning()));
    }
}

struct Gamepads::Impl {
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        std::string name;
        GamepadMapper mapper;
    };

    const SdlApi* sdl = nullptr;
    // Null until start() has succeeded in full; started() tests this pointer.
    const SdlGamepadApi* api = nullptr;
    std::vector<Pad> pads;

    // The pointer is into the vector, so it holds only until a pad is added or removed.
    Pad* find(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
        return it == pads.end() ? nullptr : &*it;
    }

    // SDL tells a pad by its device index when it comes, by its instance
    // id afterwards.
    void added(int index, std::vector<PadEvent>& out) {
        SDL_GameController* c = api->GameControllerOpen(index);
        if (!c) return; // gone again already
        const SDL_JoystickID id = api->JoystickInstanceID(api->GameControllerGetJoystick(c));
        if (find(id)) {
            api->GameControllerClose(c); // open already: SDL counted this opening
            return;
        }
        const char* name = api->GameControllerName(c);
        // Each pad gets a mapper of its own, with the stick at rest, so one pad's stick does not
        // disturb another's.
        pads.push_back({id, c, name && *name ? name : "Gamepad", {}});
        out.push_back({PadEvent::Kind::PadsChanged});
    }

    void removed(SDL_JoystickID id, std::vector<PadEvent>& out) {
        Pad* p = find(id);
        // A pad that was not opened here, or is closed already, changes nothing and is not
        // reported.
        if (!p) return;
        // Closing comes before the erase, after which p would point at the next pad or past the
        // end.
        api->GameControllerClose(p->controller);
        pads.erase(pads.begin() + (p - pads.data()));
        out.push_back({PadEvent::Kind::PadsChanged});
    }

    void take(const SDL_Event& e, std::vector<PadEvent>& out) {
        std::optional<PadAction> a;
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: added(e.cdevice.which, out); return;
        case SDL_CONTROLLERDEVICEREMOVED: removed(e.cdevice.which, out); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* p = find(e.cbutton.which))
                a = p->mapper.button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* p = find(e.caxis.which)) a = p->mapper.axis(e.caxis.axis, e.caxis.value);
            break;
        default: return; // the joystick's own events and the rest: nobody asked
        }
        // Releases, buttons without a meaning and stick moves that are no new push leave a empty,
        // as does an event from a pad not in the list.
        if (a) out.push_back({PadEvent::Kind::Press, *a});
    }
};

Gamepads::Gamepads() : impl_(std::make_unique<Impl>()) {}

Gamepads::~Gamepads() {
    if (!started()) return;
    // The controllers are closed while their subsystem is still up.
    for (const Impl::Pad& p : impl_->pads) impl_->api->GameControllerClose(p.controller);
    quitSdlSubSystem(*impl_->sdl, SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start(std::string& why) {
    const SdlApi* sdl = loadSdl(why);
    const SdlGamepadApi* api = sdl ? loadSdlGamepad(why) : nullptr;
    if (!api || !initSdlSubSystem(*sdl, SDL_INIT_GAMECONTROLLER, why)) return false;
    // Both pointers are set only after the last step that can fail, so a failed start leaves
    // started() false and the destructor with nothing to undo.
    impl_->sdl = sdl;
    impl_->api = api;
    return true;
}

bool Gamepads::started() const {
    return impl_->api != nullptr;
}

std::vector<PadEvent> Gamepads::poll() {
    std::vector<PadEvent> out;
    if (!started()) return out;
    impl_->api->PumpEvents();
    SDL_Event events[32];
    for (;;) {
        // Takes events of every type, so those that take() ignores do not pile up in the queue.
        // Forty waiting events come as 32 and then 8, and the next call, finding none, ends the
        // loop.
        const int n = impl_->api->PeepEvents(events, static_cast<int>(std::size(events)),
                                             SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) impl_->take(events[i], out);
    }
    return out;
}

bool Gamepads::any() const {
    return !impl_->pads.empty();
}

std::vector<std::string> Gamepads::names() const {
    std::vector<std::string> out;
    for (const Impl::Pad& p : impl_->pads) out.push_back(p.name);
    return out;
}

} // namespace tottle
