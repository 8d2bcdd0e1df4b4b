#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tottle::test {

// A game folder of its own for one scenario, removed afterwards.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file of the folder, bytes as given.
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // A maze file from rows written one per line (CR LF), after a first line.
    void maze(int level, const std::vector<std::string>& rows,
              const std::string& eol = "\r\n") const;
    // Copies the shipped sound library, so start-up reports no error.
    void withSounds() const;

private:
    std::filesystem::path path_;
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

// The game binary started as a user starts it: these options, from this
// folder, with these environment variables added and standard input from a
// file (by default /dev/null).
struct Launch {
    std::vector<std::string> args;
    std::optional<std::filesystem::path> startFolder; // the test's own when not given
    std::vector<std::pair<std::string, std::string>> env;
    std::string standardInput = "/dev/null";
    RunLimits limits;
};
GameRun runTottle(const Launch& launch);

// Helpers over a dump.
int cellIndexOf(int row, int column);
bool cellVisible(const QJsonObject& dump, int cell);
std::string cellPicture(const QJsonObject& dump, int cell);

} // namespace tottle::test
