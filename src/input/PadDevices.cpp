/*
 * Judges from device names and the kernel's descriptions of them whether a pad may be there.
 * anyPadDevice() puts the names that matter in each folder to mayBeAPad(), which reads the
 * description of an event or hidraw device; listsPadButtons() tests an event device's key bits. In
 * doubt the answer is yes: a description that cannot be read lets the device pass.
 */
#include "PadDevices.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tottle {

namespace {

// The kernel's buttons of joysticks and gamepads: BTN_JOYSTICK (0x120) to the
// last gamepad button (0x13f), and the extra ones, BTN_TRIGGER_HAPPY (0x2c0) on.
constexpr unsigned kButtonRanges[][2] = {{0x120, 0x13f}, {0x2c0, 0x2ff}};
constexpr const char* kValveVendor = "000028DE";

bool startsWith(const std::string& s, const char* begin) {
    return s.rfind(begin, 0) == 0;
}

// The first 4 KiB of a file of the system's; false when it cannot be read.
bool readSmall(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n < 0) return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace

bool listsPadButtons(const std::string& keys) {
    std::vector<unsigned long> words; // the highest first, as the kernel writes them
    const char* at = keys.c_str();
    for (;;) {
        while (*at && std::isspace(static_cast<unsigned char>(*at))) ++at;
        if (!*at) break;
        char* end = nullptr;
        words.push_back(std::strtoul(at, &end, 16));
        // No digits were read, so at would not move on and the loop would not end.
        if (end == at) return false; // not a key list
        at = end;
    }
    constexpr unsigned bits = 8 * sizeof(unsigned long);
    for (const auto& range : kButtonRanges)
        for (unsigned b = range[0]; b <= range[1]; ++b) {
            const std::size_t w = b / bits;
            // Counts words from the end, where the lowest bits are. With 64-bit words, button
            // 0x130 (304) is bit 48 of word 4, the fifth from the end; a list of fewer words does
            // not hold it.
            if (w < words.size() && (words[words.size() - 1 - w] >> (b % bits) & 1u)) return true;
        }
    return false;
}

bool mayBeAPad(const std::string& name, const std::string& sys) {
    std::string text;
    if (startsWith(name, "js")) return true;
    if (startsWith(name, "event")) {
        if (!readSmall(sys + "/input/" + name + "/device/capabilities/key", text)) return true;
        return listsPadButtons(text);
    }
    if (startsWith(name, "hidraw")) {
        if (!readSmall(sys + "/hidraw/" + name + "/device/uevent", text)) return true;
        // The uevent's HID_ID reads bus:vendor:product, so the colons on both sides match the
        // vendor field alone and not the product.
        return text.find(std::string(":") + kValveVendor + ":") != std::string::npos;
    }
    // The folder name "input", which the watch on /dev listens for, ends up here: it matters as a
    // change but is no pad.
    return false;
}

bool anyPadDevice(const std::vector<DeviceWatch::Folder>& folders, const std::string& sys) {
    for (const DeviceWatch::Folder& f : folders) {
        DIR* dir = ::opendir(f.path.c_str());
        if (!dir) continue;
        bool found = false;
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            for (const std::string& begins : f.names)
                if (startsWith(name, begins.c_str()) && mayBeAPad(name, sys)) found = true;
            // Leaves only the inner loop, so the folder is closed before the answer is returned.
            if (found) break;
        }
        ::closedir(dir);
        if (found) return true;
    }
    return false;
}

} // namespace tottle
