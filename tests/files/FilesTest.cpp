// The one file layer: what it reads, what it refuses without waiting, and how
// it saves a file whole.
#include "files/Files.h"
#include "TempFolder.h"
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tottle {
namespace {

// Each test has a folder of its own.
class FilesTest : public ::testing::Test, protected test::TempFolder {};

TEST_F(FilesTest, RefusesWhatIsNotARegularFileAtOnce) {
    fs::create_directory(path() / "folder");
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
    const struct {
        std::string path, error;
        bool exists;
    } cases[] = {
        {file("missing"), file("missing") + ": cannot open: No such file or directory", false},
        {file("folder"), file("folder") + ": cannot read: not a regular file", true},
        {file("fifo"), file("fifo") + ": cannot read: not a regular file", true},
        {"/dev/zero", "/dev/zero: cannot read: not a regular file", true},
    };
    for (const auto& c : cases) {
        const FileRead r = readRegularFile(c.path, 1024, BeyondLimit::Ignore);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.exists, c.exists) << c.path;
        EXPECT_EQ(r.notRegular, c.exists) << c.path;
    }
}

TEST_F(FilesTest, ReadsUpToTheLimitAndRefusesOrIgnoresTheRest) {
    write("ten", "0123456789");
    const struct {
        std::size_t limit;
        BeyondLimit beyond;
        bool ok;
        std::string bytes, error;
    } cases[] = {
        {10, BeyondLimit::Refuse, true, "0123456789", ""},
        {9, BeyondLimit::Refuse, false, "", file("ten") + ": larger than 9 bytes"},
        {4, BeyondLimit::Ignore, true, "0123", ""},
        {1 << 20, BeyondLimit::Refuse, true, "0123456789", ""},
    };
    for (const auto& c : cases) {
        const FileRead r = readRegularFile(file("ten"), c.limit, c.beyond);
        EXPECT_EQ(r.ok, c.ok) << c.limit;
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.size, 10u);
    }
    EXPECT_EQ(sizeText(1 << 20), "1 MiB");
    EXPECT_EQ(sizeText(64u << 20), "64 MiB");
}

// Read into pages of their own, a file gives what the ordinary read gives, on
// either side of the sizes where the pages change (small, huge, more than one).
TEST_F(FilesTest, AReadIntoPagesGivesWhatTheOrdinaryReadGives) {
    const std::size_t MiB = 1 << 20;
    const struct {
        std::size_t size, limit;
        BeyondLimit beyond;
    } cases[] = {
        {0, 1024, BeyondLimit::Refuse},
        {10, 1024, BeyondLimit::Refuse},
        {10, 9, BeyondLimit::Refuse},
        {MiB - 2, 64 * MiB, BeyondLimit::Refuse},
        {MiB - 1, 64 * MiB, BeyondLimit::Refuse},
        {2 * MiB, 64 * MiB, BeyondLimit::Refuse},
        {2 * MiB + 1, 64 * MiB, BeyondLimit::Refuse},
        {5 * MiB + 7, 64 * MiB, BeyondLimit::Refuse},
        {3 * MiB, 2 * MiB, BeyondLimit::Refuse},
        {3 * MiB, 2 * MiB + 3, BeyondLimit::Ignore},
    };
    for (const auto& c : cases) {
        std::string content(c.size, '\0');
        for (std::size_t i = 0; i < c.size; ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
        write("file", content);
        const FileRead plain = readRegularFile(file("file"), c.limit, c.beyond);
        PageBytes pages;
        const FileRead r = readRegularFile(file("file"), c.limit, c.beyond, pages);
        EXPECT_EQ(r.ok, plain.ok) << c.size << " " << c.limit;
        EXPECT_EQ(r.error, plain.error);
        EXPECT_EQ(r.size, plain.size);
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_TRUE(std::string_view(pages.data() ? pages.data() : "", pages.size()) == plain.bytes)
            << c.size << " " << c.limit;
    }
    // Grown past their room, the bytes keep what they held.
    PageBytes grown;
    grown.resize(5);
    std::memcpy(grown.data(), "tottl", 5);
    grown.resize(3 * MiB);
    EXPECT_EQ(std::string_view(grown.data(), 5), "tottl");
    grown.resize(2);
    EXPECT_EQ(std::string_view(grown.data(), grown.size()), "to");
}

TEST_F(FilesTest, ChunksStopWhenTheReaderHasEnough) {
    write("big", std::string(100000, 'x'));
    std::size_t seen = 0;
    int calls = 0;
    const FileRead r = readRegularFileChunks(file("big"), 50000, [&](std::string_view b) {
        seen += b.size();
        return ++calls < 2;
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(calls, 2);
    EXPECT_LT(seen, 50000u);
    seen = 0;
    readRegularFileChunks(file("big"), 50000, [&](std::string_view b) {
        seen += b.size();
        return true;
    });
    EXPECT_EQ(seen, 50000u) << "never past the limit";
}

// A write that takes nothing must end the save with an error, not loop.
TEST_F(FilesTest, AWriteThatTakesNothingIsAnIoError) {
    static int calls = 0;
    calls = 0;
    auto takesNothing = [](int, const void*, std::size_t) -> long {
        ++calls;
        return 0;
    };
    EXPECT_EQ(writeAll(1, "bytes", takesNothing), EIO);
    EXPECT_EQ(calls, 1);
    auto takesOne = [](int, const void*, std::size_t) -> long { return 1; };
    EXPECT_EQ(writeAll(1, "bytes", takesOne), 0);
}

// A recording's file grows at its end; anything but a regular file is refused
// at once, a named pipe too, with or without a reader.
TEST_F(FilesTest, AnAppendedFileGrowsAtItsEndAndIsARegularFile) {
    write("last", "saved whole\n");
    AppendFile f;
    ASSERT_EQ(f.open(file("last")), "");
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.append("one\n"), "");
    EXPECT_EQ(f.append("two\n"), "");
    EXPECT_EQ(read("last"), "saved whole\none\ntwo\n");
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.append("three\n"), file("last") + ": cannot write: Bad file descriptor");
    EXPECT_EQ(read("last"), "saved whole\none\ntwo\n");

    fs::create_directory(path() / "folder");
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(file("read fifo").c_str(), 0644), 0);
    const int reader = ::open(file("read fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const struct {
        std::string path, error;
    } cases[] = {
        {file("missing"), file("missing") + ": cannot open: No such file or directory"},
        {file("folder"), file("folder") + ": cannot open: Is a directory"},
        {file("fifo"), file("fifo") + ": cannot open: No such device or address"},
        {file("read fifo"), file("read fifo") + ": cannot open: not a regular file"},
        {"/dev/null", "/dev/null: cannot open: not a regular file"},
    };
    for (const auto& c : cases) {
        AppendFile refused;
        EXPECT_EQ(refused.open(c.path), c.error);
        EXPECT_FALSE(refused.isOpen()) << c.path;
    }
    ::close(reader);
    EXPECT_FALSE(fs::exists(path() / "missing"));
}

TEST_F(FilesTest, SaveKeepsPermissionBitsAndDropsSetIdBits) {
    const struct {
        mode_t before, after;
    } cases[] = {{0600, 0600}, {0640, 0640}, {04755, 0755}, {06775, 0775}, {01777, 0777}};
    for (const auto& c : cases) {
        write("f", "old");
        ASSERT_EQ(::chmod(file("f").c_str(), c.before), 0);
        saveFileWhole(file("f"), "new");
        struct stat st {};
        ASSERT_EQ(::stat(file("f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before;
        EXPECT_EQ(read("f"), "new");
    }
    const mode_t mask = ::umask(022);
    saveFileWhole(file("new"), "x");
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Crashed saves (of a machine without unnamed files, say) leave named
// temporary files; the next save of that file removes the ones of its own
// pattern that no live save holds, and touches nothing else.
TEST_F(FilesTest, SaveRemovesStaleTemporaryFilesOfItsOwnFile) {
    write("b3.qwe", "old");
    for (const char* name : {".b3.qwe.save-AAAAAA", ".b3.qwe.save-BBBBBB", ".b4.qwe.save-CCCCCC",
                             ".b3.qwe.save-notmine", "notes", ".b3.qwe.save-LIVE01"})
        write(name, "left over");
    const int live = ::open(file(".b3.qwe.save-LIVE01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0); // a save in progress in another game
    saveFileWhole(file("b3.qwe"), "new");
    ::close(live);
    EXPECT_EQ(names(), (std::vector<std::string>{".b3.qwe.save-LIVE01", ".b3.qwe.save-notmine",
                                                 ".b4.qwe.save-CCCCCC", "b3.qwe", "notes"}));
    EXPECT_EQ(read("b3.qwe"), "new");
}

// The player's folder gets a shipped file only where it has none, and never
// half of one.
TEST_F(FilesTest, CreatingAFileNeverTouchesOneThatIsThere) {
    EXPECT_TRUE(createFileWhole(file("new"), "shipped"));
    EXPECT_EQ(read("new"), "shipped");
    write("mine", "the player's own");
    EXPECT_FALSE(createFileWhole(file("mine"), "shipped"));
    EXPECT_EQ(read("mine"), "the player's own");
    fs::create_symlink("elsewhere", path() / "link");
    EXPECT_FALSE(createFileWhole(file("link"), "shipped")); // a dangling link is taken too
    EXPECT_FALSE(fs::exists(path() / "elsewhere"));
    EXPECT_THROW(createFileWhole(file("gone/new"), "x"), FileError);
    EXPECT_EQ(names(), (std::vector<std::string>{"link", "mine", "new"}));
}

// The lock is the folder's own: held until it goes, it keeps out every other
// taker and leaves nothing in the folder.
TEST_F(FilesTest, AFolderLockIsHeldUntilItGoesAndLeavesNoFile) {
    auto free = [this] {
        const int fd = ::open(path().c_str(), O_RDONLY | O_DIRECTORY);
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return taken;
    };
    {
        FolderLock lock(path().string());
        EXPECT_FALSE(free());
        EXPECT_TRUE(names().empty());
    }
    EXPECT_TRUE(free());
    FolderLock again(path().string()); // does not wait for the first
    try {
        FolderLock gone(file("gone"));
        ADD_FAILURE() << "locked a missing folder";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), file("gone") + ": cannot lock: No such file or directory");
    }
    EXPECT_TRUE(names().empty());
}

// Saving through links: the file at the end of the links gets the text, made
// there when the last link leads nowhere yet; the links stay links.
TEST_F(FilesTest, ASaveThroughLinksWritesTheFileTheyLeadTo) {
    fs::create_directory(path() / "dotfiles");
    const SaveOptions through{.throughLinks = true, .displayName = {}};
    struct Case {
        const char* what;
        const char* link;   // made in the folder, to...
        const char* target; // ...this, as the link holds it
        const char* written;
    };
    const Case cases[] = {
        {"a link to a file", "a", "dotfiles/a.conf", "dotfiles/a.conf"},
        {"a link that leads nowhere yet", "b", "dotfiles/b.conf", "dotfiles/b.conf"},
        {"a link to a link", "c", "a", "dotfiles/a.conf"},
        {"an absolute link", "d", "", "dotfiles/d.conf"},
    };
    write("dotfiles/a.conf", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string to = *c.target ? c.target : file(c.written);
        fs::create_symlink(to, path() / c.link);
        saveFileWhole(file(c.link), c.what, through);
        EXPECT_TRUE(fs::is_symlink(path() / c.link));
        EXPECT_EQ(read(c.written), c.what);
        EXPECT_EQ(linkTarget(file(c.link)), file(c.written));
    }
    EXPECT_EQ(linkTarget(file("plain")), file("plain"));
    fs::create_symlink("loop2", path() / "loop1");
    fs::create_symlink("loop1", path() / "loop2");
    EXPECT_EQ(linkTarget(file("loop1")), "");
    EXPECT_THROW(saveFileWhole(file("loop1"), "x", through), FileError);
}

// A file with a second name keeps it when asked to: written in place, so both
// names show the new text; without the option the name saved gets a new file.
TEST_F(FilesTest, ASaveCanKeepAHardLink) {
    write("one", "the old text, longer than the new");
    fs::create_hard_link(path() / "one", path() / "two");
    SaveOptions keep;
    keep.keepOtherNames = true;
    saveFileWhole(file("one"), "new", keep);
    EXPECT_EQ(read("one"), "new");
    EXPECT_EQ(read("two"), "new");
    saveFileWhole(file("two"), "a text longer than before", keep);
    EXPECT_EQ(read("one"), "a text longer than before");
    EXPECT_EQ(fs::hard_link_count(path() / "one"), 2u);
    saveFileWhole(file("one"), "apart");
    EXPECT_EQ(read("two"), "a text longer than before");
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "two"}));
}

} // namespace
} // namespace tottle
