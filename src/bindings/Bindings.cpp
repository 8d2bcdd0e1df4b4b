/*
 * Turns the Bindings table into the words the player reads and into the key names that pad presses
 * stand for. For a hint, lineOf gathers the rows with the same description, ownKeysOf, setKeysOf
 * and padOf each word one part of them, and hintOf puts the parts together. The table is constant,
 * so pointers to its rows stay valid; the one thing kept between calls is padKeyName's list of
 * names.
 */
#include "Bindings.h"
#include "toolkit/KeyNames.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace tottle {

namespace {

constexpr std::size_t RowCount = std::size(Bindings);

bool sameWhat(const Binding& a, const Binding& b) {
    // Compares the text, since equal literals need not share an address.
    return std::strcmp(a.what, b.what) == 0;
}

// The rows shown on one line: those that do what `first` does.
std::vector<const Binding*> lineOf(const Binding& first) {
    std::vector<const Binding*> rows;
    for (const Binding& b : Bindings)
        if (sameWhat(b, first)) rows.push_back(&b);
    return rows;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += between;
        out += p;
    }
    return out;
}

// Whether the rows' keys, or their buttons, are the four ways, each once.
template <class Of> bool fourWays(const std::vector<const Binding*>& rows, Of of) {
    if (rows.size() != 4) return false;
    std::array<int, 4> ways{};
    for (std::size_t i = 0; i < rows.size(); ++i) ways[i] = of(*rows[i]);
    // Sorting puts equal values side by side, so adjacent_find sees any repeat. A row that is no
    // way gives -1 and fails the last test.
    std::sort(ways.begin(), ways.end());
    return std::adjacent_find(ways.begin(), ways.end()) == ways.end() &&
           std::all_of(ways.begin(), ways.end(), [](int w) { return w >= 0; });
}

// The line's own keys: "the arrows", "SPACE", "P or Q".
std::string ownKeysOf(const std::vector<const Binding*>& rows) {
    const bool arrows = fourWays(rows, [](const Binding& b) {
        switch (b.key) {
        case VirtualKey::Up:
        case VirtualKey::Left:
        case VirtualKey::Down:
        case VirtualKey::Right: return b.key;
        default: return -1;
        }
    });
    if (arrows) return "the arrows";
    std::vector<std::string> keys;
    for (const Binding* b : rows) keys.push_back(keyCaption(b->key));
    return joined(keys, " or ");
}

// The set's keys for the line's commands, in the set's order ("W A S D");
// empty under the arrows, or for a line no key set changes.
std::string setKeysOf(const std::vector<const Binding*>& rows, const KeySet& set) {
    if (set.kind == KeySetKind::Arrows) return {};
    std::vector<std::string> keys;
    for (int i = 0; i < KeyActionCount; ++i) {
        const Command c = KeySetCommands[i];
        // Walks the set's order rather than the table's, and skips commands that are not on this
        // line.
        if (std::none_of(rows.begin(), rows.end(),
                         [c](const Binding* b) { return b->command == c; }))
            continue;
        keys.push_back(keyCaption(set.kind == KeySetKind::Wasd ? WasdKeys[i] : set.own[i]));
    }
    return joined(keys, " ");
}

std::string padOf(const std::vector<const Binding*>& rows) {
    std::vector<const Binding*> pressed;
    for (const Binding* b : rows)
        if (b->onPad) pressed.push_back(b);
    const bool ways = fourWays(pressed, [](const Binding& b) {
        // Relies on PadAction listing its four directions first, as 0 to 3. A direction tied to
        // the state of the game does not count as a way.
        return b.when == PadWhen::Always && static_cast<int>(b.button) <= 3
                   ? static_cast<int>(b.button)
                   : -1;
    });
    if (ways) return "the D-pad or the left stick";
    std::vector<std::string> buttons;
    for (const Binding* b : pressed) {
        std::string name = padButtonName(b->button);
        if (b->when == PadWhen::NoGame) name += " with no game under way";
        if (b->when == PadWhen::UnderWay) name += " in a game";
        buttons.push_back(name);
    }
    return joined(buttons, " or ");
}

KeyHint hintOf(const Binding& first, const KeySet& set) {
    const std::vector<const Binding*> rows = lineOf(first);
    const std::string own = ownKeysOf(rows);
    const std::string chosen = setKeysOf(rows, set);
    // Under WASD the walk line reads "W A S D or the arrows". The throw line has the same key in
    // both, so it is written once.
    return {first.what, chosen.empty() || chosen == own ? own : chosen + " or " + own, padOf(rows)};
}

// The lines of the rows `shown` takes, each once, at its first row.
template <class Shown> std::vector<KeyHint> hintsOf(const KeySet& set, Shown shown) {
    std::vector<KeyHint> out;
    for (std::size_t i = 0; i < RowCount; ++i) {
        const Binding& b = Bindings[i];
        // Looks back over the earlier rows, so the four walk rows give one line, at WalkUp. Only
        // that first row is put to `shown`; a later row's hint flag has no effect.
        const bool first = std::none_of(
            Bindings, Bindings + i, [&b](const Binding& before) { return sameWhat(before, b); });
        if (first && shown(b)) out.push_back(hintOf(b, set));
    }
    return out;
}

} // namespace

const char* padKeyName(PadAction a, bool underWay) {
    // Built on the first call and kept for the rest of the program, so the pointers returned from
    // it stay valid.
    static const auto names = [] {
        std::array<std::string, RowCount> n;
        for (std::size_t i = 0; i < RowCount; ++i) n[i] = keyName(Bindings[i].key);
        return n;
    }();
    for (std::size_t i = 0; i < RowCount; ++i) {
        const Binding& b = Bindings[i];
        if (!b.onPad || b.button != a) continue;
        // Start has two rows: with underWay false the NoGame row matches and gives F1's name, with
        // it true the UnderWay row gives P's.
        if (b.when == PadWhen::Always || (b.when == PadWhen::UnderWay) == underWay)
            return names[i].c_str();
    }
    return "";
}

std::string keyCaption(int key) {
    return key == VirtualKey::Space ? std::string("SPACE") : keyName(key);
}

std::string keyCaption(Command c) {
    return keyCaption(keyOf(c));
}

KeyHint keyHint(Command c, const KeySet& set) {
    // The rows the windows keep carry None, so without the second test asking for None would
    // return Escape's line. A command without a row gives an empty hint.
    for (const Binding& b : Bindings)
        if (b.command == c && c != Command::None) return hintOf(b, set);
    return {};
}

std::vector<KeyHint> keyHints(const KeySet& set) {
    return hintsOf(set, [](const Binding& b) { return b.hint; });
}

std::vector<KeyHint> allKeyHints(const KeySet& set) {
    return hintsOf(set, [](const Binding&) { return true; });
}

std::string reservedKeysText() {
    // The game's own keys first, then those the windows keep.
    std::vector<int> keys;
    // Commands with a place in a key set are left out, so the arrows and Space are not listed as
    // reserved.
    for (const Binding& b : Bindings)
        if (b.command != Command::None && keySetPlace(b.command) < 0) keys.push_back(b.key);
    for (const Binding& b : Bindings)
        if (b.command == Command::None) keys.push_back(b.key);
    // Three or more keys in a row are written as a span: "F1 to F6".
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < keys.size();) {
        // `end` stops one past the run of consecutive codes that starts at i. Runs are found in
        // table order, as the keys are not sorted.
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end] == keys[end - 1] + 1) ++end;
        if (end - i >= 3) {
            parts.push_back(keyName(keys[i]) + " to " + keyName(keys[end - 1]));
        } else {
            // A run of two is not worth a span: only its first key is written, and the next pass
            // takes the second.
            end = i + 1;
            parts.push_back(keyName(keys[i]));
        }
        i = end;
    }
    std::string out;
    // Nothing goes before the first part, " or " before the last and a comma before the others. A
    // single part stands alone, because the first test wins.
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
    return out;
}

} // namespace tottle
