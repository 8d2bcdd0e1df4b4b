#include "sound/AudioBackend.h"
#include "sound/Sound.h"

#include <cstdio>

namespace tottle {

struct TDGCAudio::Impl {
    std::unique_ptr<AudioBackend> backend;
};

namespace {
// A number the buffers know, or npos.
std::size_t slot(int n) {
    return n < 0 ? static_cast<std::size_t>(-1) : std::size_t(n);
}
} // namespace

TDGCAudio::TDGCAudio(bool wantDevice) : impl_(std::make_unique<Impl>()) {
    if (wantDevice) {
        std::string why;
        impl_->backend = OpenDeviceBackend(why);
        if (!impl_->backend) std::fprintf(stderr, "tottle: no sound: %s\n", why.c_str());
    }
    if (!impl_->backend) impl_->backend = MakeSilentBackend();
}

TDGCAudio::~TDGCAudio() = default;

void TDGCAudio::setSoundLibrary(const TDGCSoundLib* lib) {
    impl_->backend->setBuffers(lib);
}
std::size_t TDGCAudio::bufferCount() const {
    return impl_->backend->bufferCount();
}
bool TDGCAudio::deviceOpen() const {
    return impl_->backend->deviceOpen();
}
void TDGCAudio::Play(int n) {
    impl_->backend->play(slot(n));
}
void TDGCAudio::Loop(int n) {
    impl_->backend->loop(slot(n));
}
void TDGCAudio::Stop(int n) {
    impl_->backend->stop(slot(n));
}
BufferState TDGCAudio::bufferState(int n) const {
    return impl_->backend->state(slot(n));
}
void TDGCAudio::simulate(std::size_t frames) {
    impl_->backend->simulate(frames);
}

} // namespace tottle
