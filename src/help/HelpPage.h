#pragma once
// What the help windows (How to play, About) show, as plain text: pages of
// sections of lines, some with pictures of the board beside them. No Qt, so
// a test reads every word and number the player is shown.
#include "bindings/Bindings.h"
#include "toolkit/Tiles.h"
#include <string>
#include <vector>

namespace tottle::help {

// A picture beside a line: a tile of the board, or an open cell of its floor.
struct Picture {
    Tile tile = Tile::b1;
    bool floor = false;
};

// One paragraph: its pictures, its name in bold, its words, and a file's or a
// folder's place on a line of its own under them (each may be empty).
struct Line {
    Line(std::vector<Picture> pictures, std::string name, std::string text, std::string place = {})
        : pictures(std::move(pictures)), name(std::move(name)), text(std::move(text)),
          place(std::move(place)) {}
    std::vector<Picture> pictures;
    std::string name;
    std::string text;
    std::string place;
};

struct Section {
    std::string heading; // may be empty
    std::vector<Line> lines;
};

// A page, reached by its button; `keys` is a table of what the keys and the
// pad's buttons do, shown under its sections (the keys' page alone has one).
struct Page {
    Page(std::string name, std::vector<Section> sections, std::vector<KeyHint> keys = {})
        : name(std::move(name)), sections(std::move(sections)), keys(std::move(keys)) {}
    std::string name;
    std::vector<Section> sections;
    std::vector<KeyHint> keys;
};

// Every word of a page, its names, places and key table too, in the order
// shown: what a test looks through.
std::vector<std::string> pageTexts(const Page& page);

} // namespace tottle::help
