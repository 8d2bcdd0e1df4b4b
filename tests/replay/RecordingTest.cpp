// A recording's lines: what the recorder writes reads back the same, a file's
// lines of any bytes survive their comment lines, and a recording that is not
// one is refused with the line at fault.
#include "replay/Recording.h"
#include "script/ScriptLine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tottle;

TEST(Recording, WhatIsWrittenReadsBack) {
    RecordingWriter w(18446744073709551615ull);
    w.highScores({"1", "0", "  Anna"});
    w.input(1834, "key F1");
    w.maze(1900, 1, RecordedFile{{"Title", "XXXX", "XS  FX "}, std::nullopt});
    w.input(2312, "key Left");
    w.input(2312, "key Space"); // at the same instant: no wait between
    w.maze(4000, 2, RecordedFile{{}, std::string("b2.qwe: cannot open: No such file")});
    w.maze(4000, 3, RecordedFile{{}, std::nullopt});   // an empty file
    w.maze(4000, 3, RecordedFile{{""}, std::nullopt}); // a file of one empty line
    const std::string expected = "# tottle replay 1\n"
                                 "# seed 18446744073709551615\n"
                                 "# settings recorded\n"
                                 "# highscores 3\n"
                                 "#| 1\n#| 0\n#|   Anna\n"
                                 "wait 1834\nkey F1\n"
                                 "wait 66\n"
                                 "# maze 1 3\n#| Title\n#| XXXX\n#| XS  FX%20\n"
                                 "wait 412\nkey Left\nkey Space\n"
                                 "wait 1688\n"
                                 "# maze 2 error b2.qwe: cannot open: No such file\n"
                                 "# maze 3 0\n"
                                 "# maze 3 1\n#| \n";
    EXPECT_EQ(w.text(), expected);

    RecordingRead r = parseRecording(w.text());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.recording.seed, 18446744073709551615ull);
    EXPECT_EQ(*r.recording.highScores, (std::vector<std::string>{"1", "0", "  Anna"}));
    ASSERT_EQ(r.recording.mazes.size(), 4u);
    EXPECT_EQ(r.recording.mazes.level(0), 1);
    EXPECT_EQ(r.recording.mazes.file(0).lines,
              (std::vector<std::string>{"Title", "XXXX", "XS  FX "}));
    EXPECT_FALSE(r.recording.mazes.file(0).error);
    EXPECT_EQ(r.recording.mazes.level(1), 2);
    EXPECT_EQ(r.recording.mazes.file(1).error, "b2.qwe: cannot open: No such file");
    EXPECT_EQ(r.recording.mazes.file(2).lines, std::vector<std::string>{});
    EXPECT_EQ(r.recording.mazes.file(3).lines, std::vector<std::string>{""});
    EXPECT_FALSE(r.recording.mazes.file(3).error);

    // The waits add up to the clock at each input, and every line is the script's.
    std::int64_t clock = 0;
    std::vector<std::int64_t> keys;
    std::size_t at = 0;
    while (at < w.text().size()) {
        const std::size_t end = w.text().find('\n', at);
        const auto c = parseScriptLine(w.text().substr(at, end - at));
        at = end + 1;
        if (!c) continue;
        if (c->kind == ScriptCommand::Kind::Wait) clock += c->number;
        if (c->kind == ScriptCommand::Kind::Key) keys.push_back(clock);
    }
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1834, 2312, 2312}));
}

TEST(Recording, AnyBytesOfAFileLineSurvive) {
    const struct {
        std::string line, written;
    } rows[] = {
        {"XSOOX", "XSOOX"},
        {"ends in a space ", "ends in a space%20"},
        {"  leading spaces", "  leading spaces"},
        {"100%", "100%25"},
        {std::string("tab\there\x7f", 9), "tab%09here%7F"},
        {"Åsa 😀", "Åsa 😀"},                    // UTF-8 stays as it is
        {"\xc5sa \xe9t\xe9", "%C5sa %E9t%E9"}, // Latin-1 bytes are written out
        {"", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(escapeFileLine(r.line), r.written) << r.line;
        EXPECT_EQ(unescapeFileLine(r.written), r.line) << r.written;
    }
    for (const char* bad : {"%", "%4", "%G0", "a%zz"}) EXPECT_FALSE(unescapeFileLine(bad)) << bad;
}

TEST(Recording, NotARecordingIsRefusedAtItsLine) {
    const struct {
        std::string text;
        int line;
        const char* error;
    } rows[] = {
        {"", 1, "not a recording"},
        {"key F1\n", 1, "not a recording"},
        {"# tottle replay 2\n# seed 1\n", 1, "not a recording"},
        {"# tottle replay 1\n", 2, "# seed N"},
        {"# tottle replay 1\nwait 10\n", 2, "# seed N"},
        {"# tottle replay 1\n# seed -1\n", 2, "bad seed"},
        {"# tottle replay 1\n# seed 18446744073709551616\n", 2, "bad seed"},
        {"# tottle replay 1\n# seed 1\n# highscores 3\n#| 1\n", 3, "ends after 1 of its 3"},
        {"# tottle replay 1\n# seed 1\n# highscores x\n", 3, "bad high-score block"},
        {"# tottle replay 1\n# seed 1\nwait 5\n# maze 51 1\n#| X\n", 4, "bad maze block"},
        {"# tottle replay 1\n# seed 1\n# maze 2\n", 3, "bad maze block"},
        {"# tottle replay 1\n# seed 1\n# maze 2 2\n#| X\nkey F1\n", 3, "ends after 1 of its 2"},
        {"# tottle replay 1\n# seed 1\n# maze 2 1\n#| 50%\n", 3, "bad line"},
        // Every other line is the script's, and one a recorder writes.
        {"# tottle replay 1\n# seed 1\nwait 5\njump 3\n", 4, "unknown command: jump"},
        {"# tottle replay 1\n# seed 1\nwait 5\nkey F1\nwait x\n", 5, "bad milliseconds"},
        {"# tottle replay 1\n# seed 1\nwait 5\nshot /tmp/a.png\n", 4,
         "shot /tmp/a.png: a replay writes no file"},
        {"# tottle replay 1\n# seed 1\nshot FormMaze b1.qwe\r\n", 3,
         "shot FormMaze b1.qwe: a replay writes no file"},
        {"# tottle replay 1\n# seed 1\n# settings none\n  dump\n", 4,
         "dump: a recording holds a dump only as the comment \"# dump\""},
        {"# tottle replay 1\n# seed 1\n# " + std::string(70000, 'x') + "\n", 3,
         "longer than 65536 bytes"},
        // The driver takes one CR off a line, and reads "\r" as a command (found by the fuzzer).
        {"# tottle replay 1\n# seed 1\n\r\r\n", 3, "unknown command: \\x0D"},
    };
    for (const auto& r : rows) {
        RecordingRead read = parseRecording(r.text);
        EXPECT_FALSE(read.ok) << r.text;
        EXPECT_EQ(read.line, r.line) << r.text;
        EXPECT_NE(read.error.find(r.error), std::string::npos) << r.text << " -> " << read.error;
    }
    // CR LF line ends read as LF ones; comments of other kinds are the script's,
    // and so are the dumps and shots a recorder writes, as comments.
    EXPECT_TRUE(parseRecording("# tottle replay 1\r\n# seed 5\r\n# a note\r\nwait 1\r\n").ok);
    EXPECT_TRUE(parseRecording("# tottle replay 1\n# seed 5\nwait 1\n# dump\n# shot a.png\n").ok);
}

TEST(Recording, EachCommandWritesTheLineThatReadsBackAsIt) {
    for (const char* line : {"wait 0",
                             "wait 9223372036854775807",
                             "key F12",
                             "key Left",
                             "text  two  spaces ",
                             "text Åsa",
                             "click FormMaze.Buttonsave",
                             "select FormMaze.Listm 50",
                             "activate",
                             "deactivate",
                             "resize 800 600",
                             "dump",
                             "shot a.png",
                             "shot FormMaze b.png",
                             "key Ctrl+S",
                             "key Ctrl+Shift+Z",
                             "key Shift+Tab",
                             "key Ctrl+Shift+Alt+F1",
                             "paint 0",
                             "paint 47 48 615",
                             "erase 23 24"}) {
        const auto c = parseScriptLine(line);
        ASSERT_TRUE(c) << line;
        EXPECT_EQ(scriptLineOf(*c), line);
    }
}

// The texts Edit Mazes loaded and the tables a save merged into read back in
// their places: an editor's text is cut at its CR LF ends alone, so a lone CR
// or LF stays inside a line, where a maze file's line holds neither.
TEST(Recording, TheEditorsTextsAndTheMergedTablesReadBack) {
    RecordingWriter w(5);
    w.input(100, "key F3");
    w.editorText(200, 4, RecordedFile{{"Title\r", "XS\nX", ""}, std::nullopt});
    w.editorText(300, 5, RecordedFile{{}, std::string("b5.qwe: cannot open")});
    w.mergedTable(400, 2, {"9", "100", "Anna"});
    const std::string text = w.text();
    EXPECT_NE(text.find("# text 4 3\n#| Title%0D\n#| XS%0AX\n#| \n"), std::string::npos) << text;
    EXPECT_NE(text.find("# text 5 error b5.qwe: cannot open\n"), std::string::npos) << text;
    EXPECT_NE(text.find("wait 100\n# merged 2 3\n#| 9\n#| 100\n#| Anna\n"), std::string::npos)
        << text;
    const RecordingRead r = parseRecording(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.recording.editorTexts);
    ASSERT_EQ(r.recording.mazes.size(), 2u);
    EXPECT_TRUE(r.recording.mazes.editor(0));
    EXPECT_EQ(r.recording.mazes.level(0), 4);
    EXPECT_EQ(r.recording.mazes.file(0).lines, (std::vector<std::string>{"Title\r", "XS\nX", ""}));
    EXPECT_EQ(r.recording.mazes.file(1).error, "b5.qwe: cannot open");
    ASSERT_EQ(r.recording.mergedTables.size(), 1u);
    EXPECT_EQ(r.recording.mergedTables[0].first, 2);
    EXPECT_EQ(r.recording.mergedTables[0].second, (std::vector<std::string>{"9", "100", "Anna"}));

    // A CR LF inside an editor's line, a lone LF inside a maze's: refused.
    for (const char* bad : {"# text 1 1\n#| a%0D%0Ab\n", "# maze 1 1\n#| a%0Ab\n"}) {
        const RecordingRead refused =
            parseRecording(std::string("# tottle replay 1\n# seed 1\n# settings recorded\n") + bad);
        EXPECT_FALSE(refused.ok) << bad;
        EXPECT_NE(refused.error.find("a line end inside it"), std::string::npos) << refused.error;
    }
    // A recording an older build made reads its editor's texts from the files.
    EXPECT_FALSE(
        parseRecording("# tottle replay 1\n# seed 1\n# settings none\n").recording.editorTexts);
}
