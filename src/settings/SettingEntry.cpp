/*
 * Turns a setting's value into text and back as its entry's type demands, and finds entries by
 * group and key. take() parses the text to a whole number and stores it through the entry's `set`,
 * or leaves the work to `takeKeys`; show() goes the other way. The Settings constructor runs
 * reset() over both schemas, so a new Settings starts out with the defaults.
 */
#include "SettingEntry.h"
#include "Settings.h"
#include "bindings/Bindings.h"
#include <algorithm>
#include <optional>

namespace tottle {

namespace {

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// through.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A whole number written in digits only, at most nine of them.
std::optional<int> wholeNumber(std::string_view text) {
    // Nine digits make 999999999 at most, which fits an int, so atoi cannot overflow. A sign or a
    // space is refused too.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(std::string(text).c_str());
}

// The index of the choice the text names: its value, whatever the case of
// the letters, or, for a choice that is a number, that number however it is
// written ("02").
std::optional<int> choiceIndex(std::span<const SettingChoice> choices, std::string_view text) {
    // Only the text is put in lower case, so the schema has to write its choice values in lower
    // case to be matched by word.
    const std::string v = lower(text);
    const std::optional<int> number = wholeNumber(text);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::optional<int> asNumber = wholeNumber(choices[i].value);
        if (v == choices[i].value || (number && asNumber && *number == *asNumber))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

std::string SettingEntry::show(const Settings& s) const {
    switch (type) {
    case SettingType::Switch: return get(s) ? "true" : "false";
    case SettingType::Range: return std::to_string(get(s));
    case SettingType::Choice: {
        // A member out of the list shows as the default, as the file would give it.
        const int i = get(s);
        return choices[static_cast<std::size_t>(i >= lo && i <= hi ? i : byDefault)].value;
    }
    case SettingType::Keys: return keys(s);
    }
    return {};
}

bool SettingEntry::take(Settings& s, std::string_view text) const {
    std::optional<int> value;
    switch (type) {
    case SettingType::Switch: {
        const std::string t = lower(text);
        // Becomes 1 or 0. Other words, "1" and "yes" among them, leave `value` empty.
        if (t == "true" || t == "false") value = t == "true";
        break;
    }
    case SettingType::Range:
        value = wholeNumber(text);
        // Out of bounds is refused, not clamped: with 0 to 100, "101" does not become 100.
        if (value && (*value < lo || *value > hi)) value.reset();
        break;
    case SettingType::Choice: value = choiceIndex(choices, text); break;
    case SettingType::Keys: return takeKeys(s, text);
    }
    // The one place a whole number is stored, after all the checks, so a refused text leaves s
    // untouched.
    if (value) set(s, *value);
    return value.has_value();
}

std::string SettingEntry::expected() const {
    switch (type) {
    case SettingType::Switch: return "true or false";
    case SettingType::Range:
        return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    case SettingType::Choice: {
        // Three choices a, b and c give "a, b or c".
        std::string out;
        for (std::size_t i = 0; i < choices.size(); ++i)
            out += (i == 0                    ? ""
                    : i + 1 == choices.size() ? " or "
                                              : ", ") +
                   std::string(choices[i].value);
        return out;
    }
    case SettingType::Keys:
        return std::string("five keys for up, left, down, right and throw, such as ") +
               defaultKeys + ", none of them " + reservedKeysText() +
               ", an arrow or SPACE only in its own place, and each once";
    }
    return {};
}

// The result of takeKeys is not looked at, so defaultKeys must be a text it accepts.
void SettingEntry::reset(Settings& s) const {
    if (type == SettingType::Keys)
        takeKeys(s, defaultKeys);
    else
        set(s, byDefault);
}

Settings::Settings() {
    for (const SettingEntry& e : settingsSchema()) e.reset(*this);
    for (const SettingEntry& e : placeSchema()) e.reset(*this);
}

const SettingEntry* findSetting(std::string_view group, std::string_view key) {
    // Group and key must match exactly, case included, unlike the values take() reads.
    for (const std::span<const SettingEntry> entries : {settingsSchema(), placeSchema()})
        for (const SettingEntry& e : entries)
            if (group == e.group && key == e.key) return &e;
    return nullptr;
}

} // namespace tottle
