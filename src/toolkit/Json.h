#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tottle {

// Builds one JSON object a line for the script driver's output.
class Json {
public:
    static std::string quote(std::string_view utf8);
    // A JSON array of items that are JSON already.
    static std::string array(const std::vector<std::string>& items);

    Json& field(std::string_view name, std::string_view utf8) { return raw(name, quote(utf8)); }
    Json& field(std::string_view name, const char* utf8) { return raw(name, quote(utf8)); }
    Json& field(std::string_view name, long long v) { return raw(name, std::to_string(v)); }
    Json& field(std::string_view name, int v) { return raw(name, std::to_string(v)); }
    Json& field(std::string_view name, bool v) { return raw(name, v ? "true" : "false"); }
    Json& raw(std::string_view name, std::string_view json);
    std::string str() const { return "{" + body_ + "}"; }

private:
    std::string body_;
};

} // namespace tottle
