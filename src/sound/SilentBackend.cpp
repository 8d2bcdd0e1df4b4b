/*
 * Keeps the books of each sound in a BufferBank with no device behind it. setBuffers fills the
 * bank with one buffer per sound, play, loop and stop change a buffer's state, and simulate moves
 * time on.
 */
#include "sound/AudioBackend.h"
#include "sound/BufferBank.h"
#include "sound/Wav.h"

namespace tottle {

namespace {

class SilentBackend final : public AudioBackend {
public:
    bool deviceOpen() const override { return false; }

    void setBuffers(const TDGCSoundLib* lib) override {
        std::vector<PcmBuffer> buffers;
        // A null lib skips the loop, so the bank is handed an empty list.
        for (std::size_t n = 0; lib && n < lib->count(); ++n) {
            try {
                buffers.push_back(BooksOf(*lib, n)); // no sound is made: no samples kept
            } catch (const WavError&) {
                buffers.emplace_back(); // never plays, but keeps the numbers in step
            }
        }
        // The old buffers handed back are dropped at once: there is no audio thread here to keep
        // waiting, hence no lock either.
        bank_.replace(std::move(buffers));
    }

    std::size_t bufferCount() const override { return bank_.size(); }
    void play(std::size_t n) override { bank_.play(n); }
    void loop(std::size_t n) override { bank_.loop(n); }
    void stop(std::size_t n) override { bank_.stop(n); }
    BufferState state(std::size_t n) const override { return bank_.state(n); }
    void setGain(std::size_t n, float gain) override { bank_.setGain(n, gain); }
    float gain(std::size_t n) const override { return bank_.gain(n); }
    void simulate(std::size_t frames) override { bank_.advance(frames); }

private:
    BufferBank bank_;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

} // namespace tottle
