/*
 * Builds the pages of the About window as plain data, without drawing anything. The built-in
 * licence text is split into paragraphs, which supply both the short licence entry on the first
 * page and the whole last page. The places found at start-up fill the page between them, where an
 * empty path selects other words instead of leaving a gap. Level count and file names come from
 * the constants and functions the game itself uses, so the words follow them.
 */
#include "About.h"
#include "game/Maze.h"
#include "game/Rules.h"
#include "help/Licence.h"
#include "scores/HighScoreFile.h"
#include "toolkit/Version.h"

namespace tottle::help {

namespace {

// The licence's paragraphs, each made one line: its lines run on with a space.
std::vector<std::string> paragraphs(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    std::size_t from = 0;
    // The bound is inclusive because from may equal the size after a final line break; substr
    // still accepts that and gives an empty line. The next from is one past the size, which ends
    // the loop.
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        // A blank line ends a paragraph, and several in a row add no empty ones.
        if (line.empty()) {
            if (!current.empty()) out.push_back(std::move(current));
            // A moved-from string has no guaranteed contents, so it is emptied before the next
            // paragraph collects in it.
            current.clear();
        } else {
            current += (current.empty() ? "" : " ") + std::string(line);
        }
        from = end + 1;
    }
    // The last paragraph needs no blank line after it to be kept.
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// The first paragraph that begins with `start`; empty when there is none.
std::string paragraphStarting(const std::vector<std::string>& all, std::string_view start) {
    for (const std::string& p : all)
        if (p.rfind(start, 0) == 0) return p;
    return {};
}

// A file that is saved to takes precedence over one that is only read, should both be set.
Line settingsLine(const FilePlaces& p) {
    if (!p.settingsFile.empty())
        return {{}, "Settings", "Saved at each change in:", p.settingsFile};
    if (!p.settingsRead.empty())
        return {{}, "Settings", "Read from this file and never written:", p.settingsRead};
    return {{}, "Settings", "The defaults: this run reads and writes no settings file.", {}};
}

Line recordingsLine(const FilePlaces& p) {
    if (p.recordings.empty()) return {{}, "Recordings", "None: this run is not recorded.", {}};
    return {{},
            "Recordings",
            "The game that plays now and the newest finished games, which \"Watch the "
            "last game\" in the Settings window plays again:",
            p.recordings};
}

} // namespace

std::string_view licenceText() {
    return LicenceFile;
}

std::vector<Page> about(const FilePlaces& places) {
    const std::vector<std::string> licence = paragraphs(licenceText());
    // The first paragraph serves as the licence's name, here and as the heading of the Licence
    // page; an empty licence gives an empty name.
    const std::string name = licence.empty() ? std::string() : licence.front();
    const std::string mazes = std::to_string(LevelCount);
    Page first{
        "About",
        {{std::string(GameName) + " " + GameVersion,
          {{{Picture{Tile::b43}},
            "",
            "Wobbo - the baby: an arcade maze game of " + mazes +
                " levels, with a window to edit its mazes in."},
           {{},
            "Licence",
            name + ". " + paragraphStarting(licence, "Copyright") +
                ". Its whole text is on the page Licence."},
           {{},
            "The game's own",
            "Its pictures are drawn by its own code, its sounds are made by its own "
            "synthesiser, and its " +
                mazes +
                " mazes were built for it: the artwork, the sounds and the mazes are all the "
                "game's own, under the same licence."},
           {{},
            "Made with",
            "C++, Qt and SDL, in the free faces DejaVu, Liberation, Comic Neue and Dancing "
            "Script."}}}}};
    // With LevelCount at 50 the mazes are named b1.qwe to b50.qwe.
    Page files{"Files",
               {{"Where its files are",
                 {{{},
                   "Game folder",
                   "The mazes " + mazeFileName(1) + " to " + mazeFileName(LevelCount) +
                       ", the high scores " + HighScoreFileName + " and the sounds sndfx.sdl:",
                   places.gameFolder},
                  settingsLine(places),
                  recordingsLine(places)}}}};
    Page text{"Licence", {{name, {}}}};
    // Starts at 1 because paragraph 0 is already the section's heading; with no paragraphs the
    // section simply stays without lines.
    for (std::size_t i = 1; i < licence.size(); ++i)
        text.sections.front().lines.push_back({{}, "", licence[i], {}});
    // HelpForm::setPages lays out its buttons in the order of the pages it is given.
    return {first, files, text};
}

} // namespace tottle::help
