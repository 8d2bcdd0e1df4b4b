/*
 * Turns the command line into a ParsedOptions: one pass over the arguments fills the options, then
 * a row of checks refuses combinations that contradict each other. Nothing is printed here; a
 * failure goes back to the caller as text in the error field, with the options read before it
 * still filled in.
 */
#include "Options.h"
#include <filesystem>
#include <limits>

namespace tottle {

std::string usage() {
    return "usage: tottle [--dir DIR | --user-data] [--seed N] [--headless] [--script FILE]\n"
           "              [--settings FILE] [--replay FILE]\n"
           "  --dir DIR      play with DIR as the working directory (mazes, scores, sounds)\n"
           "  --user-data    play in your own game folder ($XDG_DATA_HOME/tottle), filling\n"
           "                 it with the game's files it lacks; nothing there is overwritten\n"
           "  --seed N       seed the random generator with N (0 to 18446744073709551615)\n"
           "  --headless     no screen, no sound device, virtual clock (needs --script or\n"
           "                 --replay)\n"
           "  --script FILE  run the commands of FILE after start-up (- for standard input)\n"
           "  --settings FILE  play with the settings of FILE, read only; without it a\n"
           "                 script or headless run plays with the defaults\n"
           "  --replay FILE  play a recorded game (--seed N --script FILE with the seed of\n"
           "                 its header), from the high scores and mazes it recorded\n"
           "With no options at all the game plays in your own game folder (--user-data).\n";
}

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    // The largest 64-bit value has 20 digits. Leading zeros count towards that length, so a 1
    // behind twenty zeros is refused.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With v =
        // 1844674407370955161 a next digit 5 gives exactly the maximum and passes; with 6 the
        // limit drops to 1844674407370955160 and the text is refused.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

std::string fromStartFolder(const std::string& startFolder, const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    // A relative path has nothing to stand on without a start folder; the empty result tells the
    // caller so.
    if (startFolder.empty()) return {};
    return (std::filesystem::path(startFolder) / p).string();
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    // Takes the argument after an option and moves the loop's index onto it, so the loop does not
    // read it as an option. Whatever follows is taken: in "--dir --seed" the folder is "--seed".
    auto value = [&](std::size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // Stops at the first error, so that is the one reported. An option given twice keeps its last
    // value.
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--dir") {
            if (auto v = value(i, a)) r.options.dir = *v;
        } else if (a == "--seed") {
            if (auto v = value(i, a)) {
                // Seed 0 is valid, so a failed parse shows as an empty optional and not as zero.
                r.options.seed = parseSeed(*v);
                if (!r.options.seed) r.error = "--seed needs a decimal number from 0 to 2^64 - 1";
            }
        } else if (a == "--user-data") {
            r.options.userData = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--script") {
            if (auto v = value(i, a)) r.options.script = *v;
        } else if (a == "--settings") {
            if (auto v = value(i, a)) r.options.settings = *v;
        } else if (a == "--replay") {
            if (auto v = value(i, a)) r.options.replay = *v;
        } else if (a == "--help" || a == "-h") {
            r.help = true;
        } else {
            r.error = "unknown option: " + a;
        }
    }
    // Conflicts are checked after the whole line is read, so the order of the options does not
    // matter. Each check needs an empty error, which keeps the first message found.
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
