#include "sound/Packed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace tottle {

namespace {

constexpr std::size_t kPartition = 256; // samples a Rice parameter holds for
constexpr int kMaxOrder = 3;
constexpr int kMaxRice = 20;     // a residual of order 3 needs at most 20 bits
constexpr std::size_t kTail = 8; // bytes after the last block, for the reader's look-ahead

// What the predictor of order O guesses for sample i of x (i >= O).
template <int O> std::int32_t predicted(const std::int32_t* x, std::size_t i) {
    if constexpr (O == 0) return 0;
    if constexpr (O == 1) return x[i - 1];
    if constexpr (O == 2) return 2 * x[i - 1] - x[i - 2];
    if constexpr (O == 3) return 3 * x[i - 1] - 3 * x[i - 2] + x[i - 3];
}

std::uint32_t zigzag(std::int32_t e) {
    return (static_cast<std::uint32_t>(e) << 1) ^ static_cast<std::uint32_t>(e >> 31);
}

std::int32_t unzigzag(std::uint32_t z) {
    return static_cast<std::int32_t>(z >> 1) ^ -static_cast<std::int32_t>(z & 1);
}

// Bits, the first one written the highest bit of the first byte.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The n (at most 24) low bits of value, the highest first.
    void put(std::uint32_t value, int n) {
        acc_ = acc_ << n | value;
        used_ += n;
        while (used_ >= 8) {
            used_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(acc_ >> used_));
        }
    }
    void zeros(std::uint32_t n) {
        for (; n > 24; n -= 24) put(0, 24);
        put(0, static_cast<int>(n));
    }
    void flush() {
        if (used_ > 0) put(0, 8 - used_);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0; // the used_ bits not yet written, at the bottom
    int used_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::uint8_t* at) : at_(at) {}
    std::uint32_t get(int n) {
        if (n == 0) return 0;
        refill();
        const auto v = static_cast<std::uint32_t>(buf_ >> (64 - n));
        buf_ <<= n;
        avail_ -= n;
        return v;
    }
    // A Rice code of parameter k: the zeros before a one, then k bits.
    std::uint32_t rice(int k) {
        refill();
        if (buf_ != 0) {
            const int z = std::countl_zero(buf_);
            if (z + 1 + k <= avail_) { // all of it in hand: the usual case
                buf_ <<= z + 1;
                const std::uint32_t low = k ? static_cast<std::uint32_t>(buf_ >> (64 - k)) : 0;
                buf_ <<= k;
                avail_ -= z + 1 + k;
                return static_cast<std::uint32_t>(z) << k | low;
            }
        }
        return riceAcross(k);
    }

private:
    // A code that the bits in hand do not hold whole: rare, so kept out of
    // the way of the usual case.
    [[gnu::noinline]] std::uint32_t riceAcross(int k) {
        const std::uint32_t q = unary();
        return q << k | get(k);
    }
    // The zeros before the next one, which it passes.
    std::uint32_t unary() {
        std::uint32_t q = 0;
        for (;;) {
            refill();
            if (buf_ != 0) {
                const int z = std::countl_zero(buf_);
                q += static_cast<std::uint32_t>(z);
                buf_ <<= z + 1; // z + 1 <= avail_ < 64
                avail_ -= z + 1;
                return q;
            }
            q += static_cast<std::uint32_t>(avail_);
            avail_ = 0;
        }
    }
    // At least 32 bits in hand.
    void refill() {
        if (avail_ >= 32) return;
        const std::uint32_t next = static_cast<std::uint32_t>(at_[0]) << 24 |
                                   static_cast<std::uint32_t>(at_[1]) << 16 |
                                   static_cast<std::uint32_t>(at_[2]) << 8 | at_[3];
        at_ += 4;
        buf_ |= static_cast<std::uint64_t>(next) << (32 - avail_);
        avail_ += 32;
    }
    const std::uint8_t* at_;
    std::uint64_t buf_ = 0; // the next bits from the highest down, zeros below them
    int avail_ = 0;
};

// The bits the Rice codes of parameter k take for z.
std::uint64_t riceBits(const std::uint32_t* z, std::size_t n, int k) {
    std::uint64_t bits = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(k + 1);
    for (std::size_t i = 0; i < n; ++i) bits += z[i] >> k;
    return bits;
}

// The parameter that takes the fewest bits: the cost falls and then rises
// with k, so a walk from where the mean points finds it.
int bestRice(const std::uint32_t* z, std::size_t n) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += z[i];
    const std::uint64_t mean = sum / n;
    int k = std::clamp(static_cast<int>(std::bit_width(mean)) - 1, 0, kMaxRice);
    std::uint64_t cost = riceBits(z, n, k);
    for (int step : {1, -1}) {
        while (k + step >= 0 && k + step <= kMaxRice) {
            const std::uint64_t next = riceBits(z, n, k + step);
            if (next >= cost) break;
            cost = next;
            k += step;
        }
    }
    return k;
}

template <int O>
void residuals(const std::int32_t* x, std::size_t from, std::size_t to, std::uint32_t* z) {
    for (std::size_t i = from; i < to; ++i) z[i - from] = zigzag(x[i] - predicted<O>(x, i));
}

void packChannel(const std::int32_t* x, std::size_t n, BitWriter& w) {
    // The order that leaves the least, over the samples every order predicts:
    // each order's miss is the difference of the one below it.
    std::array<std::uint64_t, kMaxOrder + 1> left{};
    for (std::size_t i = kMaxOrder; i < n; ++i) {
        const std::int32_t d0 = x[i], d1 = x[i] - x[i - 1], e1 = x[i - 1] - x[i - 2];
        const std::int32_t d2 = d1 - e1, d3 = d2 - (e1 - (x[i - 2] - x[i - 3]));
        left[0] += static_cast<std::uint32_t>(std::abs(d0));
        left[1] += static_cast<std::uint32_t>(std::abs(d1));
        left[2] += static_cast<std::uint32_t>(std::abs(d2));
        left[3] += static_cast<std::uint32_t>(std::abs(d3));
    }
    int order = 0;
    for (int o = 1; o <= kMaxOrder; ++o)
        if (left[o] < left[order]) order = o;
    order = std::min<int>(order, static_cast<int>(n));
    w.put(static_cast<std::uint32_t>(order), 2);
    for (int i = 0; i < order; ++i) w.put(static_cast<std::uint16_t>(x[i]), 16);
    std::uint32_t z[kPartition];
    for (std::size_t from = static_cast<std::size_t>(order); from < n;) {
        const std::size_t to = std::min(n, (from / kPartition + 1) * kPartition);
        switch (order) {
        case 0: residuals<0>(x, from, to, z); break;
        case 1: residuals<1>(x, from, to, z); break;
        case 2: residuals<2>(x, from, to, z); break;
        default: residuals<3>(x, from, to, z); break;
        }
        const int k = bestRice(z, to - from);
        w.put(static_cast<std::uint32_t>(k), 5);
        for (std::size_t i = 0; i < to - from; ++i) {
            w.zeros(z[i] >> k);
            w.put(1, 1);
            w.put(z[i] & ((1u << k) - 1), k);
        }
        from = to;
    }
}

template <int O> void unpackChannel(BitReader& r, std::int32_t* x, std::size_t n) {
    for (int i = 0; i < O; ++i) x[i] = static_cast<std::int16_t>(r.get(16));
    int k = 0;
    for (std::size_t i = O; i < n; ++i) {
        if (i == static_cast<std::size_t>(O) || i % kPartition == 0) k = static_cast<int>(r.get(5));
        x[i] = predicted<O>(x, i) + unzigzag(r.rice(k));
    }
}

} // namespace

PackedPcm PackedPcm::pack(const std::uint8_t* samples, std::size_t frames, int channels) {
    PackedPcm p;
    p.frames_ = frames;
    p.channels_ = std::clamp(channels, 1, 2);
    const auto ch = static_cast<std::size_t>(p.channels_);
    std::vector<std::int32_t> x(kBlockFrames);
    for (std::size_t start = 0; start < frames; start += kBlockFrames) {
        p.blockAt_.push_back(static_cast<std::uint32_t>(p.bits_.size()));
        const std::size_t n = std::min(kBlockFrames, frames - start);
        BitWriter w(p.bits_);
        for (std::size_t c = 0; c < ch; ++c) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t* s = samples + ((start + i) * ch + c) * 2;
                x[i] = static_cast<std::int16_t>(s[0] | s[1] << 8);
            }
            packChannel(x.data(), n, w);
        }
        w.flush();
    }
    p.bits_.insert(p.bits_.end(), kTail, 0);
    p.bits_.shrink_to_fit();
    p.blockAt_.shrink_to_fit();
    return p;
}

void PackedPcm::unpack(std::size_t b, std::int16_t* out) const {
    const std::size_t start = b * kBlockFrames;
    const std::size_t n = std::min(kBlockFrames, frames_ - start);
    const auto ch = static_cast<std::size_t>(channels_);
    BitReader r(bits_.data() + blockAt_[b]);
    std::int32_t x[kBlockFrames];
    for (std::size_t c = 0; c < ch; ++c) {
        switch (r.get(2)) {
        case 0: unpackChannel<0>(r, x, n); break;
        case 1: unpackChannel<1>(r, x, n); break;
        case 2: unpackChannel<2>(r, x, n); break;
        default: unpackChannel<3>(r, x, n); break;
        }
        for (std::size_t i = 0; i < n; ++i) out[i * ch + c] = static_cast<std::int16_t>(x[i]);
    }
}

const std::int16_t* BlockCache::block(const PackedPcm& pcm, std::size_t b) {
    for (int s = 0; s < 2; ++s)
        if (slots_[s].block == b) {
            last_ = s;
            return slots_[s].samples.data();
        }
    Slot& slot = slots_[1 - last_]; // the one read longer ago
    slot.samples.resize(PackedPcm::kBlockFrames * static_cast<std::size_t>(pcm.channels()));
    pcm.unpack(b, slot.samples.data());
    slot.block = b;
    last_ = 1 - last_;
    return slot.samples.data();
}

} // namespace tottle
