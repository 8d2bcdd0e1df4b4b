#pragma once
#include "LiveGame.h"
#include "Mazes.h"
#include "TempFolder.h"
#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <string>
#include <vector>

namespace tottle::test {

// A game folder of its own for one scenario, removed afterwards.
class GameFolder : public TempFolder {
public:
    // A maze file from rows written one per line (CR LF), after a first line.
    void maze(int level, const std::vector<std::string>& rows,
              const std::string& eol = "\r\n") const;
    // Copies the shipped sound library, so start-up reports no error.
    void withSounds() const;
};

// Runs the game headless in the folder with the seed on the whole script
// text, to its end: a LiveGame that is sent the script at once.
GameRun runGame(const GameFolder& folder, const std::string& script, unsigned long long seed = 1,
                const std::vector<std::string>& extraArgs = {}, const RunLimits& limits = {});

// The game binary started as a user starts it (see Launch), run to its end.
GameRun runTottle(const Launch& launch);

// Helpers over a dump.
bool cellVisible(const QJsonObject& dump, int cell);
std::string cellPicture(const QJsonObject& dump, int cell);

} // namespace tottle::test
