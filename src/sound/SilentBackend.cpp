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
        for (std::size_t n = 0; lib && n < lib->count(); ++n) {
            const std::span<const std::uint8_t> wav = lib->sound(n).wav;
            PcmBuffer b;
            try {
                b.frames = ParseWav(wav.data(), wav.size()).frames();
            } catch (const WavError&) {
                b.frames = 0; // never plays, but keeps the numbers in step
            }
            buffers.push_back(std::move(b));
        }
        bank_.replace(std::move(buffers));
    }

    std::size_t bufferCount() const override { return bank_.size(); }
    void play(std::size_t n) override { bank_.play(n); }
    void loop(std::size_t n) override { bank_.loop(n); }
    void stop(std::size_t n) override { bank_.stop(n); }
    BufferState state(std::size_t n) const override { return bank_.state(n); }
    void simulate(std::size_t frames) override { bank_.advance(frames); }

private:
    BufferBank bank_;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

} // namespace tottle
