#pragma once
// SDL, loaded when the game first needs it rather than when it starts: the
// library brings some thirty others with it (sound servers, codecs, Wayland),
// and linking them all would hold up every start-up, headless ones included.
#include <SDL.h>

#include <string>

namespace tottle {

// The SDL functions the game calls.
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

// Loads SDL once (from any thread); null when it cannot be loaded, with the
// reason in `why`.
const SdlApi* loadSdl(std::string& why);

} // namespace tottle
