/*
 * Splits INI text into lines held as byte offsets, and changes values by splicing new text in at
 * those offsets, so bytes that no edit covers are copied through as they are. iniLines walks the
 * text and hands each line to classify, which carries the open group from one line to the next;
 * iniValue and iniFind read values back through those lines. setIniValues parses the text itself,
 * gathers its edits and applies them in one pass from front to back. The offsets fit only the text
 * they were parsed from, so a changed text must be parsed again.
 */
#include "SettingsText.h"
#include <algorithm>

namespace tottle {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipSpaces(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && isSpace(text[at])) ++at;
    return at;
}

std::size_t dropSpacesBefore(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(text[end - 1])) --end;
    return end;
}

std::string trimmed(std::string_view text, std::size_t begin, std::size_t end) {
    begin = skipSpaces(text, begin, end);
    end = dropSpacesBefore(text, begin, end);
    return std::string(text.substr(begin, end - begin));
}

// What one line is; `group` is the group the lines before it left open.
void classify(std::string_view all, IniLine& l, std::string& group) {
    // The cut is at the end only, so positions found in it are also positions in the whole text.
    const std::string_view text = all.substr(0, l.end); // no search runs past the line
    const std::size_t first = skipSpaces(text, l.begin, l.end);
    l.group = group;
    if (first == l.end) return; // Blank
    const char c = text[first];
    if (c == ';' || c == '#') {
        l.kind = IniLine::Kind::Comment;
        return;
    }
    // Bad stands until the line proves to be a group or a pair. A bad [ line leaves the open group
    // as it was, so the pairs after it still count to the group before.
    l.kind = IniLine::Kind::Bad;
    if (c == '[') {
        const std::size_t close = text.find(']', first);
        if (close == std::string_view::npos) return;
        const std::size_t after = skipSpaces(text, close + 1, l.end);
        if (after != l.end && text[after] != ';' && text[after] != '#') return;
        l.kind = IniLine::Kind::Group;
        l.group = group = trimmed(text, first + 1, close);
        return;
    }
    const std::size_t equals = text.find('=', first);
    if (equals == std::string_view::npos || equals == first) return;
    l.kind = IniLine::Kind::Pair;
    l.key = trimmed(text, first, equals);
    // The value runs to a ; outside quotes, where a comment begins.
    const std::size_t begin = skipSpaces(text, equals + 1, l.end);
    std::size_t end = begin;
    // In a="x;y" ; note the first ; is between quotes and the range becomes "x;y" with its quotes.
    // A quote that is never closed takes the rest of the line, any ; included.
    for (bool quoted = false; end < l.end && (quoted || text[end] != ';'); ++end)
        if (text[end] == '"') quoted = !quoted;
    end = dropSpacesBefore(text, begin, end);
    // For scale=  ; note the empty range lies at 6, right after the =, so setting 2 gives scale=2
    // ; note and the spaces before the comment stay.
    l.valueBegin = begin == end ? equals + 1 : begin;
    l.valueEnd = begin == end ? equals + 1 : end;
}

} // namespace

std::vector<IniLine> iniLines(std::string_view text) {
    std::vector<IniLine> lines;
    std::string group;
    // The mark is stepped over but still counted in the offsets; left in, it would become part of
    // the first line's key or hide its [.
    std::size_t at = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (at < text.size()) {
        IniLine l;
        l.begin = at;
        l.end = std::min(text.find_first_of("\r\n", at), text.size());
        // next passes end by 2 for CR LF, by 1 for a lone CR or LF, and equals end only when the
        // text stops without a line end. setIniValues tests for that last case.
        l.next = l.end;
        if (l.next < text.size())
            l.next += text[l.next] == '\r' && l.next + 1 < text.size() && text[l.next + 1] == '\n'
                          ? 2
                          : 1;
        classify(text, l, group);
        lines.push_back(std::move(l));
        at = lines.back().next;
    }
    return lines;
}

std::string iniValue(std::string_view text, const IniLine& pair) {
    std::string v;
    // Quotes go before the trim, so spaces just inside them are dropped too: " a " in quotes reads
    // as a.
    for (std::size_t i = pair.valueBegin; i < pair.valueEnd; ++i)
        if (text[i] != '"') v.push_back(text[i]);
    return trimmed(v, 0, v.size());
}

std::optional<std::string> iniFind(std::string_view text, const std::vector<IniLine>& lines,
                                   std::string_view group, std::string_view key) {
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        if (l->kind == IniLine::Kind::Pair && l->group == group && l->key == key)
            return iniValue(text, *l);
    return std::nullopt;
}

std::string_view iniLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string setIniValues(std::string_view text, const std::vector<IniValue>& values) {
    // Each change is a piece of the text replaced, or a line put in between
    // two; a value put in comes before a line put in at the same place.
    struct Edit {
        // Offsets into the original text; an inserted line has at == to, and so has a replaced
        // empty value, which is why insert is kept apart.
        std::size_t at, to;
        bool insert;
        std::string text;
    };
    std::vector<Edit> edits;
    const std::vector<IniLine> lines = iniLines(text);
    const std::string eol(iniLineEnd(text));
    // A new line ends as the line before it does, so that a lone CR before it
    // and a LF of its own never run together into one CR LF.
    auto endOf = [&](const IniLine& l) {
        return l.next == l.end ? eol : std::string(text.substr(l.end, l.next - l.end));
    };
    std::vector<std::pair<std::string, std::string>> newGroups; // name, its lines
    const std::string tailEol = lines.empty() ? eol : endOf(lines.back());
    for (const IniValue& v : values) {
        const IniLine* last = nullptr; // of the group: its last pair or [group] line
        bool found = false;
        for (const IniLine& l : lines) {
            // The search goes on to the end of the text, since a group may be opened more than
            // once and a key may stand in it twice.
            if (l.group != v.group) continue;
            if (l.kind == IniLine::Kind::Pair && l.key == v.key) {
                edits.push_back({l.valueBegin, l.valueEnd, false, v.value});
                found = true;
            }
            // Blank lines and comments do not move last, so a new key lands right after the
            // group's last pair and not below the gap before the next group.
            if (l.kind == IniLine::Kind::Pair || l.kind == IniLine::Kind::Group) last = &l;
        }
        if (found) continue;
        const std::string line = v.key + "=" + v.value;
        if (last) {
            if (last->next == last->end) // the text's last line, without a line end
                edits.push_back({last->end, last->end, true, eol + line});
            else
                edits.push_back({last->next, last->next, true, line + endOf(*last)});
        } else if (v.group.empty()) {
            // A pair in no group has to come before the first [group] line, or it would be read as
            // part of that group.
            const std::size_t top = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
            edits.push_back({top, top, true, line + eol});
        } else {
            // Several new keys of one missing group share a single heading.
            auto g = std::find_if(newGroups.begin(), newGroups.end(),
                                  [&](const auto& n) { return n.first == v.group; });
            if (g == newGroups.end())
                g = newGroups.insert(newGroups.end(), {v.group, "[" + v.group + "]" + tailEol});
            g->second += line + tailEol;
        }
    }
    // With a text ending in a= and no line end, the value for a and a new line b=2 both go in at
    // the end; the value must come first to give a=1, then b=2. The stable sort keeps lines added
    // at one place in the order of values.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : !a.insert && b.insert;
    });
    std::string out;
    out.reserve(text.size() + 64 * values.size());
    std::size_t done = 0;
    for (const Edit& e : edits) {
        // Needs the edits in order of place: done is where the last edit stopped in the original
        // text, and the bytes from there to this edit are copied unchanged.
        out.append(text.substr(done, e.at - done));
        out += e.text;
        done = e.to;
    }
    out.append(text.substr(done));
    if (!newGroups.empty()) {
        // An unfinished last line is closed first, or the heading would run on from it. Setting
        // a/y=2 and b/z=3 in "[a]\nx=1" gives "[a]\nx=1\ny=2\n\n[b]\nz=3\n".
        if (!lines.empty() && lines.back().next == lines.back().end) out += eol;
        bool gap = !lines.empty() && lines.back().kind != IniLine::Kind::Blank;
        for (const auto& [name, body] : newGroups) {
            if (gap) out += tailEol;
            out += body;
            gap = true;
        }
    }
    return out;
}

} // namespace tottle
