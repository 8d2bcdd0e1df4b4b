#pragma once
// Tells when a device that may be a gamepad comes or goes, without looking
// again and again: an inotify watch on the folders where the system makes
// their files, which wakes the game only when one of them changes. Linux.
#include <string>
#include <vector>

namespace tottle {

class DeviceWatch {
public:
    // A folder, and the beginnings of the names in it that matter.
    struct Folder {
        std::string path;
        std::vector<std::string> names;
    };
    // The input devices (/dev/input: event*, js*) and the raw HID ones that
    // SDL reads some pads through (/dev: hidraw*); /dev/input itself, should
    // it come later.
    static std::vector<Folder> deviceFolders();

    explicit DeviceWatch(std::vector<Folder> folders = deviceFolders());
    ~DeviceWatch();
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

    // What to wait on for changes; -1 when there is no watch (no inotify,
    // or not one of the folders could be watched).
    int fd() const { return fd_; }

    // Reads what the watch saw, without waiting: true when a file whose name
    // matters came, went or changed its permissions. A folder that was
    // missing is watched from the moment a change names it.
    bool changed();

private:
    void watchMissing();
    int fd_ = -1;
    std::vector<Folder> folders_;
    std::vector<int> watches_; // one for each folder; -1 while it is not watched
};

} // namespace tottle
