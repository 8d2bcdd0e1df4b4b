#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of the settings file, an INI file, as the game reads it and
// changes it: a save changes the values of the keys it sets and keeps every
// other byte, so comments, keys of the player's own and their spelling stay
// as the player wrote them.
//
// A line ends at LF, CR LF or a lone CR. A UTF-8 byte-order mark before the
// first line is no part of it. A line is blank, a comment (its first
// character other than a space or tab is ; or #), a [group] (a ; comment may
// follow it), a key=value pair, or none of these: a bad line, which is
// skipped. Groups and keys are taken as written, case and all, without the
// spaces around them. A value is the text after the first =: a ; outside
// double quotes ends it (a comment follows), the quotes are dropped, and so
// are the spaces around it. A key in no group is in the group "".
namespace tottle {

struct IniLine {
    enum class Kind { Blank, Comment, Group, Pair, Bad };
    Kind kind = Kind::Blank;
    std::size_t begin = 0, end = 0; // the line's bytes, its line end not included
    std::size_t next = 0;           // where the next line begins
    std::string group;              // the group it stands in; a Group line's own name
    std::string key;                // a Pair's key
    // A Pair's value as written, quotes included, without the spaces around
    // it; an empty value is an empty range just after the =.
    std::size_t valueBegin = 0, valueEnd = 0;
};

// The lines of a settings file's text, in order.
std::vector<IniLine> iniLines(std::string_view text);

// A pair's value as the game takes it: quotes and spaces around dropped.
std::string iniValue(std::string_view text, const IniLine& pair);

// The value of group/key: its last pair in the text, as a later key of the
// same name stands over an earlier one.
std::optional<std::string> iniFind(std::string_view text, const std::vector<IniLine>& lines,
                                   std::string_view group, std::string_view key);

// The line ending the text uses (its first one: "\r\n", "\n" or "\r"); "\n"
// for a text without one.
std::string_view iniLineEnd(std::string_view text);

struct IniValue {
    std::string group, key, value;
};

// The text with each group/key set to its value and nothing else changed:
// every pair of that key gets the new value in place of the old (a comment
// after it stays); a key the text lacks is added after the last pair of its
// group, or under its [group] line; a group it lacks is added at the end,
// after a blank line. New lines end as the text's lines do. A value holds no
// line end, no ; or " and no space at either end, as the game's values never
// do; the group and key are as the game names them.
std::string setIniValues(std::string_view text, const std::vector<IniValue>& values);

} // namespace tottle
