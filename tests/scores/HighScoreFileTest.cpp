/*
 * Checks how the high score table is turned into bytes and back, and how it is read from and saved
 * into a folder. The format tests work on strings alone, most of them built by one helper that
 * numbers its lines, so a misplaced line shows in its value. The folder tests each get a temporary
 * folder and look at what a save leaves there: the table, a copy set aside, permission bits, and
 * no stray files. Races and lost privileges are played in forked children, which report to the
 * parent through their exit status or a pipe.
 */
#include "scores/HighScoreFile.h"
#include "TempFolder.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tottle {
namespace {

// The file written after a first game without "highscr.qwe": level 3, 350
// points, the name Ace.
const std::string FirstGameFile = "3\r\n350\r\n"
                                  "1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n"
                                  "1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n"
                                  "3   Level   350 Points  Ace\r\n"
                                  "              .\r\n"
                                  "             ...\r\n"
                                  "            .....\r\n"
                                  "           .......\r\n"
                                  "          .........\r\n"
                                  "         ...........\r\n"
                                  "        .............\r\n"
                                  "       ...............\r\n";

// The new entry goes in at the top and the table keeps nine places, so the last default entry
// drops out: eight default lines follow Ace's in the expected file.
HighScoreTable firstGameTable() {
    HighScoreTable t = HighScoreTable::defaults();
    t.insert({3, 350}, tableLine(3, 350, "Ace"));
    return t;
}

// Lines joined with an end of line, the numbers 1..18 and the lines L1..L9.
std::string fileWith(const std::string& eol, int lines = 27) {
    std::string s;
    for (int i = 1; i <= lines; ++i)
        s += (i <= 18 ? std::to_string(i) : "L" + std::to_string(i - 18)) + eol;
    return s;
}

class HighScoreFolder : public ::testing::Test, protected test::TempFolder {
protected:
    // Saves and returns the error text, empty when the save succeeded.
    std::string saveError(const HighScoreTable& t) const {
        // Only a runtime_error counts as a reported failure. Anything else thrown passes through
        // and fails the test.
        try {
            saveHighScoreFile(t, dir.string());
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    // The games play as a player of their own: root gives its place up, for
    // good, to the user nobody, who may save into the folder.
    static void becomeAPlayer() {
        // Without root there is nothing to give up, and the process already plays as an ordinary
        // user.
        if (::geteuid() != 0) return;
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Leaving with 3 on failure makes the parent's status check fail instead of
        // letting the child go on as root.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::prctl(PR_SET_DUMPABLE, 1); // its /proc/self is its own again, as a player's is
    }

    // Rounds of two games that read the same table and then save their
    // entries at the same moment; how many rounds lost one of the two.
    int entriesLostInRaces(int rounds, bool asPlayer = false) const {
        // The folder belongs to the user running the tests, so it must be open to all before a
        // child that became nobody can create and rename files in it.
        if (asPlayer) ::chmod(dir.c_str(), 0777);
        int lost = 0;
        for (int round = 0; round < rounds; ++round) {
            write(HighScoreFileName, formatHighScoreFile(HighScoreTable::defaults()));
            int go[2];
            // A round that could not be set up reports every round as lost, so a caller that
            // expects 0 fails.
            if (::pipe(go) != 0) return rounds;
            pid_t children[2];
            for (int c = 0; c < 2; ++c) {
                children[c] = ::fork();
                if (children[c] < 0) return rounds;
                if (children[c] == 0) {
                    if (asPlayer) becomeAPlayer();
                    // The table is read before this child closes its write end. The pipe reaches
                    // its end only when the parent and both children have closed theirs, so
                    // neither game can save before both have read the same old table.
                    HighScoreRead r = readHighScoreFile(dir.string());
                    ::close(go[1]);
                    // Nothing is ever written to the pipe; the read returns at end of file, which
                    // is the starting signal.
                    char byte;
                    (void)::read(go[0], &byte, 1); // both wait here until the pipe closes
                    // Child 0 is Al with level 2, child 1 is Bo with level 3. The levels differ,
                    // so the final order does not depend on who saves first.
                    const HighScore entry{2 + c, 100};
                    const std::string line = tableLine(entry.Level, entry.Points, c ? "Bo" : "Al");
                    r.table.insert(entry, line);
                    try {
                        // The callback adds this game's entry to the table it is handed, which may
                        // already hold the other game's. Saving r.table alone would write the
                        // other entry away.
                        saveHighScoreFile(r.table, dir.string(), &r.seen, [&](HighScoreTable t) {
                            t.insert(entry, line);
                            return t;
                        });
                    } catch (...) {
                        ::_exit(1);
                    }
                    ::_exit(0);
                }
            }
            ::close(go[0]);
            ::close(go[1]);
            // Both children must have ended before the file is judged, and a save that threw shows
            // up as exit status 1.
            for (pid_t child : children) {
                int status = 0;
                ::waitpid(child, &status, 0);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
            const HighScoreTable t = readHighScoreFile(dir.string()).table;
            // Bo's level 3 stands above Al's level 2 whatever the order of the saves. If either is
            // missing from its place, the round counts as lost.
            const bool both =
                t.HighScores[0] == HighScore{3, 100} && t.HighScores[1] == HighScore{2, 100};
            if (!both) ++lost;
        }
        if (asPlayer) ::chmod(dir.c_str(), 0700);
        return lost;
    }

    // The base classes are constructed before this member, so the temporary folder's path is
    // already there to copy.
    const fs::path dir = path();
};

TEST(HighScoreFileFormat, FirstGameByteForByte) {
    EXPECT_EQ(formatHighScoreFile(firstGameTable()), FirstGameFile);
}

TEST(HighScoreFileFormat, LineEndsOfEveryKindReadTheSame) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF", fileWith("\r\n")},
        {"CR only", fileWith("\r")},
        {"LF only", fileWith("\n")},
        {"no end after the last line", fileWith("\r\n").substr(0, fileWith("\r\n").size() - 2)},
        {"byte 26 after the last line", fileWith("\r\n") + "\x1A"
                                                           "junk"},
        {"lines beyond 27", fileWith("\r\n", 40)},
    };
    for (const Case& c : cases) {
        const HighScoreRead r = parseHighScoreFile(c.bytes);
        ASSERT_EQ(r.outcome, HighScoreRead::Outcome::Read) << c.what;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(r.table.HighScores[static_cast<std::size_t>(i)],
                      (HighScore{2 * i + 1, 2 * i + 2}))
                << c.what;
            EXPECT_EQ(r.table.lines[static_cast<std::size_t>(i)], "L" + std::to_string(i + 1))
                << c.what;
        }
    }
}

TEST(HighScoreFileFormat, CrCrLfIsAnEmptyLineBetween) {
    // The first CR ends "a" on its own, since another CR follows it, and the CR LF after it ends
    // an empty line. Index 5 lies past the end of the text and still reads as empty.
    const auto lines = highScoreFileLines("a\r\r\nb\n\nc");
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "b");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "c");
    EXPECT_EQ(lines[5], "");
}

TEST(HighScoreFileFormat, EarlyEndGivesEmptyLines) {
    // All 18 numbers are present in each case, so the table counts as read. Byte 26 ends the text
    // where it stands: the L2 before it is kept, the L3 after it is not.
    struct Case {
        const char* what;
        std::string bytes;
        int linesRead; // of lines 19 to 27
    } cases[] = {
        {"lines 19 to 27 missing", fileWith("\r\n", 18), 0},
        {"ends after line 21", fileWith("\r\n", 21), 3},
        {"byte 26 inside line 20",
         fileWith("\r\n", 19) + "L2\x1A"
                                "L3\r\n",
         2},
    };
    for (const Case& c : cases) {
        const HighScoreRead r = parseHighScoreFile(c.bytes);
        ASSERT_EQ(r.outcome, HighScoreRead::Outcome::Read) << c.what;
        EXPECT_EQ(r.table.HighScores[8], (HighScore{17, 18})) << c.what;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(r.table.lines[static_cast<std::size_t>(i)],
                      i < c.linesRead ? "L" + std::to_string(i + 1) : "")
                << c.what << ", line " << 19 + i;
    }
}

TEST(HighScoreFileFormat, BrokenNumbersGiveTheWholeDefaults) {
    std::string outOfRange = fileWith("\r\n");
    // 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit number holds. It
    // takes the place of the 1 on the first line.
    outOfRange.replace(0, 1, "4294967296");
    // Cutting three bytes removes the first line, "1" and its CR LF, so the bad line takes its
    // place and the other 26 stay where they were. Byte 26 after ten numbers hides the complete
    // file that follows it.
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"garbage", "three\r\n" + fileWith("\r\n").substr(3)},
        {"a number with a space", " 3\r\n" + fileWith("\r\n").substr(3)},
        {"out of 32-bit range", outOfRange},
        {"only 17 lines", fileWith("\r\n", 17)},
        {"byte 26 among the numbers", fileWith("\r\n", 10) + "\x1A" + fileWith("\r\n")},
        {"a text file of another kind", "Hello\nworld\n"},
    };
    for (const Case& c : cases) {
        const HighScoreRead r = parseHighScoreFile(c.bytes);
        EXPECT_EQ(r.outcome, HighScoreRead::Outcome::Broken) << c.what;
        // One bad number discards the good ones too: the result is never a mix of file and
        // defaults.
        EXPECT_EQ(r.table, HighScoreTable::defaults()) << c.what;
    }
}

TEST(HighScoreFileFormat, Latin1LinesReadAsTextAndWriteBackAsUtf8) {
    // The same letter in two encodings within one file: a lone byte EB, which is not valid UTF-8,
    // and the pair C3 AB, which is. Each line is judged by itself, so the second is not converted
    // twice.
    std::string bytes = fileWith("\r\n", 18) + "1   Level 5 Points  Zo\xEB\r\n" +
                        "1   Level 5 Points  Zo\xC3\xAB\r\n";
    const HighScoreRead r = parseHighScoreFile(bytes);
    ASSERT_EQ(r.outcome, HighScoreRead::Outcome::Read);
    EXPECT_EQ(r.table.lines[0], "1   Level 5 Points  Zo\xC3\xAB"); // Latin-1 ë
    EXPECT_EQ(r.table.lines[1], "1   Level 5 Points  Zo\xC3\xAB"); // UTF-8 ë as it was
    // The seven lines the input lacked are written as empty ones, so the file has its full 27
    // lines again.
    EXPECT_EQ(formatHighScoreFile(r.table), fileWith("\r\n", 18) +
                                                "1   Level 5 Points  Zo\xC3\xAB\r\n"
                                                "1   Level 5 Points  Zo\xC3\xAB\r\n"
                                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(HighScoreFileFormat, Utf8Check) {
    // The last three have the right shape but a forbidden value: C0 AF spells 2F in two bytes, ED
    // A0 80 gives D800, and F4 90 80 80 gives 110000, one past the highest code point.
    const struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"\xC3\xAB", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xEB", false},
        {"\xC3", false},
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
}

TEST_F(HighScoreFolder, MissingFileGivesTheDefaults) {
    const HighScoreRead r = readHighScoreFile(dir.string());
    EXPECT_EQ(r.outcome, HighScoreRead::Outcome::Missing);
    EXPECT_EQ(r.table, HighScoreTable::defaults());
    fs::create_directory(dir / HighScoreFileName); // opens, but is no file
    EXPECT_EQ(readHighScoreFile(dir.string()).outcome, HighScoreRead::Outcome::Missing);
}

TEST_F(HighScoreFolder, WhatIsNotARegularFileIsNeverWaitedFor) {
    // An ordinary open of a pipe for reading blocks until somebody opens it for writing. Nobody
    // does so here, so a reader that waited would hang the test.
    ASSERT_EQ(::mkfifo((dir / HighScoreFileName).c_str(), 0644), 0);
    EXPECT_EQ(readHighScoreFile(dir.string()).outcome, HighScoreRead::Outcome::Missing);
    // A save replaces the pipe with the table.
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
    // Unlike a table that cannot be understood, the pipe is not set aside under the old name.
    EXPECT_FALSE(fs::exists(dir / HighScoreOldName));
}

TEST_F(HighScoreFolder, OnlyTheFirstMebibyteIsRead) {
    // The table comes first, followed by three mebibytes without a line end, so the cut falls in
    // the filler and leaves the 27 lines whole.
    write(HighScoreFileName, FirstGameFile + std::string(3 << 20, 'x'));
    EXPECT_EQ(readHighScoreFile(dir.string()).table, firstGameTable());
}

TEST_F(HighScoreFolder, BrokenFileIsLeftAsItIs) {
    write(HighScoreFileName, "garbage\r\n");
    EXPECT_EQ(readHighScoreFile(dir.string()).outcome, HighScoreRead::Outcome::Broken);
    EXPECT_EQ(read(HighScoreFileName), "garbage\r\n");
    // Reading changes nothing in the folder; setting a broken file aside is left to the save.
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});
}

TEST_F(HighScoreFolder, SaveWritesTheFileAndReadsBack) {
    write(HighScoreFileName, fileWith("\r\n"));
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
    // Nothing but the table is left in the folder: the lock leaves no file.
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});
    const HighScoreRead r = readHighScoreFile(dir.string());
    EXPECT_EQ(r.outcome, HighScoreRead::Outcome::Read);
    EXPECT_EQ(r.table, firstGameTable());
}

TEST_F(HighScoreFolder, ATableThatCannotBeUnderstoodIsKeptBesideOnce) {
    write(HighScoreFileName, "garbage\r\n");
    // There is room for one copy only: the save puts the garbage in place of this older one.
    write(HighScoreOldName, "an older copy");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("kept as highscr.qwe.old"),
              std::string::npos);
    EXPECT_EQ(read(HighScoreOldName), "garbage\r\n");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
    // The next save replaces a good table: nothing more is kept or said.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read(HighScoreOldName), "garbage\r\n");
}

TEST_F(HighScoreFolder, ATableThatCannotBeReadIsKeptBeside) {
    // Permission bits do not stop root, so taking them all away would not make the file
    // unreadable.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write(HighScoreFileName, FirstGameFile);
    ::chmod((dir / HighScoreFileName).c_str(), 0);
    // The reader reports such a file as if it were absent. The save must still notice it, or a
    // good table would be lost under the new one.
    EXPECT_EQ(readHighScoreFile(dir.string()).outcome, HighScoreRead::Outcome::Missing);
    EXPECT_EQ(saveError(HighScoreTable::defaults()), "");
    ::chmod((dir / HighScoreOldName).c_str(), 0600);
    // The copy kept the file's mode 0, so it needs its read permission back before it can be
    // compared.
    EXPECT_EQ(read(HighScoreOldName), FirstGameFile);
}

TEST_F(HighScoreFolder, SaveKeepsThePermissionBitsButNoSetIdBit) {
    // The leading digit holds the special bits: 04755 loses set-user-id and 02640 loses
    // set-group-id, while the lower nine bits stay as they were.
    const struct {
        mode_t before, after;
    } cases[] = {{0600, 0600}, {0644, 0644}, {04755, 0755}, {02640, 0640}};
    for (const auto& c : cases) {
        write(HighScoreFileName, FirstGameFile);
        ASSERT_EQ(::chmod((dir / HighScoreFileName).c_str(), c.before), 0);
        EXPECT_EQ(saveError(firstGameTable()), "");
        struct stat st {};
        ASSERT_EQ(::stat((dir / HighScoreFileName).c_str(), &st), 0);
        // The mask includes the special bits, so one that survived the save would show.
        EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before;
    }
}

TEST_F(HighScoreFolder, SaveReplacesALinkAndNeverWritesThroughIt) {
    write("other", "keep me");
    // The link points to a file in the same folder. A save that opened the name for writing would
    // follow it and overwrite "other".
    fs::create_symlink("other", dir / HighScoreFileName);
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(read("other"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / HighScoreFileName));
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
}

TEST_F(HighScoreFolder, FailedSavesAreReportedAndKeepTheOldFile) {
    const std::string old = fileWith("\r\n");
    write(HighScoreFileName, old);
    // A disk that takes only a few bytes: the write fails half way.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    // The table is longer than 100 bytes. With the signal ignored, the write that passes the limit
    // returns an error instead of ending the process. Only the soft limit is lowered, so it can be
    // raised again.
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string error = saveError(firstGameTable());
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(error, "highscr.qwe: cannot save: File too large");
    EXPECT_EQ(read(HighScoreFileName), old);
    // The partly written data must not stay behind under another name either.
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});

    // The file's name taken by a folder that is not empty: the rename fails.
    fs::remove(dir / HighScoreFileName);
    fs::create_directory(dir / HighScoreFileName);
    write(std::string(HighScoreFileName) + "/x", "");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the system's reason open.
    EXPECT_EQ(saveError(firstGameTable()).rfind("highscr.qwe: cannot save: ", 0), 0u);
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});
}

TEST_F(HighScoreFolder, MissingFolderIsReported) {
    try {
        saveHighScoreFile(firstGameTable(), (dir / "gone").string());
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "highscr.qwe: cannot save: No such file or directory");
    }
}

// Two games that read the same table and save their entries at the same
// moment: under the lock the second finds the first's table and sorts its own
// entry into it. Run many times, since a lost entry shows only in some races.
TEST_F(HighScoreFolder, GamesSavingAtOnceKeepEveryEntry) {
    constexpr int Rounds = 200;
    EXPECT_EQ(entriesLostInRaces(Rounds), 0) << "of " << Rounds << " rounds";
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});
}

// The lock file of an earlier version that cannot be opened for writing: it
// was skipped, and the games saved out of turn. The lock is the folder's now;
// the old file stays as it is.
TEST_F(HighScoreFolder, AnOldLockFileThatCannotBeOpenedKeepsNoGameOutOfTurn) {
    const std::string old = "highscr.lock";
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock);
        bool asPlayer; // the games run as a player, not as the file's owner
    };
    const Case cases[] = {
        {"a read-only one of another user's, as sudo leaves it",
         [](const fs::path& lock) {
             // The temporary stream creates an empty file and closes it at once. Run as root, the
             // file is root's and 0644 shuts out the children that become nobody; otherwise the
             // children own it, and 0444 denies writing even to them.
             std::ofstream{lock};
             ::chmod(lock.c_str(), ::geteuid() == 0 ? 0644 : 0444);
         },
         true},
        {"a folder of that name", [](const fs::path& lock) { fs::create_directory(lock); }, false},
        {"a link that leads nowhere",
         [](const fs::path& lock) { fs::create_symlink("nowhere", lock); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(dir / old);
        // The status is taken without following links; otherwise the link that leads nowhere would
        // look like a missing file.
        const auto kind = fs::symlink_status(dir / old).type();
        constexpr int Rounds = 100;
        EXPECT_EQ(entriesLostInRaces(Rounds, c.asPlayer), 0) << "of " << Rounds << " rounds";
        EXPECT_EQ(names(), (std::vector<std::string>{old, HighScoreFileName}));
        EXPECT_EQ(fs::symlink_status(dir / old).type(), kind);
        fs::remove(dir / old);
    }
}

// A folder that cannot be locked (here: one that may be written but not
// listed) is saved into all the same, and stderr says the lock is missing.
TEST_F(HighScoreFolder, AFolderThatCannotBeLockedIsSavedIntoAndSaysSo) {
    ::chmod(dir.c_str(), 0333);
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(err[1], 2);
        // Mode 0333 would not hold root back. The change happens in the child, so the parent keeps
        // the rights it needs to restore the mode afterwards.
        becomeAPlayer();
        try {
            saveHighScoreFile(firstGameTable(), dir.string());
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(err[1]);
    std::string said;
    char buf[512];
    // The loop ends once no write end is open, which is why the parent closed its own first.
    // Reading before waiting also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(said, "tottle: highscr.qwe: saved without a lock (" + dir.string() +
                        ": cannot lock: Permission denied): a game saving into this folder at "
                        "the same moment could lose its entry\n");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
    // Listing the folder needs the read permission that was given back above.
    EXPECT_EQ(names(), std::vector<std::string>{HighScoreFileName});
}

} // namespace
} // namespace tottle
