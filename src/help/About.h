#pragma once
#include "HelpPage.h"
#include <string>
#include <string_view>
#include <vector>

namespace tottle::help {

// Where this run of the game keeps its files, as the game found them at
// start-up; empty where it keeps none.
struct FilePlaces {
    std::string gameFolder;   // the mazes, the high scores and the sound library
    std::string settingsFile; // the settings, saved at each change
    std::string settingsRead; // or the settings read from --settings, never written
    std::string recordings;   // the recordings' folder; empty: this run is not recorded
};

// The game's licence, the repository's LICENSE as the game was built with it.
std::string_view licenceText();

// The pages of About Tottle: the game's name and version, its licence and its
// own artwork, sounds and mazes, and where its files are; then the licence.
std::vector<Page> about(const FilePlaces& places);

} // namespace tottle::help
