#include "Sound.h"
#include <stdexcept>

// Placeholder until the library reader and the SDL2_mixer back end land.
namespace tottle {
struct TDGCAudio::Impl {};
void TDGCSoundLib::LoadFromFile(const std::string& path) {
    throw std::runtime_error(path + ": cannot read the sound library");
}
TDGCAudio::TDGCAudio(bool) : impl_(std::make_unique<Impl>()) {}
TDGCAudio::~TDGCAudio() = default;
void TDGCAudio::setSoundLibrary(const TDGCSoundLib*) {}
std::size_t TDGCAudio::bufferCount() const { return 0; }
bool TDGCAudio::deviceOpen() const { return false; }
void TDGCAudio::Play(int) {}
void TDGCAudio::Loop(int) {}
void TDGCAudio::Stop(int) {}
} // namespace tottle
