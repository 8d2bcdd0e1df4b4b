// The settings file's text (src/app/SettingsText.h): read from any bytes, then
// changed the way a save changes it. The first byte picks which of the game's
// keys are set; the rest is the file.
#include "FuzzCheck.h"
#include "settings/SettingsText.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tottle;

namespace {

// Values as the game writes them, for keys of several of its groups.
const IniValue Choices[] = {
    {"sound", "music", "false"},
    {"sound", "volume", "42"},
    {"display", "scale", "auto"},
    {"display", "window", "window"},
    {"keys", "set", "own"},
    {"keys", "own", "I J K L 0"},
    {"editor", "showPreview", "true"},
    {"play", "escapeCloses", "false"},
};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

bool isSet(const std::vector<IniValue>& values, const IniLine& l) {
    if (l.kind != IniLine::Kind::Pair) return false;
    for (const IniValue& v : values)
        if (v.group == l.group && v.key == l.key) return true;
    return false;
}

// Every line read as the rules say: the lines cover the text, one after the
// other, each with its own line end and nothing of another inside.
void checkLines(std::string_view text, const std::vector<IniLine>& lines) {
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (const IniLine& l : lines) {
        FUZZ_CHECK(l.begin == at && l.begin <= l.end && l.end <= l.next);
        const std::string_view body = text.substr(l.begin, l.end - l.begin);
        const std::string_view end = text.substr(l.end, l.next - l.end);
        FUZZ_CHECK(body.find_first_of("\r\n") == std::string_view::npos);
        FUZZ_CHECK(end == "\n" || end == "\r\n" || end == "\r" ||
                   (end.empty() && l.next == text.size()));
        if (l.kind == IniLine::Kind::Pair) {
            FUZZ_CHECK(!l.key.empty() && l.key.find('=') == std::string::npos);
            FUZZ_CHECK(!isSpace(l.key.front()) && !isSpace(l.key.back()));
            FUZZ_CHECK(l.begin < l.valueBegin && l.valueBegin <= l.valueEnd && l.valueEnd <= l.end);
            const std::string value = iniValue(text, l);
            FUZZ_CHECK(value.find('"') == std::string::npos);
            FUZZ_CHECK(value.empty() || (!isSpace(value.front()) && !isSpace(value.back())));
        }
        if (l.kind == IniLine::Kind::Group) FUZZ_CHECK(l.group.find(']') == std::string::npos);
        at = l.next;
    }
    FUZZ_CHECK(at == text.size());
}

// The line as the save must leave it: a pair of a key set gets the value.
std::string expected(std::string_view text, const IniLine& l, const std::vector<IniValue>& values) {
    std::string body(text.substr(l.begin, l.end - l.begin));
    for (const IniValue& v : values)
        if (l.kind == IniLine::Kind::Pair && v.group == l.group && v.key == l.key)
            return body.replace(l.valueBegin - l.begin, l.valueEnd - l.valueBegin, v.value);
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<IniValue> values;
    for (std::size_t i = 0; i < std::size(Choices); ++i)
        if (data[0] & (1u << i)) values.push_back(Choices[i]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<IniLine> lines = iniLines(text);
    checkLines(text, lines);
    const std::string after = setIniValues(text, values);
    const std::vector<IniLine> now = iniLines(after);
    checkLines(after, now);
    FUZZ_CHECK(after.starts_with("\xEF\xBB\xBF") == text.starts_with("\xEF\xBB\xBF"));

    // Each key set reads back as its value, and setting it again changes nothing.
    for (const IniValue& v : values) FUZZ_CHECK(iniFind(after, now, v.group, v.key) == v.value);
    FUZZ_CHECK(setIniValues(after, values) == after);

    // Every line of the text is still there, in its order, byte for byte but
    // for the values set; what was put in between is a blank line, a [group]
    // or a pair of a key set. The last line may have gained a line end.
    std::size_t i = 0;
    for (const IniLine& l : now) {
        const std::string body = after.substr(l.begin, l.end - l.begin);
        if (i < lines.size() && body == expected(text, lines[i], values)) {
            const IniLine& was = lines[i];
            if (was.next != was.end)
                FUZZ_CHECK(after.substr(l.end, l.next - l.end) ==
                           text.substr(was.end, was.next - was.end));
            ++i;
            continue;
        }
        FUZZ_CHECK(l.kind == IniLine::Kind::Blank || l.kind == IniLine::Kind::Group ||
                   isSet(values, l));
    }
    FUZZ_CHECK(i == lines.size());

    // A key not set reads as it did.
    for (const IniLine& l : lines)
        if (l.kind == IniLine::Kind::Pair && !isSet(values, l))
            FUZZ_CHECK(iniFind(after, now, l.group, l.key) == iniFind(text, lines, l.group, l.key));
    return 0;
}
