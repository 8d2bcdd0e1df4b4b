/*
 * Watches the device folders through one non-blocking inotify descriptor and boils down what it
 * reads to one answer: whether a name worth a look was touched. The constructor opens the
 * descriptor and sets the watches; changed() then drains the queue, matches each event to its
 * folder and tries again the folders that have no watch. folders_ and watches_ run in parallel, so
 * an index means the same folder in both.
 */
#include "DeviceWatch.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace tottle {

namespace {
constexpr std::uint32_t Changes =
    IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
} // namespace

std::vector<DeviceWatch::Folder> DeviceWatch::deviceFolders() {
    return {{"/dev/input", {"event", "js"}}, {"/dev", {"hidraw", "input"}}};
}

DeviceWatch::DeviceWatch(std::vector<Folder> folders)
    : folders_(std::move(folders)), watches_(folders_.size(), -1) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    watchMissing();
    for (int w : watches_)
        if (w >= 0) return;
    ::close(fd_); // nothing to watch: no wake-ups, and the caller knows
    fd_ = -1;
}

DeviceWatch::~DeviceWatch() {
    if (fd_ >= 0) ::close(fd_);
}

// A folder that is not there gives -1 again, which leaves it to be tried at the next change that
// matters.
void DeviceWatch::watchMissing() {
    for (std::size_t i = 0; i < folders_.size(); ++i)
        if (watches_[i] < 0)
            watches_[i] = ::inotify_add_watch(fd_, folders_[i].path.c_str(), Changes);
}

bool DeviceWatch::changed() {
    if (fd_ < 0) return false;
    bool matters = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // EAGAIN: all read
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event e;
            std::memcpy(&e, buffer + at, sizeof e);
            const char* name = buffer + at + sizeof(inotify_event);
            // The kernel pads the name with nulls and counts them in e.len, so the next event
            // starts after e.len bytes, not after the name's end.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e.len);
            if (e.mask & IN_Q_OVERFLOW) matters = true; // some were lost: look
            for (std::size_t i = 0; i < folders_.size(); ++i) {
                if (watches_[i] != e.wd) continue;
                if (e.mask & IN_IGNORED) {
                    // The kernel has dropped this watch by itself, so its number is dead; -1 lets
                    // watchMissing() below set a new one.
                    watches_[i] = -1; // the folder went
                    matters = true;
                    continue;
                }
                if (e.len == 0) continue;
                for (const std::string& begins : folders_[i].names)
                    if (std::strncmp(name, begins.c_str(), begins.size()) == 0) matters = true;
            }
        }
    }
    // When /dev/input is made later, its name in /dev begins with "input", and this is where its
    // own watch is set.
    if (matters) watchMissing();
    return matters;
}

} // namespace tottle
