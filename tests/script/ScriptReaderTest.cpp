// How a script is cut into lines: at every LF, with a bound on a line's
// length, reading no further than that bound needs.
#include "script/ScriptReader.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tottle;
using Result = ScriptReader::Result;

namespace {

// Hands out the bytes in pieces of at most `piece` bytes, counting what it
// gave; at the end, fails with `error` instead of ending when it is set.
struct Source {
    std::string bytes;
    std::size_t piece = 1 << 20;
    int error = 0;
    std::size_t given = 0;
    int interruptions = 0; // EINTR this many times first
    ScriptReader reader() {
        return ScriptReader([this](char* into, std::size_t size) -> long {
            if (interruptions > 0) {
                --interruptions;
                errno = EINTR;
                return -1;
            }
            if (given == bytes.size() && error) {
                errno = error;
                return -1;
            }
            const std::size_t n = std::min({size, piece, bytes.size() - given});
            bytes.copy(into, n, given);
            given += n;
            return static_cast<long>(n);
        });
    }
};

std::vector<std::string> allLines(ScriptReader& r, Result& last) {
    std::vector<std::string> lines;
    std::string line;
    while ((last = r.next(line)) == Result::Line) lines.push_back(line);
    return lines;
}

} // namespace

TEST(ScriptReader, CutsAtEveryLineFeed) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r", {"a\r", "\r", "b\r"}}, // CRs are the parser's to drop
        {"\n\n\n", {"", "", ""}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {1u, 2u, 3u, 1000u}) {
            SCOPED_TRACE(testing::PrintToString(c.bytes) + " in pieces of " +
                         std::to_string(piece));
            Source s{c.bytes, piece};
            ScriptReader r = s.reader();
            Result last{};
            EXPECT_EQ(allLines(r, last), c.lines);
            EXPECT_EQ(last, Result::End);
            EXPECT_EQ(r.lineNumber(), static_cast<int>(c.lines.size()));
            std::string line = "left over";
            EXPECT_EQ(r.next(line), Result::End); // and stays at the end
            EXPECT_EQ(line, "");
        }
    }
}

TEST(ScriptReader, ALineHoldsAtMost64KiBBeforeItsEnd) {
    const std::string full(MaxScriptLine, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t goodLines;
        Result last;
    };
    const Case cases[] = {
        {"a full line", "a\n" + full + "\nb\n", 3, Result::End},
        {"a full line with CR LF", "a\n" + full + "\r\nb\n", 3, Result::End},
        {"a full last line", "a\n" + full, 2, Result::End},
        {"a full last line and a CR", "a\n" + full + "\r", 2, Result::End},
        {"one byte more", "a\n" + full + "y\nb\n", 1, Result::TooLong},
        {"one byte more at the end", "a\n" + full + "y", 1, Result::TooLong},
        {"two CRs more", "a\n" + full + "\r\r\nb\n", 1, Result::TooLong},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {7u, 4096u, 1u << 20}) {
            SCOPED_TRACE(std::string(c.what) + " in pieces of " + std::to_string(piece));
            Source s{c.bytes, piece};
            ScriptReader r = s.reader();
            Result last{};
            EXPECT_EQ(allLines(r, last).size(), c.goodLines);
            EXPECT_EQ(last, c.last);
            if (c.last == Result::TooLong) {
                EXPECT_EQ(r.lineNumber(), 2);
                EXPECT_EQ(r.failure(), "longer than 65536 bytes");
                std::string line;
                EXPECT_EQ(r.next(line), Result::TooLong); // nothing after it is read
            }
        }
    }
}

TEST(ScriptReader, AnEndlessLineIsNotReadToItsEnd) {
    Source s{std::string(64u << 20, '\0'), 1u << 20};
    ScriptReader r = s.reader();
    std::string line;
    ASSERT_EQ(r.next(line), Result::TooLong);
    EXPECT_EQ(r.lineNumber(), 1);
    EXPECT_LE(s.given, 2 * MaxScriptLine);
    EXPECT_EQ(line, "");
}

TEST(ScriptReader, AReadErrorStopsWithItsReason) {
    Source s{"dump\nwa", 3, EIO};
    s.interruptions = 2; // tried again, not an error
    ScriptReader r = s.reader();
    std::string line;
    ASSERT_EQ(r.next(line), Result::Line);
    EXPECT_EQ(line, "dump");
    EXPECT_EQ(r.next(line), Result::Failed);
    EXPECT_EQ(r.lineNumber(), 2);
    EXPECT_EQ(r.failure(), std::strerror(EIO));
    EXPECT_EQ(r.next(line), Result::Failed);
}

// A replay reads its recording a second time, as far as the first reading
// went and no further, whatever the file became since.
TEST(ScriptReader, ReadsADescriptorNoFurtherThanItIsTold) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes = "wait 5\nkey F1\nshot x.png\n";
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
    ::close(fds[1]);
    ScriptReader r = ScriptReader::fromDescriptor(fds[0], 14);
    Result last = Result::Line;
    EXPECT_EQ(allLines(r, last), (std::vector<std::string>{"wait 5", "key F1"}));
    EXPECT_EQ(last, Result::End);
    EXPECT_EQ(r.bytesRead(), 14u);
    ::close(fds[0]);
}
