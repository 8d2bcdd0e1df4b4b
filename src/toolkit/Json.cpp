/*
 * Builds JSON text by plain appending: quote escapes a string, raw joins a name and a ready value
 * onto body_, and str() puts the braces round it.
 */
#include "Json.h"
#include <cstdio>

namespace tottle {

std::string Json::quote(std::string_view s) {
    std::string out = "\"";
    // Read as unsigned, a UTF-8 byte such as 0xC3 is above 0x20 and is copied as it is; a negative
    // char would be escaped.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Json::array(const std::vector<std::string>& items) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
    return s + "]";
}

Json& Json::raw(std::string_view name, std::string_view json) {
    if (!body_.empty()) body_ += ",";
    body_ += quote(name);
    body_ += ":";
    body_ += json;
    return *this;
}

} // namespace tottle
