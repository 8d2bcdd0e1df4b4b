#include "Quote.h"

namespace tottle {

namespace {

// The length of the UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F; // no UTF-16 halves
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

} // namespace

std::string excerpt(std::string_view text, std::size_t limit) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    for (std::size_t shown = 0; i < text.size() && shown < limit; ++shown) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = b >= 0x20 && b < 0x7F ? 1 : b >= 0x80 ? utf8Length(text, i) : 0;
        // U+0080 to U+009F are controls too.
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) n = 0;
        if (n == 0) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

} // namespace tottle
