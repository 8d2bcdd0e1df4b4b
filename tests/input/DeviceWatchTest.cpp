// The watch on the devices' folders, over folders of the test's own: the
// system queues a change before the call that made it returns, so each
// change is there to read at once.
#include "input/DeviceWatch.h"
#include "TempFolder.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

// One watch lives through the whole test, so a folder that is made, removed and made again has to
// be picked up each time without building a new watch.
TEST(DeviceWatch, TellsOfTheNamesThatMatterAndOfAFolderThatCameLater) {
    TempFolder dev;
    const fs::path input = dev.path() / "input";
    // The input folder does not exist yet; dev does, and the "input" prefix listed for it lets the
    // folder's own creation count as a change.
    DeviceWatch watch(
        {{input.string(), {"event", "js"}}, {dev.path().string(), {"hidraw", "input"}}});
    ASSERT_GE(watch.fd(), 0);
    EXPECT_FALSE(watch.changed());

    const struct {
        const char* what;
        std::function<void()> change;
        // What changed() must return: hidraw3 starts with a listed prefix, tty9 with none.
        bool matters;
    } steps[] = {
        {"an unrelated file", [&] { dev.write("tty9", ""); }, false},
        {"the input folder", [&] { fs::create_directory(input); }, true},
        {"a pad's event file", [&] { dev.write("input/event7", ""); }, true},
        {"its permissions", [&] { fs::permissions(input / "event7", fs::perms::owner_read); },
         true},
        {"a mouse", [&] { dev.write("input/mouse0", ""); }, false},
        {"a joystick file", [&] { dev.write("input/js0", ""); }, true},
        {"a raw HID file", [&] { dev.write("hidraw3", ""); }, true},
        {"the pad pulled out", [&] { fs::remove(input / "event7"); }, true},
        {"nothing", [] {}, false},
        {"the input folder gone", [&] { fs::remove_all(input); }, true},
        {"and back", [&] { fs::create_directory(input); }, true},
        {"a pad in it again", [&] { dev.write("input/event1", ""); }, true},
    };
    // The order matters, as steps build on earlier ones: event7 must be written before its
    // permissions change.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Asking also uses up the news: "nothing" follows a step that gave true, yet expects
        // false.
        EXPECT_EQ(watch.changed(), s.matters);
    }
}

TEST(DeviceWatch, NothingToWatchGivesNoDescriptor) {
    TempFolder dev;
    // The only folder listed is missing, and its parent is not listed.
    DeviceWatch watch({{(dev.path() / "none").string(), {"event"}}});
    EXPECT_EQ(watch.fd(), -1);
    EXPECT_FALSE(watch.changed());
}

} // namespace
} // namespace tottle::test
