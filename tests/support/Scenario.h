#pragma once
#include "TempFolder.h"
#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <optional>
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

// The outcome of one run of the game on a script.
struct GameRun {
    int status = -1;
    std::string err;
    std::vector<QJsonObject> events; // every line of standard output
    std::vector<QJsonObject> dumps() const;
    std::vector<QJsonObject> of(const QString& event) const;
    // The sound events as "play 8", "loop 9", ...
    std::vector<std::string> sounds() const;
    QJsonObject lastDump() const;
};

// Limits the game runs under, to make its file writes fail.
struct RunLimits {
    std::optional<unsigned long long> fileSize; // bytes a file may grow to
};

// Runs the game headless in the folder with the seed on the script text.
GameRun runGame(const GameFolder& folder, const std::string& script, unsigned long long seed = 1,
                const std::vector<std::string>& extraArgs = {}, const RunLimits& limits = {});

// Helpers over a dump.
int cellIndexOf(int row, int column);
bool cellVisible(const QJsonObject& dump, int cell);
std::string cellPicture(const QJsonObject& dump, int cell);

} // namespace tottle::test
