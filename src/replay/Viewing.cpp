/*
 * Plain computations for the viewer, with no state kept between calls. gameTimesText() and
 * parseGameTimes() are the two ends of the notes that pass between processes, and shownPart()
 * turns the parsed times into the stretch to show. replayLineText() words the status line,
 * replayLinePlace() finds room for it, and replayColumnText() breaks it up when that room is a
 * column.
 */
#include "Viewing.h"
#include <algorithm>
#include <charconv>

namespace tottle {

std::string gameTimesText(const GameTimes& t) {
    std::string text;
    for (Millis s : t.starts) text += "start " + std::to_string(s) + "\n";
    return text + "end " + std::to_string(t.end) + "\n";
}

// Strict, so that half-written notes are not taken for whole ones: "start 12" without its line
// break may be the beginning of a longer number. Exactly one "end" must come, as the last line;
// empty text fails too.
std::optional<GameTimes> parseGameTimes(std::string_view text) {
    GameTimes t;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || ended) return std::nullopt;
        const std::string_view word = line.substr(0, space), number = line.substr(space + 1);
        Millis ms = -1;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ms);
        if (ec != std::errc() || end != number.data() + number.size() || ms < 0)
            return std::nullopt;
        if (word == "start")
            t.starts.push_back(ms);
        else if (word == "end") {
            t.end = ms;
            ended = true;
        } else
            return std::nullopt;
    }
    if (!ended) return std::nullopt;
    return t;
}

ShownPart shownPart(const GameTimes& t) {
    ShownPart p{0, t.end};
    // Starts 0 and 61000 with end 90000 give 61000 to 90000. The minimum keeps a start past the
    // end from making a negative length.
    if (!t.starts.empty()) p.from = std::min(t.starts.back(), t.end);
    return p;
}

// Fractions of a second are dropped: 7384999 ms is 7384 s, shown as "2:03:04".
std::string clockText(Millis ms) {
    const Millis s = ms < 0 ? 0 : ms / 1000;
    const Millis h = s / 3600, m = s / 60 % 60, sec = s % 60;
    auto two = [](Millis n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(sec);
    return std::to_string(m) + ":" + two(sec);
}

std::string replayLineText(const ReplayPace& p) {
    const Millis played = std::min(std::max<Millis>(p.played, 0), p.length);
    std::string text = "Replay  " + clockText(played) + " of " + clockText(p.length);
    if (p.over) return text + "  \u2013  the end: any key goes back";
    if (p.paused)
        text += "  (paused)";
    else if (p.speed > 1)
        text += "  (" + std::to_string(p.speed) + "\u00d7)";
    return text + "   P pause   \u2190 slower   \u2192 faster   F5 or Esc end";
}

LinePlace replayLinePlace(LineBox window, LineBox picture, int lineHeight, int columnWidth) {
    const int above = picture.y - window.y;
    if (above >= lineHeight)
        return {{picture.x, picture.y - lineHeight, picture.width, lineHeight}, false};
    const int beside = picture.x - window.x;
    if (beside >= columnWidth) return {{window.x, picture.y, beside, picture.height}, true};
    return {{window.x, window.y, window.width, lineHeight}, false};
}

// Relies on replayLineText() putting two spaces or more between parts and single ones within:
// "Replay  0:07 of 1:30   P pause" becomes three rows. The dash is skipped as its three UTF-8
// bytes.
std::string replayColumnText(const std::string& line) {
    std::string text;
    std::size_t at = 0;
    while (at < line.size()) {
        // The parts are set apart by two spaces or more, or by "  –  ".
        std::size_t gap = line.find("  ", at);
        if (gap == std::string::npos) gap = line.size();
        text.append(line, at, gap - at);
        at = gap;
        bool cut = false;
        while (at < line.size() && (line[at] == ' ' || line.compare(at, 3, "–") == 0)) {
            at += line[at] == ' ' ? 1 : 3;
            cut = true;
        }
        if (cut && at < line.size()) text += '\n';
    }
    return text;
}

} // namespace tottle
