// The synthesiser makes the same bytes on every run, and they are the bytes
// the build put in the data folder.
#include "TestFiles.h"
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tottle::test {
namespace {

int Synthesise(const std::filesystem::path& out) {
    const std::string cmd = std::string("'") + TOTTLE_SFXSYNTH + "' '" + out.string() + "'";
    return std::system(cmd.c_str());
}

TEST(Synth, MakesTheSameBytesOnEveryRun) {
    TempDir dir;
    ASSERT_EQ(Synthesise(dir.file("a.sdl")), 0);
    ASSERT_EQ(Synthesise(dir.file("b.sdl")), 0);
    const Bytes a = ReadFile(dir.file("a.sdl"));
    EXPECT_GT(a.size(), 100000u);
    EXPECT_EQ(a, ReadFile(dir.file("b.sdl")));
    EXPECT_EQ(a, ReadFile(TOTTLE_SNDFX));
    TDGCSoundLib lib;
    lib.LoadFromFile(dir.file("a.sdl").string());
    EXPECT_EQ(lib.count(), 10u);
}

TEST(Synth, RefusesAPlaceItCannotWrite) {
    TempDir dir;
    EXPECT_NE(Synthesise(dir.file("no-such-folder") / "sndfx.sdl"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-such-folder")));
}

} // namespace
} // namespace tottle::test
