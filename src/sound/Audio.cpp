#include "sound/AudioBackend.h"
#include "sound/Sound.h"

#include <cstdio>
#include <string>
#include <thread>

namespace tottle {

// Opening a sound server's device can take tens of milliseconds, so it runs
// beside the window's start-up; the first call that needs the device waits.
struct TDGCAudio::Impl {
    std::unique_ptr<AudioBackend> backend;
    std::thread opener;
    std::string why;

    AudioBackend& ready() {
        if (opener.joinable()) {
            opener.join();
            if (!backend) std::fprintf(stderr, "tottle: no sound: %s\n", why.c_str());
        }
        if (!backend) backend = MakeSilentBackend();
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
    if (wantDevice) {
        Impl* d = impl_.get();
        d->opener = std::thread([d] { d->backend = OpenDeviceBackend(d->why); });
    }
}

TDGCAudio::~TDGCAudio() {
    if (impl_->opener.joinable()) impl_->opener.join();
}

void TDGCAudio::setSoundLibrary(const TDGCSoundLib* lib) {
    impl_->ready().setBuffers(lib);
}
std::size_t TDGCAudio::bufferCount() const {
    return impl_->ready().bufferCount();
}
bool TDGCAudio::deviceOpen() const {
    return impl_->ready().deviceOpen();
}
void TDGCAudio::Play(int n) {
    impl_->ready().play(slot(n));
}
void TDGCAudio::Loop(int n) {
    impl_->ready().loop(slot(n));
}
void TDGCAudio::Stop(int n) {
    impl_->ready().stop(slot(n));
}
BufferState TDGCAudio::bufferState(int n) const {
    return impl_->ready().state(slot(n));
}
void TDGCAudio::simulate(std::size_t frames) {
    impl_->ready().simulate(frames);
}

} // namespace tottle
