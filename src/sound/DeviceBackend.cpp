// The sound device, through SDL's audio (SDL initialised for audio only). The
// buffers are views of the library's WAV data as the file has it; the
// BufferBank converts and resamples while it mixes, run from the device's
// callback, so position, looping and restarts are one set of books for what is
// heard and for what the tests read.
//
// While nothing is heard (nothing plays, or only at a gain of 0: a paused game
// with the music stopped, a muted game, the sound off) the callback waits and
// the audio thread sleeps, waking no one: SDL's own pause would still wake it
// for every buffer, to write silence. The books move on by the time that
// passes meanwhile, so a muted tune is further on when it is heard again, and
// the first sound to be heard wakes the thread at once.
#define SDL_MAIN_HANDLED
#include "sound/AudioBackend.h"
#include "sound/BufferBank.h"
#include "sound/DeviceProbe.h"
#include "sound/Wav.h"

#include "sdl/Sdl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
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
    explicit DeviceBackend(const SdlApi& sdl) : sdl_(sdl) {}

    ~DeviceBackend() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true; // a resting callback returns, so that SDL can close
        }
        wake_.notify_all();
        if (device_) sdl_.CloseAudioDevice(device_); // returns once the callback has stopped
        quitSdlSubSystem(sdl_, SDL_INIT_AUDIO);
        deviceTaken = false;
    }

    // The device opens paused: its callback does not run before start().
    void opened(SDL_AudioDeviceID device, const SDL_AudioSpec& got) {
        device_ = device;
        spec_ = got;
        bank_ = BufferBank(got.channels, got.freq);
    }
    void start() { sdl_.PauseAudioDevice(device_, 0); }
    bool deviceOpen() const override { return true; }

    void setBuffers(const TDGCSoundLib* lib) override {
        std::vector<PcmBuffer> buffers;
        for (std::size_t n = 0; lib && n < lib->count(); ++n) {
            try {
                buffers.push_back(OwnBufferOf(*lib, n));
            } catch (const WavError& e) {
                std::fprintf(stderr, "tottle: sound %zu (%s) stays silent: %s\n", n,
                             lib->sound(n).name.c_str(), e.what());
                buffers.emplace_back(); // an empty buffer keeps the numbers in step
            }
        }
        std::vector<PcmBuffer> old;
        change([&] { old = bank_.replace(std::move(buffers)); });
        // old goes here, outside the lock, so the device never waits for the free.
    }

    std::size_t bufferCount() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return bank_.size();
    }
    void play(std::size_t n) override {
        change([&] { bank_.play(n); });
    }
    void loop(std::size_t n) override {
        change([&] { bank_.loop(n); });
    }
    void stop(std::size_t n) override {
        change([&] { bank_.stop(n); });
    }
    void setGain(std::size_t n, float gain) override {
        change([&] { bank_.setGain(n, gain); });
    }
    float gain(std::size_t n) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return bank_.gain(n);
    }
    BufferState state(std::size_t n) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        catchUp();
        return bank_.state(n);
    }
    void simulate(std::size_t) override {}
    bool resting() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return resting_;
    }
    void oneInstant(bool begin) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (begin) {
                catchUp();
                oneInstant_ = true;
                return;
            }
            oneInstant_ = false;
            restFrom_ = Clock::now(); // the instant lasted no time
            restFrames_ = 0;
        }
        wake_.notify_all(); // a callback that waits for the instant's end, or for a sound
    }

    static void SDLCALL callback(void* self, Uint8* stream, int len) {
        static_cast<DeviceBackend*>(self)->pull(stream, static_cast<std::size_t>(len));
    }

private:
    using Clock = std::chrono::steady_clock;

    // Under the lock: while the device rests, the books move on by the frames
    // of the time that passed since it began to.
    void catchUp() const {
        if (!resting_ || oneInstant_) return;
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - restFrom_);
        const auto frames = static_cast<std::uint64_t>(ns.count()) *
                            static_cast<std::uint64_t>(spec_.freq) / 1000000000u;
        bank_.advance(static_cast<std::size_t>(frames - restFrames_));
        restFrames_ = frames;
    }

    // A change to the books, made at the time it is made; one that makes
    // something heard wakes a resting device.
    template <class F> void change(F&& f) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            catchUp();
            f();
            wake = resting_ && !oneInstant_ && bank_.audible();
        }
        if (wake) wake_.notify_one();
    }

    // Runs on the audio thread: fills the device's buffer from the bank,
    // first waiting, while nothing is heard, until something is.
    void pull(Uint8* stream, std::size_t len) {
        const std::size_t frameBytes = sizeof(std::int16_t) * bank_.channels();
        std::size_t frames = len / frameBytes;
        const int total = static_cast<int>(frames);
        std::int16_t block[kPullFrames * kMaxChannels];
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Calls made at one instant are not cut in two by a buffer.
            wake_.wait(lock, [this] { return closing_ || !oneInstant_; });
            if (!closing_ && !bank_.audible()) {
                resting_ = true;
                restFrom_ = Clock::now();
                restFrames_ = 0;
                wake_.wait(lock, [this] { return closing_ || (!oneInstant_ && bank_.audible()); });
                catchUp();
                resting_ = false;
            }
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

    const SdlApi& sdl_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable BufferBank bank_; // moved on by catchUp() in a question too
    bool closing_ = false;
    bool resting_ = false;    // the callback waits for something to be heard
    bool oneInstant_ = false; // calls are made at one instant: the time stands
    Clock::time_point restFrom_;
    mutable std::uint64_t restFrames_ = 0; // the frames the books moved on since
};

} // namespace

void setDeviceProbe(DeviceProbe p) {
    probe = p;
}

std::unique_ptr<AudioBackend> OpenDeviceBackend(std::string& why) {
    const SdlApi* sdl = loadSdl(why);
    if (!sdl) return nullptr;
    if (deviceTaken.exchange(true)) {
        why = "another player holds the audio device";
        return nullptr;
    }
    if (!initSdlSubSystem(*sdl, SDL_INIT_AUDIO, why)) {
        deviceTaken = false;
        return nullptr;
    }
    auto backend = std::make_unique<DeviceBackend>(*sdl);
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kDeviceFrames;
    want.callback = &DeviceBackend::callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev =
        sdl->OpenAudioDevice(nullptr, 0, &want, &have,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        why = sdl->GetError();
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
