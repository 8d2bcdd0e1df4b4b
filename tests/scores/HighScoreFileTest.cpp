#include "scores/HighScoreFile.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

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

class HighScoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tottle-scores-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Saves and returns the error text, empty when the save succeeded.
    std::string saveError(const HighScoreTable& t) const {
        try {
            saveHighScoreFile(t, dir.string());
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    fs::path dir;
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
    const auto lines = highScoreFileLines("a\r\r\nb\n\nc");
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "b");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "c");
    EXPECT_EQ(lines[5], "");
}

TEST(HighScoreFileFormat, EarlyEndGivesEmptyLines) {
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
    outOfRange.replace(0, 1, "4294967296");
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
        EXPECT_EQ(r.table, HighScoreTable::defaults()) << c.what;
    }
}

TEST(HighScoreFileFormat, Latin1LinesReadAsTextAndWriteBackAsUtf8) {
    std::string bytes = fileWith("\r\n", 18) + "1   Level 5 Points  Zo\xEB\r\n" +
                        "1   Level 5 Points  Zo\xC3\xAB\r\n";
    const HighScoreRead r = parseHighScoreFile(bytes);
    ASSERT_EQ(r.outcome, HighScoreRead::Outcome::Read);
    EXPECT_EQ(r.table.lines[0], "1   Level 5 Points  Zo\xC3\xAB"); // Latin-1 ë
    EXPECT_EQ(r.table.lines[1], "1   Level 5 Points  Zo\xC3\xAB"); // UTF-8 ë as it was
    EXPECT_EQ(formatHighScoreFile(r.table), fileWith("\r\n", 18) +
                                                "1   Level 5 Points  Zo\xC3\xAB\r\n"
                                                "1   Level 5 Points  Zo\xC3\xAB\r\n"
                                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(HighScoreFileFormat, Utf8Check) {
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

TEST_F(HighScoreFolder, BrokenFileIsLeftAsItIs) {
    write(HighScoreFileName, "garbage\r\n");
    EXPECT_EQ(readHighScoreFile(dir.string()).outcome, HighScoreRead::Outcome::Broken);
    EXPECT_EQ(read(HighScoreFileName), "garbage\r\n");
    EXPECT_FALSE(fs::exists(dir / HighScoreTempName));
}

TEST_F(HighScoreFolder, SaveWritesTheFileAndReadsBack) {
    write(HighScoreFileName, "an older table\r\n");
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
    EXPECT_FALSE(fs::exists(dir / HighScoreTempName));
    const HighScoreRead r = readHighScoreFile(dir.string());
    EXPECT_EQ(r.outcome, HighScoreRead::Outcome::Read);
    EXPECT_EQ(r.table, firstGameTable());
}

TEST_F(HighScoreFolder, SaveDoesNotFollowALinkNamedLikeTheTemporaryFile) {
    write("other", "keep me");
    fs::create_symlink("other", dir / HighScoreTempName);
    EXPECT_EQ(saveError(firstGameTable()), "");
    EXPECT_EQ(read("other"), "keep me");
    EXPECT_EQ(read(HighScoreFileName), FirstGameFile);
}

TEST_F(HighScoreFolder, FailedSaveIsReportedAndKeepsTheOldFile) {
    const std::string old = fileWith("\r\n");
    write(HighScoreFileName, old);
    // The temporary name taken by a folder: it cannot be created.
    fs::create_directory(dir / HighScoreTempName);
    write(std::string(HighScoreTempName) + "/x", "");
    EXPECT_EQ(saveError(firstGameTable()), "highscr.qwe: cannot save: Is a directory");
    EXPECT_EQ(read(HighScoreFileName), old);
    EXPECT_TRUE(fs::exists(dir / HighScoreTempName / "x"));
}

TEST_F(HighScoreFolder, FailedRenameRemovesTheTemporaryFile) {
    // The file's name taken by a folder that is not empty: the rename fails.
    fs::create_directory(dir / HighScoreFileName);
    write(std::string(HighScoreFileName) + "/x", "");
    EXPECT_EQ(saveError(firstGameTable()).rfind("highscr.qwe: cannot save: ", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / HighScoreTempName));
}

TEST_F(HighScoreFolder, MissingFolderIsReported) {
    try {
        saveHighScoreFile(firstGameTable(), (dir / "gone").string());
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "highscr.qwe: cannot save: No such file or directory");
    }
}

TEST_F(HighScoreFolder, SaveStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string old = fileWith("\r\n");
    write(HighScoreFileName, old);
    writeHighScoreTemp(firstGameTable(), dir.string()); // and the game is killed here
    EXPECT_EQ(read(HighScoreFileName), old);
    EXPECT_EQ(read(HighScoreTempName), FirstGameFile);
    EXPECT_EQ(readHighScoreFile(dir.string()).table, parseHighScoreFile(old).table);
    // The next save replaces the leftover.
    HighScoreTable next = firstGameTable();
    next.insert({4, 0}, tableLine(4, 0, "Oz"));
    EXPECT_EQ(saveError(next), "");
    EXPECT_EQ(read(HighScoreFileName), formatHighScoreFile(next));
    EXPECT_FALSE(fs::exists(dir / HighScoreTempName));
}

} // namespace
} // namespace tottle
