#pragma once
// The copies of finished games in the recordings' folder, as the list of kept
// games shows them. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

namespace tottle {

struct KeptGame {
    std::string name; // the file's name, YYYY-MM-DD-HHMMSS-L<level>-<points>...
    std::string path;
    std::string date; // "2027-05-06 07:08:09", the local time it ended
    int level = 0;
    long long points = 0;
    std::int64_t keptAt = 0; // its file's modification time
};

// Reads what a copy's name says; false for a name that is not a copy's.
bool readKeptGameName(const std::string& name, KeptGame& into);

// The copies in `folder`, newest first (by when they were kept, then by
// name); other files are left out. A folder that cannot be read gives none
// and says why in `error`.
std::vector<KeptGame> keptGames(const std::string& folder, std::string* error = nullptr);

// Deletes a copy, if its file is still the one listed (its time the same);
// empty on success, else why not.
std::string deleteKeptGame(const KeptGame& g);

} // namespace tottle
