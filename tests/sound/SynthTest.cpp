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
    TempFolder dir;
    ASSERT_EQ(Synthesise(dir.file("a.sdl")), 0);
    ASSERT_EQ(Synthesise(dir.file("b.sdl")), 0);
    const Bytes a = ReadFile(dir.file("a.sdl"));
    EXPECT_GT(a.size(), 100000u);
    EXPECT_EQ(a, ReadFile(dir.file("b.sdl")));
    EXPECT_EQ(a, ReadFile(TOTTLE_SNDFX));
    TDGCSoundLib lib;
    lib.LoadFromFile(dir.file("a.sdl"));
    EXPECT_EQ(lib.count(), 10u);
}

// The levels table of docs/sound-library.md is the synthesiser's own report,
// so the document cannot drift from the library that is built.
TEST(Synth, TheDocumentShowsTheReport) {
    TempFolder dir;
    const std::string out = dir.file("report.txt");
    const std::string cmd = std::string("'") + TOTTLE_SFXSYNTH + "' '" + dir.file("r.sdl") +
                            "' --report > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const Bytes report = ReadFile(out);
    const Bytes doc = ReadFile(std::filesystem::path(TOTTLE_SOURCE_DIR) / "docs/sound-library.md");
    const std::string text(doc.begin(), doc.end());
    const std::string begin = "<!-- sfxsynth --report -->\n", end = "<!-- end of report -->";
    const std::size_t a = text.find(begin), b = text.find(end);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(text.substr(a + begin.size(), b - a - begin.size()),
              std::string(report.begin(), report.end()))
        << "run: sfxsynth OUT.sdl --report, and put its table into the document";
}

TEST(Synth, RefusesAPlaceItCannotWrite) {
    TempFolder dir;
    EXPECT_NE(Synthesise(dir.path() / "no-such-folder" / "sndfx.sdl"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-such-folder")));
}

} // namespace
} // namespace tottle::test
