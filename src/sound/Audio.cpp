#include "sound/AudioBackend.h"
#include "sound/Sound.h"

#include <cstdio>
#include <malloc.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tottle {

// Opening a sound server's device can take tens of milliseconds, so it runs
// on a thread of its own, started by openDevice() once the first frame is out.
// What the game asks of the player until the device is open (the library, the
// music's first Loop) is noted and done, in its order, the moment it is: the
// first frame never waits for the device. A question about the buffers
// starts the opening if need be and waits for it.
struct TDGCAudio::Impl {
    enum class Kind { Library, Play, Loop, Stop, Gain };
    struct Call {
        Kind kind;
        std::size_t n = 0;
        float gain = 1.0f;
    };

    std::mutex mutex;
    bool opening = false; // the device is not open yet; calls are noted in `pending`
    bool started = false; // the opener runs or ran
    std::vector<Call> pending;
    std::optional<TDGCSoundLib> library; // what a noted Library call gives
    std::unique_ptr<AudioBackend> backend;
    std::thread opener;
    std::map<std::size_t, float> gains; // as asked, for whoever asks (the dump)
    std::string problem;                // why there is no device

    void open() {
        std::string why;
        std::unique_ptr<AudioBackend> device = OpenDeviceBackend(why);
        if (!device) {
            std::fprintf(stderr, "tottle: no sound: %s\n", why.c_str());
            device = MakeSilentBackend();
        }
        std::lock_guard<std::mutex> lock(mutex);
        problem = device->deviceOpen() ? std::string() : why;
        backend = std::move(device);
        backend->oneInstant(true);
        for (const Call& c : pending) apply(c);
        backend->oneInstant(false);
        pending.clear();
        library.reset();
        opening = false;
#ifdef __GLIBC__
        // What start-up freed (the library's buffer, the packing's own) goes
        // back to the system; the allocator keeps it otherwise.
        ::malloc_trim(0);
#endif
    }

    void apply(const Call& c) {
        switch (c.kind) {
        case Kind::Library: backend->setBuffers(library ? &*library : nullptr); break;
        case Kind::Play: backend->play(c.n); break;
        case Kind::Loop: backend->loop(c.n); break;
        case Kind::Stop: backend->stop(c.n); break;
        case Kind::Gain: backend->setGain(c.n, c.gain); break;
        }
    }

    // Does the call now, or notes it while the device is being opened.
    void call(const Call& c, const TDGCSoundLib* lib = nullptr) {
        std::unique_lock<std::mutex> lock(mutex);
        if (opening) {
            if (c.kind == Kind::Library) {
                if (lib)
                    library = *lib; // shares the library's bytes, as the buffers do
                else
                    library.reset();
            }
            pending.push_back(c);
            return;
        }
        lock.unlock();
        if (c.kind == Kind::Library)
            backend->setBuffers(lib);
        else
            apply(c);
    }

    void start() {
        std::lock_guard<std::mutex> lock(mutex);
        if (!opening || started) return;
        started = true;
        try {
            opener = std::thread([this] { open(); });
        } catch (const std::system_error&) {
            started = false;
        }
    }

    AudioBackend& ready() {
        start();
        bool openHere = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            openHere = opening && !started; // no thread to be had: open it here
        }
        if (openHere) open();
        if (opener.joinable()) opener.join();
        return *backend;
    }
};

namespace {
// A number the buffers know, or npos.
std::size_t slot(int n) {
    return n < 0 ? static_cast<std::size_t>(-1) : std::size_t(n);
}
} // namespace

TDGCAudio::TDGCAudio(bool wantDevice) : impl_(std::make_unique<Impl>()) {
    if (!wantDevice) {
        impl_->backend = MakeSilentBackend();
        impl_->problem = "a headless run opens no sound device";
        return;
    }
    impl_->opening = true;
}

void TDGCAudio::openDevice() {
    impl_->start();
}

TDGCAudio::~TDGCAudio() {
    if (impl_->opener.joinable()) impl_->opener.join();
}

void TDGCAudio::setSoundLibrary(const TDGCSoundLib* lib) {
    impl_->call({Impl::Kind::Library}, lib);
}
std::size_t TDGCAudio::bufferCount() const {
    return impl_->ready().bufferCount();
}
bool TDGCAudio::deviceOpen() const {
    return impl_->ready().deviceOpen();
}
std::string TDGCAudio::deviceProblem() const {
    impl_->ready();
    return impl_->problem;
}
void TDGCAudio::Play(int n) {
    impl_->call({Impl::Kind::Play, slot(n)});
}
void TDGCAudio::Loop(int n) {
    impl_->call({Impl::Kind::Loop, slot(n)});
}
void TDGCAudio::Stop(int n) {
    impl_->call({Impl::Kind::Stop, slot(n)});
}
void TDGCAudio::setGain(int n, float gain) {
    if (n < 0) return;
    // Noted while the device opens, so the first Loop is heard at its gain.
    impl_->call({Impl::Kind::Gain, slot(n), gain});
    impl_->gains[slot(n)] = gain;
}
float TDGCAudio::gain(int n) const {
    const auto it = impl_->gains.find(slot(n));
    return it == impl_->gains.end() ? 1.0f : it->second;
}
BufferState TDGCAudio::bufferState(int n) const {
    return impl_->ready().state(slot(n));
}
void TDGCAudio::simulate(std::size_t frames) {
    impl_->ready().simulate(frames);
}
bool TDGCAudio::deviceResting() const {
    return impl_->ready().resting();
}

} // namespace tottle
