#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tottle {

// One sound of the library: standard PCM WAV data, as stored in the file.
struct LibrarySound {
    std::string name;
    std::vector<std::uint8_t> wav;
};

// The sound library, read from "sndfx.sdl".
class TDGCSoundLib {
public:
    // Reads the whole library; throws std::runtime_error naming the file and the
    // fault for a missing, truncated, oversized or malformed file.
    void LoadFromFile(const std::string& path);
    std::size_t count() const { return sounds_.size(); }
    const LibrarySound& sound(std::size_t n) const { return sounds_.at(n); }
    bool loaded() const { return !sounds_.empty(); }

private:
    std::vector<LibrarySound> sounds_;
};

// Plays the sounds of its library, one buffer per sound number: starting a
// sound that still plays restarts it; different numbers mix freely.
class TDGCAudio {
public:
    // With wantDevice false (headless) no device is opened and nothing plays.
    explicit TDGCAudio(bool wantDevice);
    ~TDGCAudio();
    TDGCAudio(const TDGCAudio&) = delete;
    TDGCAudio& operator=(const TDGCAudio&) = delete;

    // Releases any buffers made before and makes one buffer per sound.
    void setSoundLibrary(const TDGCSoundLib* lib);
    std::size_t bufferCount() const;
    bool deviceOpen() const;

    // Stop, rewind, play once.
    void Play(int n);
    // Stop, then play looped from where the buffer stands.
    void Loop(int n);
    // Stop; the position stays where it stopped.
    void Stop(int n);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tottle
