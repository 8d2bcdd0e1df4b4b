// The SDL2_mixer back end. SDL_mixer opens the device and turns each WAV into
// the device's format; the mixing itself is the BufferBank's, run from the
// mixer's music hook. Its channels are not used: a paused chunk can only be
// resumed the way it was started, and a Loop must carry on looped from where a
// played-once sound was stopped. With the bank, position, looping and restarts
// are one set of books for what is heard and for what the tests read.
#define SDL_MAIN_HANDLED
#include "sound/AudioBackend.h"
#include "sound/BufferBank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tottle {

namespace {

constexpr int kDeviceRate = MIX_DEFAULT_FREQUENCY; // 44100 Hz
constexpr int kDeviceChannels = 2;
constexpr int kDeviceFrames = 512; // one buffer: 11.6 ms at 44100 Hz
constexpr int kMaxChannels = 8;

std::atomic<bool> deviceTaken{false};

class MixerBackend final : public AudioBackend {
public:
    explicit MixerBackend(int channels) : bank_(channels) {}

    ~MixerBackend() override {
        Mix_HookMusic(nullptr, nullptr); // returns once the hook has stopped running
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
    }

    bool deviceOpen() const override { return true; }

    void setBuffers(const TDGCSoundLib* lib) override {
        std::vector<PcmBuffer> buffers;
        for (std::size_t n = 0; lib && n < lib->count(); ++n)
            buffers.push_back(decode(lib->sound(n), n));
        std::vector<PcmBuffer> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old = bank_.replace(std::move(buffers));
        }
        // old goes here, outside the lock, so the device never waits for the free.
    }

    std::size_t bufferCount() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return bank_.size();
    }
    void play(std::size_t n) override {
        std::lock_guard<std::mutex> lock(mutex_);
        bank_.play(n);
    }
    void loop(std::size_t n) override {
        std::lock_guard<std::mutex> lock(mutex_);
        bank_.loop(n);
    }
    void stop(std::size_t n) override {
        std::lock_guard<std::mutex> lock(mutex_);
        bank_.stop(n);
    }
    BufferState state(std::size_t n) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return bank_.state(n);
    }
    void simulate(std::size_t) override {}

    static void SDLCALL hook(void* self, Uint8* stream, int len) {
        static_cast<MixerBackend*>(self)->pull(stream, static_cast<std::size_t>(len));
    }

private:
    // Runs on the audio thread: fills the device's buffer from the bank.
    void pull(Uint8* stream, std::size_t len) {
        const std::size_t frameBytes = sizeof(std::int16_t) * bank_.channels();
        std::size_t frames = len / frameBytes;
        std::int16_t block[kDeviceFrames * kMaxChannels];
        std::lock_guard<std::mutex> lock(mutex_);
        while (frames > 0) {
            const std::size_t n = std::min<std::size_t>(frames, kDeviceFrames);
            bank_.render(block, n);
            std::memcpy(stream, block, n * frameBytes);
            stream += n * frameBytes;
            frames -= n;
        }
    }

    PcmBuffer decode(const LibrarySound& s, std::size_t n) const {
        PcmBuffer b;
        SDL_RWops* rw = SDL_RWFromConstMem(s.wav.data(), static_cast<int>(s.wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            std::fprintf(stderr, "tottle: sound %zu (%s) stays silent: %s\n", n, s.name.c_str(),
                         Mix_GetError());
            return b; // an empty buffer keeps the numbers in step
        }
        const std::size_t ch = static_cast<std::size_t>(bank_.channels());
        b.frames = chunk->alen / (sizeof(std::int16_t) * ch);
        b.pcm.resize(b.frames * ch);
        std::memcpy(b.pcm.data(), chunk->abuf, b.pcm.size() * sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return b;
    }

    mutable std::mutex mutex_;
    BufferBank bank_;
};

} // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& why) {
    if (deviceTaken.exchange(true)) {
        why = "another player holds the audio device";
        return nullptr;
    }
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue the game
    // never reads, and the game could not be stopped from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        deviceTaken = false;
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceFrames) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1 ||
        channels > kMaxChannels) {
        why = "the device was opened in a sample format the game does not mix";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
        return nullptr;
    }
    auto backend = std::make_unique<MixerBackend>(channels);
    Mix_HookMusic(&MixerBackend::hook, backend.get());
    return backend;
}

} // namespace tottle
