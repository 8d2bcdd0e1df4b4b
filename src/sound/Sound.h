#pragma once
#include "toolkit/SoundNumbers.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tottle {

struct WavFormat;
class PageBytes;

// One sound of the library: standard PCM WAV data, as stored in the file. The
// WAV is a view into the library's bytes, valid while they are held (by the
// library, or by a player's buffers made from it: see TDGCSoundLib::bytes()).
struct LibrarySound {
    std::string name;
    std::span<const std::uint8_t> wav;
};

// The sound library, read from "sndfx.sdl" (the layout is in docs/sound-library.md).
class TDGCSoundLib {
public:
    // A library holds at least the game's own sounds (toolkit/SoundNumbers.h).
    static constexpr std::size_t kMinSounds = SoundCount;
    static constexpr std::size_t kMaxSounds = 64;
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;
    static constexpr std::uint32_t kMaxWavBytes = 16u << 20;
    // How much sound a library may hold: all its sounds counted as 16-bit
    // stereo at the rate the game asks of the device. The player keeps them
    // packed at their own rate, but a small file of long sounds at a low rate
    // must not stand for hours of sound.
    static constexpr std::uint64_t kMaxDecodedBytes = 64u << 20;
    static constexpr std::uint64_t kPlayRate = 44100;
    static constexpr std::uint64_t kPlayChannels = 2;
    static std::uint64_t DecodedBytes(const WavFormat& f);

    // Reads the whole library into one buffer (pages of its own, see
    // PageBytes) and parses it in place (the
    // sounds are views into it); throws std::runtime_error naming the file and
    // the fault for a missing, truncated, oversized or malformed file. On a
    // throw the library keeps what it held before.
    // The errors name the file shownAs when given (a file of the game folder
    // by its name alone), else path.
    void LoadFromFile(const std::string& path, const std::string& shownAs = {});
    // The same for a library already in memory (copied once into the library's
    // own buffer); path only names it in the errors.
    void LoadFromBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    std::size_t count() const { return sounds_.size(); }
    const LibrarySound& sound(std::size_t n) const { return sounds_.at(n); }
    bool loaded() const { return !sounds_.empty(); }
    // The bytes the sounds' views point into; whoever holds this may keep
    // reading the views after the library has loaded another file or gone.
    // Points at the first byte of the file; null before a library is loaded.
    std::shared_ptr<const void> bytes() const;

private:
    void parse(const std::string& path, std::shared_ptr<const PageBytes> bytes);

    std::shared_ptr<const PageBytes> bytes_;
    std::vector<LibrarySound> sounds_;
};

// Where one buffer stands, in sample frames of the buffer as it plays (the
// device's rate with a device, the WAV's own rate without one).
struct BufferState {
    std::size_t position = 0;
    std::size_t length = 0;
    bool playing = false;
    bool looping = false;
};

// Plays the sounds of its library, one buffer per sound number: starting a
// sound that still plays restarts it; different numbers mix freely.
class TDGCAudio {
public:
    // With wantDevice false (headless) no device is opened and nothing plays;
    // the buffers still keep their books, and time passes only by simulate().
    // With true, a device that cannot be opened leaves the player silent in the
    // same way (deviceOpen() false). One player at a time holds the device.
    // The device is opened on a thread of its own that openDevice() starts;
    // the library and the three calls made before it is open are done, in
    // their order, when it is. The questions (bufferCount, deviceOpen,
    // bufferState) start the opening if need be and wait for it.
    explicit TDGCAudio(bool wantDevice);
    void openDevice();
    ~TDGCAudio();
    TDGCAudio(const TDGCAudio&) = delete;
    TDGCAudio& operator=(const TDGCAudio&) = delete;

    // Releases any buffers made before and makes one buffer per sound, in order;
    // nullptr leaves no buffers. The library may go away afterwards.
    void setSoundLibrary(const TDGCSoundLib* lib);
    std::size_t bufferCount() const;
    bool deviceOpen() const;
    // Why there is no device, for the player to read; empty while one is open.
    std::string deviceProblem() const;

    // Stop, rewind, play once.
    void Play(int n);
    // Stop, then play looped from where the buffer stands.
    void Loop(int n);
    // Stop; the position stays where it stopped.
    void Stop(int n);
    // A number without a buffer does nothing, in all three.

    // How loud sound number n is heard, 0 (not at all) to 1 (as made, the
    // default): it changes only what is heard, never where a sound stands.
    void setGain(int n, float gain);
    float gain(int n) const;

    // Where buffer n stands; a number without a buffer gives an empty state.
    BufferState bufferState(int n) const;
    // Without a device, lets `frames` frames of time pass for the playing
    // buffers; with a device the device keeps the time and this does nothing.
    void simulate(std::size_t frames);
    // Whether the device rests: while nothing is heard (nothing plays, or only
    // at a gain of 0) its thread sleeps, waking no one, and the buffers' books
    // move on by the time that passes; the next sound to be heard wakes it.
    bool deviceResting() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tottle
