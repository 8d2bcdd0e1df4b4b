#pragma once
// SDL, loaded when the game first needs it rather than when it starts: the
// library brings some thirty others with it (sound servers, codecs, Wayland),
// and linking them all would hold up every start-up, headless ones included.
// The sound device and the gamepads both take it from here.
#include <SDL.h>

#include <string>

namespace tottle {

// The SDL functions the sound device calls, and the library's own.
struct SdlApi {
    int (*InitSubSystem)(Uint32 flags);
    void (*QuitSubSystem)(Uint32 flags);
    const char* (*GetError)();
    SDL_bool (*SetHint)(const char* name, const char* value);
    SDL_AudioDeviceID (*OpenAudioDevice)(const char* device, int iscapture,
                                         const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                         int allowed_changes);
    void (*CloseAudioDevice)(SDL_AudioDeviceID dev);
    void (*PauseAudioDevice)(SDL_AudioDeviceID dev, int pause_on);
};

// The game controller functions the gamepads call.
struct SdlGamepadApi {
    void (*PumpEvents)();
    int (*PeepEvents)(SDL_Event* events, int numevents, SDL_eventaction action, Uint32 minType,
                      Uint32 maxType);
    SDL_GameController* (*GameControllerOpen)(int joystick_index);
    void (*GameControllerClose)(SDL_GameController* gamecontroller);
    const char* (*GameControllerName)(SDL_GameController* gamecontroller);
    SDL_Joystick* (*GameControllerGetJoystick)(SDL_GameController* gamecontroller);
    SDL_JoystickID (*JoystickInstanceID)(SDL_Joystick* joystick);
};

// Loads SDL once (from any thread); null when it cannot be loaded, with the
// reason in `why`.
const SdlApi* loadSdl(std::string& why);
// The same for the game controller functions: null, with the reason, when
// SDL cannot be loaded or lacks one of them (the sound device goes on).
const SdlGamepadApi* loadSdlGamepad(std::string& why);

// Takes one of SDL's subsystems up or down. The sound device and the gamepads
// start on threads of their own, and SDL's start-up is not safe from two
// threads at once: these take one lock. SDL is told first to leave the
// signals alone: it would catch SIGINT and SIGTERM for an event queue, and
// the game could not be stopped from outside. False, with SDL's reason in
// `why`, when the subsystem does not start.
bool initSdlSubSystem(const SdlApi& sdl, Uint32 flags, std::string& why);
void quitSdlSubSystem(const SdlApi& sdl, Uint32 flags);

} // namespace tottle
