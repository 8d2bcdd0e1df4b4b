#pragma once
#include <QJsonObject>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tottle::test {

// The game binary running headless on a script that the test writes line by
// line through a pipe, so the test can change the game folder between two
// commands. Standard output is read as the JSON lines it is.
class LiveGame {
public:
    struct Options {
        unsigned long long seed = 1;
        // A file size limit for the game process (writes beyond it fail).
        std::optional<long> fileSizeLimit;
    };
    LiveGame(const std::filesystem::path& folder, Options options);
    explicit LiveGame(const std::filesystem::path& folder) : LiveGame(folder, Options{}) {}
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Sends script lines (each ended by a line end).
    void send(const std::string& lines);
    // Sends "dump" and returns that dump, once the game has printed it.
    QJsonObject dump();
    // Ends the script and waits for the game; returns its exit status.
    int finish();

    const std::vector<QJsonObject>& events() const { return events_; }
    std::vector<std::string> texts(const char* event) const; // "message" or "error"
    // The error reports about maze files (start-up may report others, such as
    // a missing sound library).
    std::vector<std::string> mazeErrors() const;
    std::string stderrText() const;

private:
    bool readLine(std::string& line);
    int pid_ = -1, in_ = -1, out_ = -1, err_ = -1;
    std::string buffer_;
    std::vector<QJsonObject> events_;
    int status_ = -1;
};

// The editor's part of a dump.
inline QJsonObject formMaze(const QJsonObject& dump) {
    return dump.value("formMaze").toObject();
}

} // namespace tottle::test
