#pragma once
#include "sound/Sound.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tottle {

// The samples of one buffer: interleaved 16-bit PCM in the output's format.
// A bank that only keeps the books leaves pcm empty and knows just the length.
struct PcmBuffer {
    std::size_t frames = 0;
    std::vector<std::int16_t> pcm;
    // Instead of pcm: samples that stay in the sound library, already at the
    // output's rate, with viewChannels channels (1: the same on every channel).
    const std::int16_t* view = nullptr;
    int viewChannels = 0;
    // Holds the memory view points into (the library's bytes).
    std::shared_ptr<const void> keep;
};

// The buffers of the player and where each one stands: the rules of Play,
// Loop and Stop live here, and so does the software mixer that the device
// pulls from, so what is heard follows the same books that the tests read.
// Not thread-safe; the back end that owns it locks.
class BufferBank {
public:
    // A start or a cut fades over this many frames so that it does not click.
    static constexpr std::size_t kRampFrames = 64;

    explicit BufferBank(int channels = 1);

    // Takes the new buffers, all stopped at their starts, and hands back the old
    // ones so that the caller can free them outside its lock.
    std::vector<PcmBuffer> replace(std::vector<PcmBuffer> buffers);
    std::size_t size() const { return buffers_.size(); }
    int channels() const { return channels_; }

    // Bad numbers and empty buffers are ignored.
    void play(std::size_t n);
    void loop(std::size_t n);
    void stop(std::size_t n);
    BufferState state(std::size_t n) const;

    // Lets time pass without making sound.
    void advance(std::size_t frames) { render(nullptr, frames); }
    // Writes `frames` frames of all playing buffers mixed (channels() samples a
    // frame, saturated) into out and lets that much time pass. out may be null.
    void render(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        std::size_t position = 0;
        bool playing = false;
        bool looping = false;
        std::size_t rampIn = kRampFrames; // frames of fade-in done since the last start
        // The fade-out of the sound that a cut stopped; it does not move position.
        std::size_t tailPos = 0;
        std::size_t tailLeft = 0;
        bool tailLoops = false;
    };

    void cut(Voice& v);
    void mixVoice(Voice& v, const PcmBuffer& b, std::int32_t* acc, std::size_t frames);

    int channels_;
    std::vector<PcmBuffer> buffers_;
    std::vector<Voice> voices_;
};

} // namespace tottle
