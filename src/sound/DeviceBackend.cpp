// The sound device, through SDL's audio (SDL initialised for audio only). Each
// WAV is made ready in the device's format once, by our own code, when the
// library is linked; the mixing is the BufferBank's, run from the device's callback, so position,
// looping and restarts are one set of books for what is heard and for what the
// tests read.
#define SDL_MAIN_HANDLED
#include "sound/AudioBackend.h"
#include "sound/BufferBank.h"
#include "sound/DeviceProbe.h"
#include "sound/Wav.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tottle {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
// One device buffer: 46.4 ms at 44100 Hz, so a Play is heard within half a
// 100 ms game tick, at half the wake-ups of 1024 frames.
constexpr int kDeviceFrames = 2048;
// The mixer fills the device's buffer this many frames at a time.
constexpr std::size_t kPullFrames = 256;
constexpr int kMaxChannels = 8;

std::atomic<bool> deviceTaken{false};
std::atomic<DeviceProbe> probe{nullptr};

class DeviceBackend final : public AudioBackend {
public:
    DeviceBackend() = default;

    ~DeviceBackend() override {
        if (device_) SDL_CloseAudioDevice(device_); // returns once the callback has stopped
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
    }

    // The device opens paused: its callback does not run before start().
    void opened(SDL_AudioDeviceID device, const SDL_AudioSpec& got) {
        device_ = device;
        spec_ = got;
        bank_ = BufferBank(got.channels);
    }
    void start() { SDL_PauseAudioDevice(device_, 0); }
    bool deviceOpen() const override { return true; }

    void setBuffers(const TDGCSoundLib* lib) override {
        std::vector<PcmBuffer> buffers;
        for (std::size_t n = 0; lib && n < lib->count(); ++n)
            buffers.push_back(decode(lib->sound(n), n, lib->bytes()));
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

    static void SDLCALL callback(void* self, Uint8* stream, int len) {
        static_cast<DeviceBackend*>(self)->pull(stream, static_cast<std::size_t>(len));
    }

private:
    // Runs on the audio thread: fills the device's buffer from the bank.
    void pull(Uint8* stream, std::size_t len) {
        const std::size_t frameBytes = sizeof(std::int16_t) * bank_.channels();
        std::size_t frames = len / frameBytes;
        const int total = static_cast<int>(frames);
        std::int16_t block[kPullFrames * kMaxChannels];
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (frames > 0) {
                const std::size_t n = std::min(frames, kPullFrames);
                bank_.render(block, n);
                std::memcpy(stream, block, n * frameBytes);
                stream += n * frameBytes;
                frames -= n;
            }
        }
        if (DeviceProbe p = probe.load()) p(total, spec_.freq, spec_.channels);
    }

    // The WAV's samples in the device's rate, channels and 16-bit format. The
    // game's own sounds are made at the device's rate, so only the channels are
    // copied; another rate is resampled linearly.
    PcmBuffer decode(const LibrarySound& s, std::size_t n,
                     const std::shared_ptr<const void>& libraryBytes) const {
        WavFormat f;
        try {
            f = ParseWav(s.wav.data(), s.wav.size());
        } catch (const WavError& e) {
            std::fprintf(stderr, "tottle: sound %zu (%s) stays silent: %s\n", n, s.name.c_str(),
                         e.what());
            return PcmBuffer{}; // an empty buffer keeps the numbers in step
        }
        const std::uint8_t* data = s.wav.data() + f.dataOffset;
        const std::size_t inFrames = f.frames();
        auto sample = [&](std::size_t frame, int channel) -> std::int32_t {
            const std::size_t i = frame * static_cast<std::size_t>(f.channels) +
                                  static_cast<std::size_t>(std::min(channel, f.channels - 1));
            if (f.bits == 8) return (static_cast<std::int32_t>(data[i]) - 128) << 8;
            return static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        };
        const int outCh = bank_.channels();
        PcmBuffer b;
        if (inFrames == 0) return b;
        // The game's own sounds are played straight from the library's memory.
        const bool aligned = reinterpret_cast<std::uintptr_t>(data) % alignof(std::int16_t) == 0;
        if (f.bits == 16 && f.rate == spec_.freq && aligned && SDL_BYTEORDER == SDL_LIL_ENDIAN &&
            (f.channels == 1 || f.channels == outCh)) {
            b.frames = inFrames;
            b.view = reinterpret_cast<const std::int16_t*>(data);
            b.viewChannels = f.channels;
            b.keep = libraryBytes;
            return b;
        }
        const bool sameRate = f.rate == spec_.freq;
        b.frames =
            sameRate
                ? inFrames
                : static_cast<std::size_t>(static_cast<double>(inFrames) * spec_.freq / f.rate);
        b.pcm.resize(b.frames * static_cast<std::size_t>(outCh));
        const double step = static_cast<double>(f.rate) / spec_.freq;
        std::int16_t* out = b.pcm.data();
        for (std::size_t i = 0; i < b.frames; ++i) {
            std::size_t at = i;
            double frac = 0;
            if (!sameRate) {
                const double pos = static_cast<double>(i) * step;
                at = static_cast<std::size_t>(pos);
                frac = pos - static_cast<double>(at);
            }
            const std::size_t next = std::min(at + 1, inFrames - 1);
            for (int c = 0; c < outCh; ++c) {
                // A mono device hears a stereo sound's left and right together.
                const int from = f.channels == 2 && outCh == 1 ? -1 : c;
                auto get = [&](std::size_t fr) {
                    return from < 0 ? (sample(fr, 0) + sample(fr, 1)) / 2 : sample(fr, from);
                };
                const double v = get(at) + frac * (get(next) - get(at));
                *out++ = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
            }
        }
        return b;
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    mutable std::mutex mutex_;
    BufferBank bank_;
};

} // namespace

void setDeviceProbe(DeviceProbe p) {
    probe = p;
}

std::unique_ptr<AudioBackend> OpenDeviceBackend(std::string& why) {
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
    auto backend = std::make_unique<DeviceBackend>();
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kDeviceFrames;
    want.callback = &DeviceBackend::callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        why = SDL_GetError();
        return nullptr; // the backend's destructor gives the device back
    }
    backend->opened(dev, have);
    if (have.format != AUDIO_S16SYS || have.channels < 1 || have.channels > kMaxChannels) {
        why = "the device was opened in a sample format the game does not mix";
        return nullptr;
    }
    backend->start();
    return backend;
}

} // namespace tottle
