/*
 * Checks how maze text is read, brought to CR LF line ends and saved, using real files in a
 * temporary folder. Reading reports a failure in its result, while saving throws, so saveError
 * turns the exception into a string to compare. The save tests also list the folder afterwards,
 * which shows up any temporary file left behind.
 */
#include "editor/MazeText.h"
#include "RoundTrip.h"
#include "TempFolder.h"
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tottle;
using tottle::test::TempFolder;

namespace {

// The error text of a save, or "" when it succeeds.
std::string saveError(const std::string& path, const std::string& bytes) {
    try {
        saveMazeText(path, bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

struct LineEndCase {
    const char* name;
    std::string in, out;
};

TEST(NormalizeLineEnds, EveryLineEndBecomesCrLf) {
    // A CR pairs only with an LF right after it. So LF CR gives two line ends, and in CR CR LF the
    // first CR stands alone while the second pairs up, again two. The byte case passes its length,
    // as the leading zero byte would otherwise end the string.
    const LineEndCase cases[] = {
        {"CR LF stays", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"LF CR is two line ends", "a\n\rb", "a\r\n\r\nb"},
        {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb"},
        {"empty", "", ""},
        {"only line ends", "\n\r\r\n", "\r\n\r\n\r\n"},
        {"other bytes untouched", std::string("\0\t\x85\xff", 4), std::string("\0\t\x85\xff", 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeLineEnds(c.in), c.out) << c.name;
}

TEST(ReadMazeText, ReadsTheWholeFileWithCrLfLineEnds) {
    TempFolder dir;
    // The lone LF and lone CR each become CR LF, and the last line, which has no line end, gains
    // none.
    const std::string bytes = "first\n" + test::everyByteButLineEnds() + "\rlast";
    dir.write("b1.qwe", bytes);
    MazeTextRead r = readMazeText(dir.file("b1.qwe"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, "first\r\n" + test::everyByteButLineEnds() + "\r\nlast");
}

TEST(ReadMazeText, TheLimitIsOneMebibyteOfFile) {
    TempFolder dir;
    // Without line ends the text is as long as the file, so this pair tests the exact boundary:
    // the limit passes, one byte more fails.
    dir.write("at.qwe", std::string(MaxMazeFileSize, 'X'));
    dir.write("over.qwe", std::string(MaxMazeFileSize + 1, 'X'));
    MazeTextRead at = readMazeText(dir.file("at.qwe"));
    ASSERT_TRUE(at.ok) << at.error;
    EXPECT_EQ(at.text.size(), MaxMazeFileSize);
    MazeTextRead over = readMazeText(dir.file("over.qwe"));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, dir.file("over.qwe") + ": larger than 1 MiB");
}

// What the editor saves it opens again: the limit holds for the text with its
// line ends made CR LF, on the way in and on the way out.
TEST(ReadMazeText, WhatTheEditorSavesItOpensAgain) {
    TempFolder dir;
    // Each lone CR grows to two bytes. A file of 1048576 CRs is within the limit itself but makes
    // 2097152 bytes of text, hence the different message; half as many make exactly 1048576 and
    // pass.
    dir.write("crs.qwe", std::string(MaxMazeFileSize, '\r'));
    MazeTextRead crs = readMazeText(dir.file("crs.qwe"));
    EXPECT_FALSE(crs.ok);
    EXPECT_EQ(crs.error, dir.file("crs.qwe") + ": larger than 1 MiB with CR LF line ends");
    dir.write("half.qwe", std::string(MaxMazeFileSize / 2, '\r'));
    MazeTextRead half = readMazeText(dir.file("half.qwe"));
    ASSERT_TRUE(half.ok) << half.error;
    saveMazeText(dir.file("half.qwe"), half.text);
    EXPECT_TRUE(readMazeText(dir.file("half.qwe")).ok);
    // One byte over the limit must throw before the file is touched: the next check finds the
    // earlier text still there.
    EXPECT_THROW(saveMazeText(dir.file("half.qwe"), half.text + "X"), std::runtime_error);
    EXPECT_EQ(dir.read("half.qwe"), half.text);
}

TEST(ReadMazeText, RefusesWhatIsNotARegularFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "dir.qwe");
    // Nothing ever opens the other end of this fifo, so an ordinary blocking open for reading
    // would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo.qwe").c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.qwe"), ": cannot open: No such file or directory"},
        {dir.file("dir.qwe"), ": cannot read: not a regular file"},
        {dir.file("fifo.qwe"), ": cannot read: not a regular file"}, // and never waits
        {"/dev/zero", ": cannot read: not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        MazeTextRead r = readMazeText(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, path + why);
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(SaveMazeText, WritesTheBytesExactlyAndLeavesNoTemporaryFile) {
    TempFolder dir;
    // Longer than the new content, so that a save which overwrote without truncating would leave a
    // visible tail.
    dir.write("b2.qwe", "old content that is longer than the new one\r\n");
    ::chmod(dir.file("b2.qwe").c_str(), 0640);
    const std::string bytes = "new\r\n" + test::everyByteButLineEnds();
    saveMazeText(dir.file("b2.qwe"), bytes);
    EXPECT_EQ(dir.read("b2.qwe"), bytes);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b2.qwe"});
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("b2.qwe").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits, including setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
}

TEST(SaveMazeText, CreatesAMissingFile) {
    TempFolder dir;
    // Empty text is still a save: it must create a file of zero bytes.
    saveMazeText(dir.file("b9.qwe"), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b9.qwe"});
    EXPECT_EQ(dir.read("b9.qwe"), "");
}

TEST(SaveMazeText, WritesThroughALinkToTheMaze) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "real");
    dir.write("real/b4.qwe", "old");
    // The link's target is relative to the folder holding the link. A save that renamed a new file
    // over the link would replace it and leave real/b4.qwe old, which the checks below would
    // catch.
    std::filesystem::create_symlink("real/b4.qwe", dir.path() / "b4.qwe");
    saveMazeText(dir.file("b4.qwe"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "b4.qwe"));
    EXPECT_EQ(dir.read("real/b4.qwe"), "new");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"b4.qwe", "real"}));
}

TEST(SaveMazeText, ADirectoryInTheWayIsReportedAndKept) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "b3.qwe");
    dir.write("b3.qwe/inside", "keep");
    EXPECT_EQ(saveError(dir.file("b3.qwe"), "text"),
              dir.file("b3.qwe") + ": cannot save: Is a directory");
    EXPECT_EQ(dir.read("b3.qwe/inside"), "keep");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b3.qwe"});
}

TEST(SaveMazeText, AMissingFolderIsReported) {
    TempFolder dir;
    EXPECT_EQ(saveError(dir.file("gone/b1.qwe"), "x"),
              dir.file("gone/b1.qwe") + ": cannot save: No such file or directory");
    // The failed save must not create the missing folder either.
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// A write that fails half way (here: over the file size limit of the process)
// leaves the old file whole and no temporary file.
TEST(SaveMazeText, AFailedWriteKeepsTheOldFile) {
    TempFolder dir;
    const std::string old(100, 'O');
    dir.write("b5.qwe", old);
    // By default this signal ends the process; ignored, the write fails with EFBIG, whose text the
    // test expects.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Between the 100 old bytes and the 10000 new ones, so the write can start but not complete.
    // Only the soft limit is lowered, which lets the process raise it again.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The error is kept and checked only after the old limit is back, so that the limit does not
    // affect the test's own output.
    const std::string error = saveError(dir.file("b5.qwe"), std::string(10000, 'N'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(error, dir.file("b5.qwe") + ": cannot save: File too large");
    EXPECT_EQ(dir.read("b5.qwe"), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"b5.qwe"});
}

} // namespace
