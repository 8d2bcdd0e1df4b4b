#pragma once
// 16-bit samples kept packed, without loss: the player's buffers hold their
// sounds so rather than the library's bytes, in a little over half the memory
// (the built library's 1.87 MB in 0.95 MB), and the mixer unpacks a block at a
// time as it reads. Each block of 1024 frames stands alone, so a buffer can be
// read from anywhere: each channel's samples are predicted from the ones
// before them in the block (a fixed predictor of order 0 to 3, the one that
// leaves the least), and what the prediction misses is written in Rice codes,
// a parameter for each 256 samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tottle {

class PackedPcm {
public:
    static constexpr std::size_t kBlockFrames = 1024;

    // Packs `frames` frames of 16-bit little-endian samples, `channels` (1 or
    // 2) of them interleaved a frame.
    static PackedPcm pack(const std::uint8_t* samples, std::size_t frames, int channels);

    std::size_t frames() const { return frames_; }
    int channels() const { return channels_; }
    std::size_t blocks() const { return blockAt_.size(); }
    // The memory the packed samples take.
    std::size_t bytes() const { return bits_.size() + blockAt_.size() * sizeof(std::uint32_t); }

    // Block b's frames (kBlockFrames, fewer in the last block), interleaved.
    void unpack(std::size_t b, std::int16_t* out) const;

private:
    std::size_t frames_ = 0;
    int channels_ = 1;
    std::vector<std::uint32_t> blockAt_; // where each block starts in bits_, in bytes
    std::vector<std::uint8_t> bits_;
};

// The last blocks a buffer's reader unpacked, so that reading on through a
// block, or across the seam of two, unpacks each once.
class BlockCache {
public:
    // Block b of pcm's frames, unpacked.
    const std::int16_t* block(const PackedPcm& pcm, std::size_t b);

private:
    struct Slot {
        std::size_t block = static_cast<std::size_t>(-1);
        std::vector<std::int16_t> samples;
    };
    Slot slots_[2];
    int last_ = 0; // the slot read last
};

} // namespace tottle
