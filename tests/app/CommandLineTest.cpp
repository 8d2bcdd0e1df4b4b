// The game's command line as a user types it: --help and --version answer and
// end at once, whatever else the line holds; a bad option is refused.
#include "TempFolder.h"
#include "toolkit/Version.h"
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tottle::test {
namespace {

struct Answer {
    int status = -1;
    std::string out, err;
};

// The binary on a command line that never gets as far as a window: its
// standard output is plain text, not the script driver's JSON lines.
Answer run(const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess p;
    p.start(QStringLiteral(TOTTLE_BINARY), list);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TEST(CommandLine, HelpAndVersionAnswerAndEnd) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out; // what standard output starts with
        std::string err; // what standard error starts with
    };
    const std::string version = std::string("Tottle ") + GameVersion + "\n";
    const Case cases[] = {
        {{"--version"}, 0, version, ""},
        {{"--version", "--dir", "/no/such/folder"}, 0, version, ""},
        {{"--help"}, 0, "usage: tottle ", ""},
        {{"-h"}, 0, "usage: tottle ", ""},
        {{"--help", "--version"}, 0, "usage: tottle ", ""},
        {{"--headless", "--version"}, 0, version, ""},
        {{"--speed", "2"}, 2, "", "tottle: unknown option: --speed\nusage: tottle "},
        {{"--version=2"}, 2, "", "tottle: unknown option: --version=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Answer r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        if (c.out == version) {
            EXPECT_EQ(r.out, version);
        }
        if (c.status == 2) {
            EXPECT_EQ(r.out, "");
        }
    }
}

// A --dir the game cannot play in is refused before any window, with the
// system's reason; the game reads nothing and writes nothing.
TEST(CommandLine, AGameFolderThatIsNoFolderIsRefused) {
    TempFolder f;
    f.write("a-file", "");
    f.write("script.txt", "dump\n");
    const std::string script = f.file("script.txt");
    struct Case {
        std::string dir, reason;
    };
    const Case cases[] = {
        {f.file("missing"), "No such file or directory"},
        {f.file("a-file"), "Not a directory"},
        {f.file("a-file") + "/inside", "Not a directory"},
        {f.file("missing") + "/inside", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const Answer r = run({"--dir", c.dir, "--headless", "--script", script});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tottle: cannot use " + c.dir + " as the game folder: " + c.reason + "\n");
    }
}

} // namespace
} // namespace tottle::test
