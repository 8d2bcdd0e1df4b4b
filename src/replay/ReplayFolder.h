#pragma once
#include "Recording.h"
#include "files/Files.h"
#include <ctime>
#include <functional>
#include <string>

namespace tottle {

// The folder of the recordings ($XDG_DATA_HOME/tottle/replays): last.tts, the
// run that plays now, and a copy of each finished game, the 20 newest kept.
//
// last.tts grows as inputs happen (appended, without waiting for the disk);
// at each game over and at the end it is saved whole through the file layer.
// A write that fails is reported once on standard error (through `report`);
// the game never stops for it, and the next save tries again in silence.
class ReplayFolder {
public:
    ReplayFolder(std::string folder, std::function<void(const std::string&)> report);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    // Empty without a home folder: nothing is recorded, and the first save says so.
    const std::string& folder() const { return folder_; }
    std::string lastPath() const; // empty too then

    // The recording so far: appends what was added since the last call.
    void update(const std::string& whole);
    // Saves last.tts whole (a game over, the end of the run).
    void save(const std::string& whole);
    // A game ended at `when` on level `level` with `points`: saves last.tts and
    // its copy, then deletes the copies beyond the newest 20 by when they were
    // kept (their files' times), never the copy just written.
    void keepGame(const std::string& whole, const std::tm& when, int level, long long points);

private:
    bool makeFolder();
    void fail(const std::string& why);

    std::string folder_;
    std::function<void(const std::string&)> report_;
    bool reported_ = false;
    AppendFile last_;         // last.tts, open for appending
    std::size_t written_ = 0; // how much of the recording it holds
};

} // namespace tottle
