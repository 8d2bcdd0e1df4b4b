/*
 * Describes the command line in one table and derives both the parser and the help text from it.
 * parseOptions looks each argument up, lets the entry's apply function write into ParsedOptions,
 * and checks afterwards which options may stand together. Problems are returned as text in the
 * error field; nothing is printed or thrown for them here. The help builder runs over the same
 * table and lays it out through one word-wrapping helper.
 */
#include "Options.h"
#include "toolkit/Version.h"
#include <algorithm>
#include <filesystem>
#include <limits>

namespace tottle {

// Built on the first call and kept, so references and iterators into it stay good. The order of
// the entries is the order in which --help lists them.
const std::vector<OptionEntry>& optionTable() {
    static const std::vector<OptionEntry> table = {
        {"--dir", nullptr, "DIR",
         "play in DIR: the mazes, the high scores and the sound library are read and written "
         "there (without it, in the working directory)",
         [](ParsedOptions& p, const std::string& v) { p.options.dir = v; }},
        {"--user-data", nullptr, nullptr,
         "play in your own game folder ($XDG_DATA_HOME/tottle), filled first with the game's "
         "files it lacks, never overwriting one; started with no options at all, the game "
         "does this",
         [](ParsedOptions& p, const std::string&) { p.options.userData = true; }},
        {"--seed", nullptr, "N",
         "seed the random generator with N (0 to 18446744073709551615) instead of the clock: a "
         "seed and a script replay a game exactly",
         [](ParsedOptions& p, const std::string& v) {
             p.options.seed = parseSeed(v);
             // A refused number leaves the seed empty, and the error text set here ends the loop
             // in parseOptions.
             if (!p.options.seed) p.error = "--seed needs a decimal number from 0 to 2^64 - 1";
         }},
        {"--headless", nullptr, nullptr,
         "no screen, no sound device, and a virtual clock that moves only while the script "
         "waits (needs --script or --replay)",
         [](ParsedOptions& p, const std::string&) { p.options.headless = true; }},
        {"--script", nullptr, "FILE",
         "run the commands of FILE after start-up (- for standard input)",
         [](ParsedOptions& p, const std::string& v) { p.options.script = v; }},
        {"--settings", nullptr, "FILE",
         "play with the settings of FILE, read only; without it a script or headless run "
         "plays with the defaults",
         [](ParsedOptions& p, const std::string& v) { p.options.settings = v; }},
        {"--replay", nullptr, "FILE",
         "play a recorded game (--seed N --script FILE with the seed of its header) from the "
         "high scores and mazes it recorded, writing no file",
         [](ParsedOptions& p, const std::string& v) { p.options.replay = v; }},
        {"--help", "-h", nullptr, "print this help and exit",
         [](ParsedOptions& p, const std::string&) { p.help = true; }},
        {"--version", nullptr, nullptr, "print the game's name and version and exit",
         [](ParsedOptions& p, const std::string&) { p.version = true; }},
    };
    return table;
}

const std::vector<std::string>& synopsis() {
    static const std::vector<std::string> forms = {
        "[--dir DIR | --user-data] [--seed N] [--headless] [--script FILE] [--settings FILE] "
        "[--replay FILE]",
        "--help",
        "--version",
    };
    return forms;
}

const std::vector<ExitStatusEntry>& exitStatusHelp() {
    static const std::vector<ExitStatusEntry> statuses = {
        {0, "the window was closed, or the script ran to its end"},
        {2, "a bad option, a script or recording that cannot be read, or a bad script line; a "
            "message on standard error says which"},
    };
    return statuses;
}

namespace {

constexpr std::size_t HelpWidth = 79;

// Words of `text` after `first`, each line starting with `indent` spaces, no
// line longer than HelpWidth where a word allows.
std::string wrap(std::string first, const std::string& text, std::size_t indent) {
    std::string out = std::move(first);
    std::size_t column = out.size();
    std::size_t at = 0;
    // True although `first` is already on the line: `first` brings its own trailing spaces, so no
    // further space goes before the first word.
    bool lineEmpty = true;
    while (at < text.size()) {
        // Without another space find gives npos, which min turns into the text's length; `at` then
        // passes the end and the loop stops.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // At column 70 a word of 8 letters ends at 79 and stays, while one of 9 would reach 80 and
        // moves down. A word too long for any line is put on an empty one and runs over, as
        // lineEmpty keeps it from leaving a blank line first.
        if (!lineEmpty && column + 1 + word.size() > HelpWidth) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + '\n';
}

// The alias comes first: "-h, --help"; an option with a value reads "--seed N".
std::string optionForm(const OptionEntry& e) {
    std::string form = e.alias ? std::string(e.alias) + ", " + e.name : std::string(e.name);
    if (e.valueName) form += std::string(" ") + e.valueName;
    return form;
}

} // namespace

std::string usage() {
    std::string out;
    const std::string lead = "usage: tottle ";
    // The lead is 14 characters wide; later forms get 7 spaces and the 7 of "tottle ", so all
    // forms start in the same column.
    for (std::size_t i = 0; i < synopsis().size(); ++i)
        out += wrap(i == 0 ? lead : std::string(lead.size() - 7, ' ') + "tottle ", synopsis()[i],
                    lead.size());
    // The help texts start two spaces after the longest form. "--settings FILE" has 15 characters,
    // so the column is 2 + 15 + 2 = 19.
    std::size_t column = 0;
    for (const OptionEntry& e : optionTable())
        column = std::max(column, 2 + optionForm(e).size() + 2);
    for (const OptionEntry& e : optionTable()) {
        std::string first = "  " + optionForm(e);
        first.resize(column, ' ');
        out += wrap(first, e.help, column);
    }
    out += "Exit status:\n";
    // The indent of 5 is two spaces, a status of one digit and two spaces; a status of two digits
    // would need a wider one.
    for (const ExitStatusEntry& s : exitStatusHelp())
        out += wrap("  " + std::to_string(s.status) + "  ", s.meaning, 5);
    return out;
}

std::string versionText() {
    return std::string(GameName) + " " + GameVersion + "\n";
}

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    // 2^64 - 1 has 20 digits, so anything longer is refused, even if leading zeros make it long.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned overflow would wrap silently. With v =
        // 1844674407370955161 a last digit 5 gives exactly the maximum and passes; with 6 the
        // limit drops to ...160 and the number is refused.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

// "-" has no special meaning here and would become a path in startFolder, so a caller has to
// handle standard input before this.
std::string fromStartFolder(const std::string& startFolder, const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    if (startFolder.empty()) return {};
    return (std::filesystem::path(startFolder) / p).string();
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    // The first error ends the loop, so the message is about the leftmost bad argument.
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        const auto& table = optionTable();
        // Names must match whole: "--seed=5" is an unknown option, as the value is an argument of
        // its own.
        const auto entry = std::find_if(table.begin(), table.end(), [&](const OptionEntry& e) {
            return a == e.name || (e.alias && a == e.alias);
        });
        if (entry == table.end()) {
            r.error = "unknown option: " + a;
        } else if (entry->valueName && i + 1 >= args.size()) {
            r.error = a + " needs a value";
        } else {
            // The next argument is taken as the value whatever it looks like: "--script
            // --headless" names a file "--headless". An option given twice keeps its last value.
            entry->apply(r, entry->valueName ? args[++i] : std::string());
        }
    }
    // These checks wait until all arguments are read, so the order of the options does not matter.
    // Each runs only while there is no error, which keeps the first message. They also run when
    // help or version was asked for, so both a flag and an error can be set.
    if (r.error.empty() && r.options.userData && r.options.dir)
        r.error = "--dir and --user-data cannot go together";
    if (r.error.empty() && r.options.replay && r.options.script)
        r.error = "--replay and --script cannot go together";
    if (r.error.empty() && r.options.replay && r.options.seed)
        r.error = "--replay takes its seed from the recording; --seed cannot go with it";
    if (r.error.empty() && r.options.headless && !r.options.script && !r.options.replay)
        r.error = "--headless needs --script or --replay";
    return r;
}

} // namespace tottle
