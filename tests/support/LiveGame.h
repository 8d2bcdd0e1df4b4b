#pragma once
#include <QJsonObject>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tottle::test {

// What the game printed, and how it ended.
struct GameRun {
    int status = -1;        // the exit status (128 + the signal if killed); -1 while it runs
    std::string out;        // standard output, byte for byte
    std::string err;        // standard error
    long peakMemoryKiB = 0; // the most memory the game held at once (resident), once it ended
    std::vector<QJsonObject> events; // every line of standard output
    std::vector<QJsonObject> dumps() const;
    std::vector<QJsonObject> of(const QString& event) const;
    // The sound events as "play 8", "loop 9", ...
    std::vector<std::string> sounds() const;
    // The texts of one kind of event: "message" or "error".
    std::vector<std::string> texts(const char* event) const;
    // The error reports about maze files (start-up may report others, such as
    // a missing sound library).
    std::vector<std::string> mazeErrors() const;
    QJsonObject lastDump() const;
};

// Limits the game runs under, to make its file writes fail.
struct RunLimits {
    std::optional<unsigned long long> fileSize; // bytes a file may grow to
};

// The game binary started as a user starts it: these options and no others,
// from this folder, with these environment variables added (and those
// removed), and standard
// input from a file (by default /dev/null) or, when standardInput is empty,
// from the pipe that send() writes into.
struct Launch {
    std::vector<std::string> args;
    std::optional<std::filesystem::path> startFolder; // the test's own when not given
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> unset; // environment variables the game does not get
    std::string standardInput = "/dev/null";
    RunLimits limits;
};

struct RunOptions {
    unsigned long long seed = 1;
    std::vector<std::string> extraArgs; // after the runner's own, so they win
    RunLimits limits;
};

// The game binary running headless in a folder on a script that the test
// sends through a pipe, command by command if it likes, so that it can change
// the folder between two commands. Standard output is read as the JSON lines
// it is, while the script is still being sent; standard error is kept.
class LiveGame {
public:
    explicit LiveGame(const std::filesystem::path& folder, const RunOptions& options = {});
    explicit LiveGame(const Launch& launch);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Sends script lines (each ended by a line end); throws if the game no
    // longer reads them.
    void send(const std::string& lines);
    // The same, but false if the game stopped reading before their end.
    bool trySend(const std::string& lines);
    // Sends "dump" and returns that dump, once the game has printed it.
    QJsonObject dump();
    // Ends the script and waits for the game; returns its exit status.
    int finish();

    // All the game printed so far; the status is known after finish().
    const GameRun& run() const { return run_; }

private:
    void start(const Launch& launch);
    bool exchange(std::string_view& pending);
    void takeOutput(const char* bytes, std::size_t n);
    void takeLine(const std::string& line);
    void closeInput();

    int pid_ = -1, in_ = -1, out_ = -1, err_ = -1;
    std::size_t parsed_ = 0; // how much of run_.out is read as lines
    std::size_t dumpsSent_ = 0, dumpsPrinted_ = 0;
    GameRun run_;
};

} // namespace tottle::test
