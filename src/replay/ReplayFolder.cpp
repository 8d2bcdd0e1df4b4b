/*
 * Keeps a run's recording on disk from a text that the caller passes whole at each call. update()
 * appends just the part past written_, and turns to save() while last_ is not open, so a save that
 * failed is followed by another whole one at the next update. keepGame() saves first, then writes
 * a numbered copy and thins out the old ones. File errors end in fail(), which reports the first
 * and swallows the rest.
 */
#include "ReplayFolder.h"
#include "cli/UserData.h"
#include "files/Files.h"
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tottle {

ReplayFolder::ReplayFolder(std::string folder, std::function<void(const std::string&)> report)
    : folder_(std::move(folder)), report_(std::move(report)) {}

ReplayFolder::~ReplayFolder() = default;

std::string ReplayFolder::lastPath() const {
    return folder_.empty() ? std::string() : (fs::path(folder_) / "last.tts").string();
}

void ReplayFolder::fail(const std::string& why) {
    if (reported_) return;
    reported_ = true;
    if (report_) report_("cannot record the game: " + why);
}

bool ReplayFolder::makeFolder() {
    if (folder_.empty()) {
        fail(std::string("no folder for the recordings: ") + NoHomeFolder);
        return false;
    }
    // create_directories() also returns false for a folder that already exists, so the error code
    // decides, not the result.
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        fail(folder_ + ": cannot create: " + ec.message());
        return false;
    }
    return true;
}

void ReplayFolder::update(const std::string& whole) {
    // Sizes are compared, not contents, so between saves the text may only grow at its end. With
    // 100 bytes written and 130 passed, bytes 100 to 129 are appended.
    if (written_ == whole.size() && last_.isOpen()) return;
    if (!last_.isOpen()) {
        // Saved whole first; then appended to as inputs come.
        save(whole);
        return;
    }
    if (const std::string error = last_.append(std::string_view(whole).substr(written_));
        !error.empty()) {
        fail(error);
        return;
    }
    written_ = whole.size();
}

void ReplayFolder::save(const std::string& whole) {
    // Closed before the file is written anew and opened again only after success: a failure leaves
    // last_ closed, which sends the next update() back here.
    last_.close();
    if (!makeFolder()) return;
    try {
        saveFileWhole(lastPath(), whole);
    } catch (const FileError& e) {
        fail(e.what());
        return;
    }
    if (const std::string error = last_.open(lastPath()); !error.empty()) {
        fail(error);
        return;
    }
    written_ = whole.size();
}

void ReplayFolder::keepGame(const std::string& whole, const std::tm& when, int level,
                            long long points) {
    save(whole);
    if (!makeFolder()) return;
    // Another game may have ended in the same second with the same result, in
    // this run or another: its copy stays, and this one takes the next number.
    std::string mine;
    try {
        for (int nth = 1;; ++nth) {
            mine = replayCopyName(when, level, points, nth);
            if (createFileWhole((fs::path(folder_) / mine).string(), whole)) break;
            if (nth >= 1000)
                throw FileError(mine + ": cannot save: a thousand copies of that name");
        }
    } catch (const FileError& e) {
        fail(e.what());
        return;
    }
    // When each copy was kept: its file's time, not the time in its name.
    std::vector<KeptCopy> copies;
    std::error_code ec;
    // Nothing is filtered by name here, last.tts goes in too. A file whose time cannot be read is
    // left out, so it is not deleted either.
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
        std::error_code gone;
        const auto at = e.last_write_time(gone);
        if (!gone)
            copies.push_back({e.path().filename().string(),
                              static_cast<std::int64_t>(at.time_since_epoch().count())});
    }
    if (ec) {
        fail(folder_ + ": cannot read: " + ec.message());
        return;
    }
    for (const std::string& old : replaysBeyondNewest(copies, mine)) {
        std::error_code gone;
        // A file that is already gone is no error to remove(), so another run deleting it first
        // goes unreported.
        fs::remove(fs::path(folder_) / old, gone);
        if (gone) fail((fs::path(folder_) / old).string() + ": cannot delete: " + gone.message());
    }
}

} // namespace tottle
