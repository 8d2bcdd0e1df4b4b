#pragma once
#include "sound/Packed.h"
#include "sound/Sound.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tottle {

// The samples of one buffer, where they lie: PCM data as a WAV file has it
// (8-bit unsigned or 16-bit little-endian, one or two channels interleaved,
// at the WAV's own rate), or 16-bit samples packed (sound/Packed.h). The
// mixer converts while it mixes. A bank that only keeps the books needs just
// frames (and rate); data may stay null.
struct PcmBuffer {
    std::size_t frames = 0; // sample frames at the buffer's own rate
    int rate = 0;           // frames a second; 0: the bank's rate
    int channels = 1;       // 1 or 2
    int bits = 16;          // 8 or 16
    const std::uint8_t* data = nullptr;
    const PackedPcm* packed = nullptr; // instead of data
    // Holds the memory data or packed points into.
    std::shared_ptr<const void> keep;
    bool samples() const { return data || packed; }
};

// The buffer for sound n of lib: a view of its WAV's samples, holding the
// library's bytes. Throws WavError for a WAV the reader would refuse.
PcmBuffer BufferOf(const TDGCSoundLib& lib, std::size_t n);
// The same with samples of its own, 16-bit ones packed: it holds none of the
// library's bytes, so their memory goes with the library.
PcmBuffer OwnBufferOf(const TDGCSoundLib& lib, std::size_t n);
// Only the books of sound n of lib: its length, rate and form, no samples.
PcmBuffer BooksOf(const TDGCSoundLib& lib, std::size_t n);

// The buffers of the player and where each one stands: the rules of Play,
// Loop and Stop live here, and so does the software mixer that the device
// pulls from, so what is heard follows the same books that the tests read.
// Not thread-safe; the back end that owns it locks.
//
// A bank made with an output rate reads each buffer at the buffer's own rate
// and resamples while mixing (a half-band FIR for exactly half the output
// rate, a 4-point cubic for other rates); its positions and lengths are in
// frames at the output rate. A bank made without one (rate 0, the books of a
// headless run) steps every buffer one of its own frames a frame.
class BufferBank {
public:
    // A start or a cut fades over this many frames so that it does not click.
    static constexpr std::size_t kRampFrames = 64;

    explicit BufferBank(int channels = 1, int rate = 0);

    // Takes the new buffers, all stopped at their starts, and hands back the old
    // ones so that the caller can free them outside its lock.
    std::vector<PcmBuffer> replace(std::vector<PcmBuffer> buffers);
    std::size_t size() const { return buffers_.size(); }
    int channels() const { return channels_; }

    // Bad numbers and empty buffers are ignored.
    void play(std::size_t n);
    void loop(std::size_t n);
    void stop(std::size_t n);
    // Position and length in output frames. For a buffer read at another rate
    // the position is the output frames its read position stands for: the
    // source frames passed times the output rate over the buffer's rate,
    // rounded down; the length is the buffer's frames so counted, rounded up.
    BufferState state(std::size_t n) const;
    // How loud sound number n is heard, 0 to 1 (1 unless set): a sound at 0
    // plays on unheard, keeping its time. Kept when the buffers are replaced.
    void setGain(std::size_t n, float gain);
    float gain(std::size_t n) const;

    // Lets time pass without making sound: the books end as render() leaves
    // them, in a step for each buffer however long the time.
    void advance(std::size_t frames);
    // Whether anything is heard now: a buffer that plays, or fades out, at a
    // gain above 0. A muted buffer plays on unheard.
    bool audible() const;
    // Writes `frames` frames of all playing buffers mixed (channels() samples a
    // frame, saturated) into out and lets that much time pass. out may be null.
    void render(std::int16_t* out, std::size_t frames);

    // Where a buffer is read: its frame `at` plus frac / den of the next one.
    struct Cursor {
        std::size_t at = 0;
        std::uint64_t frac = 0;
    };
    // How far a cursor moves each output frame: num / den buffer frames (in
    // lowest terms, so 1 / 1 is the output's rate and 1 / 2 half of it).
    struct Step {
        std::uint64_t num = 1;
        std::uint64_t den = 1;
    };

private:
    struct Voice {
        Step step;
        Cursor pos;
        bool playing = false;
        bool looping = false;
        std::size_t rampIn = kRampFrames; // frames of fade-in done since the last start
        // The fade-out of the sound that a cut stopped; it does not move pos.
        Cursor tail;
        std::size_t tailLeft = 0;
        bool tailLoops = false;
    };

    void cut(Voice& v);
    static void pass(Voice& v, const PcmBuffer& b, std::size_t frames);
    void mixVoice(Voice& v, const PcmBuffer& b, BlockCache* cache, std::int32_t* acc,
                  float* scratch, std::size_t frames, float gain);

    int channels_;
    int rate_;
    std::vector<PcmBuffer> buffers_;
    std::vector<Voice> voices_;
    std::vector<std::unique_ptr<BlockCache>> caches_; // for the packed buffers
    std::vector<float> gains_; // by sound number; kept when the buffers are replaced
};

} // namespace tottle
