/*
 * Opens the SDL shared library at run time and fills a table of its functions, once per process.
 * Callers get either the whole table or the reason there is none.
 */
#include "sound/Sdl.h"

#include <dlfcn.h>
#include <mutex>

namespace tottle {

namespace {

struct Loaded {
    SdlApi api{};
    bool ok = false;
    std::string why;
};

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
        return l;
    }
    SdlApi& a = l.api;
    // The chain stops at the first function not found, so why names that one, and ok is true only
    // when every pointer is set.
    l.ok = take(lib, "SDL_InitSubSystem", a.InitSubSystem, l.why) &&
           take(lib, "SDL_QuitSubSystem", a.QuitSubSystem, l.why) &&
           take(lib, "SDL_GetError", a.GetError, l.why) &&
           take(lib, "SDL_SetHint", a.SetHint, l.why) &&
           take(lib, "SDL_OpenAudioDevice", a.OpenAudioDevice, l.why) &&
           take(lib, "SDL_CloseAudioDevice", a.CloseAudioDevice, l.why) &&
           take(lib, "SDL_PauseAudioDevice", a.PauseAudioDevice, l.why);
    return l; // SDL stays loaded until the game ends
}

} // namespace

const SdlApi* loadSdl(std::string& why) {
    static std::once_flag once;
    static Loaded loaded;
    // A failed load is kept too: later calls do not try again but get the same reason.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok) {
        why = loaded.why;
        return nullptr;
    }
    return &loaded.api;
}

} // namespace tottle
