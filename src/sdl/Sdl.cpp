/*
 * Loads the SDL library at run time and hands out two tables of its functions. load() fills both
 * tables, loaded() keeps the outcome for the whole process, and loadSdl() and loadSdlGamepad()
 * each give a pointer into it or the reason there is none. A caller needs the first table before
 * it can call initSdlSubSystem() or quitSdlSubSystem(), which share one lock.
 */
#include "sdl/Sdl.h"

#include <dlfcn.h>
#include <mutex>

namespace tottle {

namespace {

struct Loaded {
    SdlApi api{};
    bool ok = false;
    std::string why;
    SdlGamepadApi gamepad{};
    bool gamepadOk = false;
    std::string gamepadWhy;
};

// The cast trusts the field's declared type: a signature in Sdl.h that differs from SDL's own
// would go unnoticed here.
template <class F> bool take(void* lib, const char* name, F& f, std::string& why) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    if (!f) why = std::string("SDL lacks ") + name;
    return f != nullptr;
}

Loaded load() {
    Loaded l;
    void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = ::dlerror();
        l.why = e ? e : "cannot load SDL";
        l.gamepadWhy = l.why;
        return l;
    }
    SdlApi& a = l.api;
    // The chain stops at the first function that is missing, so `why` names that one and the
    // fields after it stay null.
    l.ok = take(lib, "SDL_InitSubSystem", a.InitSubSystem, l.why) &&
           take(lib, "SDL_QuitSubSystem", a.QuitSubSystem, l.why) &&
           take(lib, "SDL_GetError", a.GetError, l.why) &&
           take(lib, "SDL_SetHint", a.SetHint, l.why) &&
           take(lib, "SDL_OpenAudioDevice", a.OpenAudioDevice, l.why) &&
           take(lib, "SDL_CloseAudioDevice", a.CloseAudioDevice, l.why) &&
           take(lib, "SDL_PauseAudioDevice", a.PauseAudioDevice, l.why);
    SdlGamepadApi& g = l.gamepad;
    std::string& gw = l.gamepadWhy;
    // A missing controller function clears gamepadOk alone; l.ok stays true.
    l.gamepadOk = l.ok && take(lib, "SDL_PumpEvents", g.PumpEvents, gw) &&
                  take(lib, "SDL_PeepEvents", g.PeepEvents, gw) &&
                  take(lib, "SDL_GameControllerOpen", g.GameControllerOpen, gw) &&
                  take(lib, "SDL_GameControllerClose", g.GameControllerClose, gw) &&
                  take(lib, "SDL_GameControllerName", g.GameControllerName, gw) &&
                  take(lib, "SDL_GameControllerGetJoystick", g.GameControllerGetJoystick, gw) &&
                  take(lib, "SDL_JoystickInstanceID", g.JoystickInstanceID, gw);
    // With l.ok false the chain above ended before its first take(), so gw has no reason of its
    // own yet.
    if (!l.ok) gw = l.why;
    return l; // SDL stays loaded until the game ends
}

const Loaded& loaded() {
    static std::once_flag once;
    static Loaded l;
    // A failed load is kept as well: later calls give the same reason and do not try again.
    std::call_once(once, [] { l = load(); });
    return l;
}

std::mutex& subsystemLock() {
    static std::mutex m;
    return m;
}

} // namespace

const SdlApi* loadSdl(std::string& why) {
    const Loaded& l = loaded();
    if (!l.ok) {
        why = l.why;
        return nullptr;
    }
    return &l.api;
}

const SdlGamepadApi* loadSdlGamepad(std::string& why) {
    const Loaded& l = loaded();
    if (!l.gamepadOk) {
        why = l.gamepadWhy;
        return nullptr;
    }
    return &l.gamepad;
}

bool initSdlSubSystem(const SdlApi& sdl, Uint32 flags, std::string& why) {
    std::lock_guard<std::mutex> lock(subsystemLock());
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.InitSubSystem(flags) == 0) return true;
    why = sdl.GetError();
    return false;
}

void quitSdlSubSystem(const SdlApi& sdl, Uint32 flags) {
    std::lock_guard<std::mutex> lock(subsystemLock());
    sdl.QuitSubSystem(flags);
}

} // namespace tottle
