#include "sound/BufferBank.h"

#include <algorithm>
#include <limits>

namespace tottle {

namespace {
constexpr std::size_t kBlockFrames = 256;
constexpr int kMaxChannels = 8;
} // namespace

BufferBank::BufferBank(int channels) : channels_(std::clamp(channels, 1, kMaxChannels)) {}

std::vector<PcmBuffer> BufferBank::replace(std::vector<PcmBuffer> buffers) {
    buffers_.swap(buffers);
    voices_.assign(buffers_.size(), Voice{});
    return buffers;
}

void BufferBank::cut(Voice& v) {
    if (!v.playing) return;
    v.tailPos = v.position;
    v.tailLeft = kRampFrames;
    v.tailLoops = v.looping;
}

void BufferBank::play(std::size_t n) {
    if (n >= buffers_.size() || buffers_[n].frames == 0) return;
    Voice& v = voices_[n];
    cut(v);
    v.position = 0;
    v.playing = true;
    v.looping = false;
    v.rampIn = 0;
}

void BufferBank::loop(std::size_t n) {
    if (n >= buffers_.size() || buffers_[n].frames == 0) return;
    Voice& v = voices_[n];
    // Stopping and starting again at the same place joins without a seam, so a
    // buffer that plays just carries on, now looped.
    if (!v.playing) {
        if (v.position >= buffers_[n].frames) v.position = 0; // played to its end
        v.playing = true;
        v.rampIn = 0;
    }
    v.looping = true;
}

void BufferBank::stop(std::size_t n) {
    if (n >= buffers_.size()) return;
    Voice& v = voices_[n];
    cut(v);
    v.playing = false;
    v.looping = false;
}

BufferState BufferBank::state(std::size_t n) const {
    if (n >= buffers_.size()) return {};
    const Voice& v = voices_[n];
    return {v.position, buffers_[n].frames, v.playing, v.looping};
}

void BufferBank::mixVoice(Voice& v, const PcmBuffer& b, std::int32_t* acc, std::size_t frames) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    const bool audible = acc && (b.view || b.pcm.size() >= b.frames * ch);
    const std::size_t vch = static_cast<std::size_t>(std::max(b.viewChannels, 1));
    auto sample = [&](std::size_t frame, std::size_t c) -> std::int32_t {
        if (b.view) return b.view[frame * vch + std::min(c, vch - 1)];
        return b.pcm[frame * ch + c];
    };

    // The fading tail of a cut sound.
    if (v.tailLeft > 0) {
        std::size_t i = 0;
        for (; i < frames && v.tailLeft > 0; ++i, ++v.tailPos, --v.tailLeft) {
            if (v.tailPos >= b.frames) {
                if (!v.tailLoops) break;
                v.tailPos = 0;
            }
            if (!audible) continue;
            const float g = static_cast<float>(v.tailLeft) / (kRampFrames + 1);
            for (std::size_t c = 0; c < ch; ++c)
                acc[i * ch + c] += static_cast<std::int32_t>(sample(v.tailPos, c) * g);
        }
        if (i < frames) v.tailLeft = 0;
    }

    std::size_t i = 0;
    while (v.playing && i < frames) {
        if (v.position >= b.frames) v.position = 0; // only a looped buffer gets here
        const std::size_t n = std::min(frames - i, b.frames - v.position);
        if (audible) {
            std::int32_t* dst = acc + i * ch;
            const std::size_t at = v.position;
            std::size_t k = 0;
            for (; k < n && v.rampIn < kRampFrames; ++k, ++v.rampIn) {
                const float g = static_cast<float>(v.rampIn + 1) / (kRampFrames + 1);
                for (std::size_t c = 0; c < ch; ++c)
                    dst[k * ch + c] += static_cast<std::int32_t>(sample(at + k, c) * g);
            }
            if (b.view && vch == 1) {
                // The game's own sounds: mono, the same sample on every channel.
                const std::int16_t* src = b.view + at;
                for (; k < n; ++k) {
                    const std::int32_t v = src[k];
                    for (std::size_t c = 0; c < ch; ++c) dst[k * ch + c] += v;
                }
            } else if (b.view) {
                for (; k < n; ++k)
                    for (std::size_t c = 0; c < ch; ++c) dst[k * ch + c] += sample(at + k, c);
            } else {
                const std::int16_t* src = b.pcm.data() + at * ch;
                for (std::size_t s = k * ch; s < n * ch; ++s) dst[s] += src[s];
            }
        } else {
            v.rampIn = std::min(kRampFrames, v.rampIn + n);
        }
        v.position += n;
        i += n;
        if (v.position == b.frames) {
            if (v.looping)
                v.position = 0;
            else
                v.playing = false; // played to its end; it stands there
        }
    }
}

void BufferBank::render(std::int16_t* out, std::size_t frames) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    std::int32_t acc[kBlockFrames * kMaxChannels];
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlockFrames);
        if (out) std::fill(acc, acc + n * ch, 0);
        for (std::size_t k = 0; k < buffers_.size(); ++k)
            mixVoice(voices_[k], buffers_[k], out ? acc : nullptr, n);
        if (out) {
            constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
            constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
            for (std::size_t s = 0; s < n * ch; ++s)
                out[s] = static_cast<std::int16_t>(std::clamp(acc[s], lo, hi));
            out += n * ch;
        }
        frames -= n;
    }
}

} // namespace tottle
