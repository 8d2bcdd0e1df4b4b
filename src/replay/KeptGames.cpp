/*
 * Lists the finished-game copies in a folder and deletes single ones. keptGames hands every
 * entry's name to readKeptGameName, which takes date, level and points from the name alone; no
 * copy is opened. The modification time is stored as a raw count, and deleteKeptGame takes it the
 * same way later, so an equal count means the listed file is still there.
 */
#include "KeptGames.h"
#include "Recording.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace tottle {

bool readKeptGameName(const std::string& n, KeptGame& g) {
    if (!isReplayCopyName(n)) return false;
    // YYYY-MM-DD-HHMMSS-L<level>-<points>, what may follow it, .tts
    g.name = n;
    g.date =
        n.substr(0, 10) + " " + n.substr(11, 2) + ":" + n.substr(13, 2) + ":" + n.substr(15, 2);
    // Just past "-L". In "2027-05-06-070809-L3-1200.tts" stoi reads 3 and uses one character, so
    // at goes to 21, past the dash, and stoll reads 1200.
    std::size_t at = 19, used = 0;
    try {
        g.level = std::stoi(n.substr(at), &used);
        at += used + 1;
        g.points = std::stoll(n.substr(at), &used);
    } catch (const std::exception&) {
        // The name test sets no limit on digits; a number too big for its type throws and ends
        // here, with g partly filled.
        return false;
    }
    return true;
}

std::vector<KeptGame> keptGames(const std::string& folder, std::string* error) {
    std::vector<KeptGame> games;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        KeptGame g;
        if (!readKeptGameName(e.path().filename().string(), g)) continue;
        std::error_code gone;
        if (!e.is_regular_file(gone)) continue;
        const auto at = e.last_write_time(gone);
        if (gone) continue;
        g.path = e.path().string();
        g.keptAt = static_cast<std::int64_t>(at.time_since_epoch().count());
        games.push_back(std::move(g));
    }
    if (ec && error) *error = folder + ": cannot read: " + ec.message();
    std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        if (a.keptAt != b.keptAt) return a.keptAt > b.keptAt;
        return a.name > b.name;
    });
    return games;
}

std::string deleteKeptGame(const KeptGame& g) {
    // The file listed, not one that took its place since.
    std::error_code ec;
    const auto at = fs::last_write_time(g.path, ec);
    if (ec) return g.path + ": cannot delete: " + ec.message();
    if (static_cast<std::int64_t>(at.time_since_epoch().count()) != g.keptAt ||
        !fs::is_regular_file(g.path, ec))
        return g.path + ": not deleted: the file changed since the list was read";
    if (std::remove(g.path.c_str()) != 0)
        return g.path + ": cannot delete: " + std::strerror(errno);
    return {};
}

} // namespace tottle
