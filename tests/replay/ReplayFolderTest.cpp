// The folder of the recordings: the copies of finished games (the 20 newest
// kept), and writes that fail (a full disk, a folder the game may not write)
// reported once, without stopping the game. Each case runs in a child process
// of its own, which can be given a file size limit or another user.
#include "replay/ReplayFolder.h"
#include "TempFolder.h"
#include "replay/Recording.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using tottle::ReplayFolder;
using tottle::test::TempFolder;

namespace {

std::tm at(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

// Runs f in a child process; gives back what the child wrote to the pipe.
std::string inChild(const std::function<std::string()>& f) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string out = f();
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (long n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) out += "[the child did not end well]";
    return out;
}

std::vector<std::string> copiesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Case {
    const char* what;
    int olderCopies;         // copies already there, kept one a day up to yesterday
    int year;                // in their names, one a day from 1 January
    bool fullDisk;           // writes beyond 64 bytes fail (a file size limit)
    bool readOnly;           // the folder is 0555, written by another user than its owner
    std::size_t reports;     // lines on "stderr"
    const char* reportHas;   // in the one report
    std::size_t copiesAfter; // copies in the folder after
    bool newCopyKept;        // the game's own copy is among them
};

} // namespace

TEST(ReplayFolder, KeepsTheNewestAndReportsAFailedWriteOnce) {
    const Case cases[] = {
        {"a first game", 0, 2026, false, false, 0, "", 1, true},
        {"the 20 newest kept", 25, 2026, false, false, 0, "", 20, true},
        // Named after a clock that ran ahead: kept by when they were kept.
        {"20 copies dated in the future", 20, 2099, false, false, 0, "", 20, true},
        {"a full disk", 3, 2026, true, false, 1, "File too large", 3, false},
        {"a read-only replays folder", 3, 2026, false, true, 1, "Permission denied", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        const fs::path folder = tmp.path() / "replays";
        fs::create_directories(folder);
        const auto now = fs::file_time_type::clock::now();
        auto older = [&](int d) {
            return "replays/" +
                   tottle::replayCopyName(at(c.year, 1, 1 + d % 28, d / 28, 0, 0), 3, 100 + d);
        };
        for (int d = 0; d < c.olderCopies; ++d) {
            tmp.write(older(d), "# tottle replay 1\n# seed 1\n");
            fs::last_write_time(tmp.path() / older(d),
                                now - std::chrono::hours(24 * (c.olderCopies - d)));
        }
        tmp.write("replays/notes.txt", "the player's own file stays"); // not a copy: left alone
        if (c.readOnly) {
            // Another user than the folder's: root's right to write anywhere is dropped.
            ::chown(folder.c_str(), 0, 0);
            ::chmod(folder.c_str(), 0555);
        }
        const std::string whole = "# tottle replay 1\n# seed 7\n# settings none\n" +
                                  std::string(200, '#') + "\nwait 100\nkey F1\n";
        const std::string out = inChild([&] {
            if (c.fullDisk) {
                std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
                rlimit small{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            if (c.readOnly && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return std::string("cannot become another user");
            std::vector<std::string> reports;
            ReplayFolder f(folder.string(), [&](const std::string& r) { reports.push_back(r); });
            f.update(whole);
            f.keepGame(whole, at(2027, 5, 6, 7, 8, 9), 12, 3456);
            f.update(whole + "wait 5\nkey Left\n"); // the game goes on
            f.save(whole + "wait 5\nkey Left\n");   // and ends
            std::string r = std::to_string(reports.size()) + "\n";
            for (const std::string& line : reports) r += line + "\n";
            return r;
        });
        if (c.readOnly) ::chmod(folder.c_str(), 0755);
        ASSERT_NE(out.find('\n'), std::string::npos) << out;
        EXPECT_EQ(out.substr(0, out.find('\n')), std::to_string(c.reports)) << out;
        if (c.reports) {
            EXPECT_NE(out.find(c.reportHas), std::string::npos) << out;
        }
        std::vector<std::string> names = copiesIn(folder);
        EXPECT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());
        const std::string mine = "2027-05-06-070809-L12-3456.tts";
        EXPECT_EQ(std::find(names.begin(), names.end(), mine) != names.end(), c.newCopyKept);
        std::size_t copies = 0;
        for (const std::string& n : names) copies += tottle::isReplayCopyName(n);
        EXPECT_EQ(copies, c.copiesAfter);
        if (c.olderCopies >= 20 && c.copiesAfter == 20) {
            // The ones kept first went: the first days of the older ones.
            const int gone = c.olderCopies + 1 - 20;
            for (int d = 0; d < gone; ++d) EXPECT_FALSE(tmp.exists(older(d))) << older(d);
            for (int d = gone; d < c.olderCopies; ++d)
                EXPECT_TRUE(tmp.exists(older(d))) << older(d);
        }
        if (!c.fullDisk && !c.readOnly) {
            EXPECT_EQ(tmp.read("replays/last.tts"), whole + "wait 5\nkey Left\n");
        }
        // No temporary file stays behind.
        for (const std::string& n : names) EXPECT_EQ(n.find(".save-"), std::string::npos) << n;
    }
}

// Two games that end in the same second with the same level and points, in
// one run or in two at once: neither copy replaces the other.
TEST(ReplayFolder, ACopyNeverReplacesAnother) {
    TempFolder tmp;
    const std::string folder = (tmp.path() / "replays").string();
    tottle::ReplayFolder a(folder, nullptr), b(folder, nullptr);
    a.keepGame("first\n", at(2027, 5, 6, 7, 8, 9), 12, 3456);
    b.keepGame("second\n", at(2027, 5, 6, 7, 8, 9), 12, 3456);
    a.keepGame("third\n", at(2027, 5, 6, 7, 8, 9), 12, 3456);
    EXPECT_EQ(tmp.read("replays/2027-05-06-070809-L12-3456.tts"), "first\n");
    EXPECT_EQ(tmp.read("replays/2027-05-06-070809-L12-3456-2.tts"), "second\n");
    EXPECT_EQ(tmp.read("replays/2027-05-06-070809-L12-3456-3.tts"), "third\n");
}

TEST(ReplayFolder, NamesOfTheCopies) {
    const struct {
        const char* name;
        bool copy;
    } rows[] = {
        {"2027-05-06-070809-L12-3456.tts", true},
        {"2027-05-06-070809-L1-0.tts", true},
        {"last.tts", false},
        {"2027-05-06-070809-L12.tts", false},
        {"2027-05-06-070809-L-5.tts", false},
        {"2027-05-06-0708-L1-0.tts", false},
        {"2027-05-06-070809-L1-0.txt", false},
        {"notes.txt", false},
        // A second game with that name: a number after it.
        {"2027-05-06-070809-L12-3456-2.tts", true},
        {"2027-05-06-070809-L12-3456-1000.tts", true},
        {"2027-05-06-070809-L12-3456-.tts", false},
        {"2027-05-06-070809-L12-3456--2.tts", false},
        {"2027-05-06-070809-L12-3456-2-3.tts", false},
    };
    for (const auto& r : rows) EXPECT_EQ(tottle::isReplayCopyName(r.name), r.copy) << r.name;
    EXPECT_EQ(tottle::replayCopyName(at(2027, 5, 6, 7, 8, 9), 12, 3456),
              "2027-05-06-070809-L12-3456.tts");
    EXPECT_EQ(tottle::replayCopyName(at(2027, 5, 6, 7, 8, 9), 12, 3456, 2),
              "2027-05-06-070809-L12-3456-2.tts");
    // Newest by when they were kept, whatever their names say; then by name.
    const std::vector<tottle::KeptCopy> files = {{"2027-01-02-000000-L9-9.tts", 20},
                                                 {"2027-01-03-000000-L1-0.tts", 10},
                                                 {"2027-01-01-000000-L50-99999.tts", 30},
                                                 {"2027-01-04-000000-L2-5.tts", 10},
                                                 {"last.tts", 0}};
    EXPECT_EQ(
        tottle::replaysBeyondNewest(files, "", 2),
        (std::vector<std::string>{"2027-01-04-000000-L2-5.tts", "2027-01-03-000000-L1-0.tts"}));
    // The copy just kept stays, whatever its time: it is one of the two.
    EXPECT_EQ(
        tottle::replaysBeyondNewest(files, "2027-01-03-000000-L1-0.tts", 2),
        (std::vector<std::string>{"2027-01-02-000000-L9-9.tts", "2027-01-04-000000-L2-5.tts"}));
    EXPECT_EQ(
        tottle::replaysBeyondNewest(files, "2027-01-03-000000-L1-0.tts", 0),
        (std::vector<std::string>{"2027-01-01-000000-L50-99999.tts", "2027-01-02-000000-L9-9.tts",
                                  "2027-01-04-000000-L2-5.tts"}));
}

// Two games in windows at once record into one folder: last.tts is always the
// whole recording of one of them, the one that saved it last, never a mix.
TEST(ReplayFolder, TwoGamesAtOnceNeverMixTheirRecordings) {
    TempFolder tmp;
    const std::string folder = (tmp.path() / "replays").string();
    std::vector<std::string> reports;
    const auto report = [&](const std::string& r) { reports.push_back(r); };
    ReplayFolder a(folder, report), b(folder, report);
    const std::string ha = "# tottle replay 1\n# seed 1\n# settings none\n";
    const std::string hb = "# tottle replay 1\n# seed 2\n# settings none\n";
    a.update(ha + "wait 10\n");
    EXPECT_EQ(tmp.read("replays/last.tts"), ha + "wait 10\n");
    b.update(hb + "wait 20\n"); // saved whole over a's
    EXPECT_EQ(tmp.read("replays/last.tts"), hb + "wait 20\n");
    a.update(ha + "wait 10\nkey F1\n"); // a's file is no longer the one named so
    b.update(hb + "wait 20\nkey Left\n");
    EXPECT_EQ(tmp.read("replays/last.tts"), hb + "wait 20\nkey Left\n");
    a.save(ha + "wait 10\nkey F1\nwait 5\n"); // a game over of a
    b.update(hb + "wait 20\nkey Left\nkey Up\n");
    EXPECT_EQ(tmp.read("replays/last.tts"), ha + "wait 10\nkey F1\nwait 5\n");
    EXPECT_TRUE(reports.empty());
}
