// Which device files may be a gamepad, as the kernel describes them under
// /sys/class: over folders of the test's own standing for /dev and /sys/class.
#include "input/PadDevices.h"
#include "TempFolder.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

// The kernel's key lists: 64-bit words, the highest first.
constexpr const char* KeyboardKeys = "ffffffffffffffff fffffffffffffffe";
constexpr const char* MouseKeys = "70000 0 0 0 0";              // BTN_LEFT, BTN_RIGHT, BTN_MIDDLE
constexpr const char* GamepadKeys = "7fdb000000000000 0 0 0 0"; // BTN_SOUTH ... BTN_THUMBR
constexpr const char* JoystickKeys = "ffff00000000 0 0 0 0";    // BTN_TRIGGER ... BTN_DEAD
constexpr const char* ExtraButtonsKeys = "f 0 0 0 0 0 0 0 0 0 0 0"; // BTN_TRIGGER_HAPPY1..4

TEST(PadDevices, TheKeyListsOfPadsAndOfTheRest) {
    EXPECT_FALSE(listsPadButtons(KeyboardKeys));
    EXPECT_FALSE(listsPadButtons(MouseKeys));
    EXPECT_FALSE(listsPadButtons("0"));
    EXPECT_FALSE(listsPadButtons(""));
    EXPECT_FALSE(listsPadButtons("not a list"));
    EXPECT_TRUE(listsPadButtons(GamepadKeys));
    EXPECT_TRUE(listsPadButtons(JoystickKeys));
    EXPECT_TRUE(listsPadButtons(ExtraButtonsKeys));
    EXPECT_TRUE(listsPadButtons("1000000000000 0 0 0 0\n")); // BTN_SOUTH alone, as the file ends
}

TEST(PadDevices, WhichFilesMayBeAPad) {
    TempFolder sys;
    auto input = [&](const char* name, const char* keys) {
        fs::create_directories(sys.path() / "input" / name / "device" / "capabilities");
        sys.write(std::string("input/") + name + "/device/capabilities/key", keys);
    };
    auto hidraw = [&](const char* name, const char* id) {
        fs::create_directories(sys.path() / "hidraw" / name / "device");
        sys.write(std::string("hidraw/") + name + "/device/uevent",
                  std::string("DRIVER=hid-generic\nHID_ID=") + id + "\nHID_NAME=x\n");
    };
    input("event0", KeyboardKeys);
    input("event1", MouseKeys);
    input("event2", GamepadKeys);
    input("event3", JoystickKeys);
    hidraw("hidraw0", "0003:0000046D:0000C52B"); // a receiver for a mouse
    hidraw("hidraw1", "0003:000028DE:00001142"); // Valve's controller
    const struct {
        const char* name;
        bool pad;
    } files[] = {
        {"event0", false}, {"event1", false}, {"event2", true},
        {"event3", true},  {"event9", true}, // the system does not describe it: it may be one
        {"js0", true},     {"mouse0", false}, {"hidraw0", false},
        {"hidraw1", true}, {"hidraw7", true}, {"tty1", false},
    };
    for (const auto& f : files) EXPECT_EQ(mayBeAPad(f.name, sys.path().string()), f.pad) << f.name;

    TempFolder dev;
    const std::vector<DeviceWatch::Folder> folders = {
        {(dev.path() / "input").string(), {"event", "js"}}, {dev.path().string(), {"hidraw"}}};
    EXPECT_FALSE(anyPadDevice(folders, sys.path().string())) << "no input folder yet";
    fs::create_directory(dev.path() / "input");
    dev.write("input/event0", "");
    dev.write("input/event1", "");
    dev.write("input/mice", "");
    dev.write("hidraw0", "");
    EXPECT_FALSE(anyPadDevice(folders, sys.path().string())) << "a keyboard, a mouse, a receiver";
    dev.write("input/event2", "");
    EXPECT_TRUE(anyPadDevice(folders, sys.path().string()));
    fs::remove(dev.path() / "input" / "event2");
    dev.write("hidraw1", "");
    EXPECT_TRUE(anyPadDevice(folders, sys.path().string()));
}

} // namespace
} // namespace tottle::test
