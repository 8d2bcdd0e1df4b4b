#pragma once
#include "sound/Sound.h"

#include <memory>
#include <string>

namespace tottle {

// What TDGCAudio needs from whatever makes the sound: buffers for a library,
// the three calls on a buffer and where it stands. Every call returns at once.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool deviceOpen() const = 0;
    // Frees the buffers made before; makes one per sound of lib (none for nullptr).
    virtual void setBuffers(const TDGCSoundLib* lib) = 0;
    virtual std::size_t bufferCount() const = 0;
    virtual void play(std::size_t n) = 0;
    virtual void loop(std::size_t n) = 0;
    virtual void stop(std::size_t n) = 0;
    virtual BufferState state(std::size_t n) const = 0;
    virtual void setGain(std::size_t n, float gain) = 0;
    virtual float gain(std::size_t n) const = 0;
    // Lets time pass where no device keeps it; a device ignores this.
    virtual void simulate(std::size_t frames) = 0;
    // Whether the device rests: nothing is heard, and its thread sleeps until
    // something is. Never without a device.
    virtual bool resting() const { return false; }
    // The calls between a true and a false are made at one instant of the
    // sound's time (those noted while the device was being opened).
    virtual void oneInstant(bool /*begin*/) {}
};

// Keeps the books of every buffer but makes no sound: positions are in frames
// of each WAV's own rate and move only by simulate().
std::unique_ptr<AudioBackend> MakeSilentBackend();

// Opens the audio device through SDL (initialised for audio only).
// On failure returns nullptr and says why in `why`; only one may be open at a time.
std::unique_ptr<AudioBackend> OpenDeviceBackend(std::string& why);

} // namespace tottle
