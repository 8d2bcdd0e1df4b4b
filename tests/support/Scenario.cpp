/*
 * Sets up game folders for scenarios and runs the binary in them from start to end through a
 * LiveGame, handing back a copy of its GameRun. The helpers at the end read single cells out of a
 * dump.
 */
#include "Scenario.h"

namespace fs = std::filesystem;

namespace tottle::test {

// Level 3 becomes "b3.qwe" with the first line "Test level 3".
void GameFolder::maze(int level, const std::vector<std::string>& rows,
                      const std::string& eol) const {
    write("b" + std::to_string(level) + ".qwe",
          mazeText("Test level " + std::to_string(level), rows, eol));
}

void GameFolder::withSounds() const {
    // With an error code the copy does not throw when it fails.
    std::error_code ec;
    fs::copy_file(fs::path(TOTTLE_DATA_DIR) / "sndfx.sdl", path() / "sndfx.sdl",
                  fs::copy_options::overwrite_existing, ec);
}

GameRun runGame(const GameFolder& folder, const std::string& script, unsigned long long seed,
                const std::vector<std::string>& extraArgs, const RunLimits& limits) {
    LiveGame game(folder.path(), {seed, extraArgs, limits});
    game.trySend(script); // a game that stops early, on a bad line say, tells it by its status
    game.finish();
    return game.run();
}

GameRun runTottle(const Launch& launch) {
    LiveGame game(launch);
    game.finish();
    return game.run();
}

// Cells count from 1 and the string from 0, so cell 23 is character 22.
bool cellVisible(const QJsonObject& dump, int cell) {
    return dump.value("cellsVisible").toString().at(cell - 1) == QLatin1Char('1');
}

std::string cellPicture(const QJsonObject& dump, int cell) {
    return dump.value("cellsPicture").toArray().at(cell - 1).toString().toStdString();
}

} // namespace tottle::test
