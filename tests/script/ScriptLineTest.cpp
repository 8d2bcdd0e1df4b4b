// Script lines on their own: what a wait may ask for, and how a message
// quotes a piece of a line, and the lines that say what a gesture did.
#include "script/ScriptLine.h"
#include <gtest/gtest.h>

using namespace tottle;

namespace {

// Gives the message a line is refused with, or an empty string when the line is accepted. Another
// type of exception is not caught here and fails the test.
std::string refusal(const std::string& line) {
    try {
        parseScriptLine(line);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(ScriptLine, AWaitTakesEveryMillisecondCountUpTo2To63Less1) {
    struct Case {
        const char* line;
        std::int64_t ms;
    };
    // 2147483648 and 4294967296 are 2^31 and 2^32, which a 32-bit count would turn negative or
    // into 0. The case with leading zeros has 22 digits, so the value is limited and not the
    // number of digits. Tabs and a final CR count as blanks.
    const Case cases[] = {
        {"wait 0", 0},
        {"wait 2147483647", 2147483647LL},
        {"wait 2147483648", 2147483648LL},
        {"wait 4294967296", 4294967296LL},
        {"wait 100000000001", 100000000001LL},
        {"wait 9223372036854775807", 9223372036854775807LL},
        {"wait 0009223372036854775807", 9223372036854775807LL},
        {"  wait\t42\r", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ScriptCommand> cmd = parseScriptLine(c.line);
        // The lines below read through cmd, so an empty result has to end the test here.
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->kind, ScriptCommand::Kind::Wait);
        EXPECT_EQ(cmd->number, c.ms);
    }
}

TEST(ScriptLine, AWaitRefusesWhatIsNoCountOrTooLarge) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits. The twenty nines with an x
    // are called bad and not out of range: a wrong character decides before the size does.
    const Case cases[] = {
        {"wait 9223372036854775808", "milliseconds out of range (0 to 9223372036854775807)"},
        {"wait 18446744073709551616", "milliseconds out of range"},
        {"wait 99999999999999999999999999", "milliseconds out of range"},
        {"wait -1", "bad milliseconds: -1"},
        {"wait +5", "bad milliseconds: +5"},
        {"wait 1e3", "bad milliseconds: 1e3"},
        {"wait 0x10", "bad milliseconds: 0x10"},
        {"wait 99999999999999999999x", "bad milliseconds"},
        {"wait", "wait takes 1 argument"},
        {"wait 1 2", "wait takes 1 argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // reason need only be a part of the message. An accepted line gives an empty message, in
        // which nothing is found, so it fails here too.
        EXPECT_NE(refusal(c.line).find(c.reason), std::string::npos) << refusal(c.line);
    }
}

// The limit counts characters of the quoted text, not its bytes and not what is printed. Eighty é
// are 160 bytes and stay whole, while 100 line breaks are cut after 80, which already print as 320
// characters. Bytes that form no valid character are escaped one by one.
TEST(ScriptLine, MessagesQuoteAtMost80Characters) {
    struct Case {
        std::string text, shown;
    };
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string smile = "\xF0\x9F\x98\x80"; // one character, four bytes
    std::string eighty, eightySmiles;
    for (int i = 0; i < 80; ++i) eighty += e, eightySmiles += smile;
    const Case cases[] = {
        {"Pip", "Pip"},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(81, 'a'), std::string(80, 'a') + "..."},
        {eighty, eighty},
        {eighty + "a", eighty + "..."},
        {eightySmiles + smile, eightySmiles + "..."},
        {std::string("a\0b\x1b\x7f", 5), "a\\x00b\\x1B\\x7F"},
        {"\xFF\xC3", "\\xFF\\xC3"},          // not UTF-8
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a UTF-16 half written as UTF-8
        {"\xC2\x85", "\\xC2\\x85"},          // a control character of Latin-1
        {std::string(100, '\n'),
         [] {
             std::string s;
             for (int i = 0; i < 80; ++i) s += "\\x0A";
             return s + "...";
         }()},
    };
    for (const Case& c : cases) {
        // The trace names the shown form because the text itself may hold a NUL or broken UTF-8.
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(excerpt(c.text), c.shown);
    }
}

// Function keys are F and a number from 1 to 12 in at most 12 digits, as the
// names have always been read; a longer count of digits is no key name.
TEST(ScriptLine, FunctionKeyNames) {
    struct Case {
        const char* line;
        bool known;
    };
    // F000000000012 has 12 digits and is F12; one more zero makes it unknown though the value is
    // the same. Twenty nines, too large even for 64 bits, get the same plain refusal.
    const Case cases[] = {
        {"key F1", true},
        {"key F12", true},
        {"key F000000000012", true},
        {"key F", true}, // the letter
        {"key F0", false},
        {"key F13", false},
        {"key F0000000000012", false},
        {"key F1x", false},
        {"key F99999999999999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A known name is checked by the command it gives, an unknown one by its message, so a
        // line refused for some other reason does not pass.
        if (c.known) {
            const std::optional<ScriptCommand> cmd = parseScriptLine(c.line);
            ASSERT_TRUE(cmd);
            EXPECT_EQ(cmd->kind, ScriptCommand::Kind::Key);
        } else {
            EXPECT_NE(refusal(c.line).find("unknown key"), std::string::npos) << refusal(c.line);
        }
    }
}

// The other counts keep their old rule of at most 12 digits.
TEST(ScriptLine, OtherCountsHaveAtMost12Digits) {
    struct Case {
        const char* line;
        bool good;
    };
    // Thirteen digits are refused even when the value is as small as 50, unlike in a wait. The two
    // bad resize lines each spoil one of the numbers, so both must be checked.
    const Case cases[] = {
        {"select FormMaze.Listm 000000000050", true},
        {"select FormMaze.Listm 0000000000050", false},
        {"resize 000000000800 000000000600", true},
        {"resize 0000000000800 600", false},
        {"resize 800 0000000000600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(refusal(c.line).empty(), c.good) << refusal(c.line);
    }
}

// A key with the keys held for it: Ctrl, Shift and Alt, each once, in any
// order, before the key's name; written back in one order.
TEST(ScriptLine, KeysWithModifiers) {
    struct Case {
        const char* line;
        int modifiers;
        const char* key;
        const char* written;
    };
    using namespace KeyModifier;
    // The modifiers arrive as flags joined in number, and the bare key name in text. The order
    // typed is therefore lost, and keyChord writes Ctrl, Shift, Alt: Shift+Ctrl+Z comes back as
    // Ctrl+Shift+Z.
    const Case cases[] = {
        {"key S", 0, "S", "key S"},
        {"key Ctrl+S", Ctrl, "S", "key Ctrl+S"},
        {"key Shift+Ctrl+Z", Ctrl | Shift, "Z", "key Ctrl+Shift+Z"},
        {"key Alt+Shift+Ctrl+Tab", Ctrl | Shift | Alt, "Tab", "key Ctrl+Shift+Alt+Tab"},
        {"key Shift+F12", Shift, "F12", "key Shift+F12"},
        {"key Ctrl+7", Ctrl, "7", "key Ctrl+7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ScriptCommand> cmd = parseScriptLine(c.line);
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->kind, ScriptCommand::Kind::Key);
        EXPECT_EQ(cmd->number, c.modifiers);
        EXPECT_EQ(cmd->text, c.key);
        EXPECT_EQ("key " + keyChord(static_cast<int>(cmd->number), cmd->text), c.written);
    }
    struct Bad {
        const char* line;
        const char* reason;
    };
    // The piece after the last + is the key and those before it are modifiers. So "Ctrl+" has an
    // empty key name and "+S" an empty modifier, and each is refused as unknown. Case matters for
    // both: ctrl and s are not taken.
    const Bad bad[] = {
        {"key Ctrl+", "unknown key: "},
        {"key Ctrl+Ctrl+S", "a modifier twice: Ctrl+Ctrl+S"},
        {"key ctrl+S", "unknown modifier: ctrl (Ctrl, Shift or Alt)"},
        {"key Meta+S", "unknown modifier: Meta"},
        {"key +S", "unknown modifier: "},
        {"key Ctrl+s", "unknown key: s"},
        {"key Ctrl+Insert", "unknown key: Insert"},
        {"key Ctrl S", "key takes 1 argument"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        EXPECT_NE(refusal(b.line).find(b.reason), std::string::npos) << refusal(b.line);
    }
}

// paint and erase name one cell or more, from 0 to 615.
TEST(ScriptLine, PaintAndEraseNameCells) {
    const std::optional<ScriptCommand> paint = parseScriptLine("paint 0 615\t47 47");
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->kind, ScriptCommand::Kind::Paint);
    // Cells stay in the order given, and a repeated one is kept: 47 is there twice.
    EXPECT_EQ(paint->cells, (std::vector<int>{0, 615, 47, 47}));
    const std::optional<ScriptCommand> erase = parseScriptLine("erase 23");
    ASSERT_TRUE(erase);
    EXPECT_EQ(erase->kind, ScriptCommand::Kind::Erase);
    EXPECT_EQ(erase->cells, std::vector<int>{23});
    struct Bad {
        const char* line;
        const char* reason;
    };
    // One bad cell refuses the whole line, even after a good one, as in "paint 1 -2". The last
    // case is cell 1 written with 13 digits, too many for a cell.
    const Bad bad[] = {
        {"paint", "paint takes one cell or more"},
        {"erase", "erase takes one cell or more"},
        {"paint 616", "cell out of range (0 to 615): 616"},
        {"paint 1 -2", "bad cell: -2"},
        {"erase 1x", "bad cell: 1x"},
        {"paint 0000000000001", "bad cell"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        EXPECT_NE(refusal(b.line).find(b.reason), std::string::npos) << refusal(b.line);
    }
}

// The lines a recording states what a gesture did with: a setting, the
// menu's entry, the keyboard's widget, an edit as its result, a caret. Each
// reads back as written; an edit's text is the rest of the line exactly, its
// % and controls as %XX.
TEST(ScriptLine, TheLinesOfWhatAGestureDid) {
    // What a field means depends on the kind. text is the setting's group, the menu entry or the
    // widget; key is used by a setting alone; value is the setting's value or the edit's text; the
    // numbers are an edit's place and length or a caret's two numbers. Fields a kind does not use
    // stay empty or 0.
    struct Case {
        const char* line;
        ScriptCommand::Kind kind;
        const char* text;
        const char* key;
        std::string value;
        std::int64_t number, number2;
    };
    using K = ScriptCommand::Kind;
    // A setting's value and an edit's text run to the end of the line, so "I J K L Enter" is one
    // value and the two blanks in "two  spaces" survive. An edit without text is the same with or
    // without the blank after its length. A blank at the end of a text can be written %20, so that
    // it is visible.
    const Case cases[] = {
        {"setting play pauseInEditor true", K::Setting, "play", "pauseInEditor", "true", 0, 0},
        {"setting keys own I J K L Enter", K::Setting, "keys", "own", "I J K L Enter", 0, 0},
        {"menu settings", K::Menu, "settings", "", "", 0, 0},
        {"menu sound", K::Menu, "sound", "", "", 0, 0},
        {"focus FormMaze.Memo", K::Focus, "FormMaze.Memo", "", "", 0, 0},
        {"edit FormMaze.Memo 0 5 Pasted%0AXXXX", K::Edit, "FormMaze.Memo", "", "Pasted\nXXXX", 0,
         5},
        {"edit Hightext 3 0 two  spaces", K::Edit, "Hightext", "", "two  spaces", 3, 0},
        {"edit FormMaze.Memo 4 2 ", K::Edit, "FormMaze.Memo", "", "", 4, 2},
        {"edit FormMaze.Memo 4 2", K::Edit, "FormMaze.Memo", "", "", 4, 2}, // a deletion
        {"edit FormMaze.Memo 0 0 100%25 at the end%20", K::Edit, "FormMaze.Memo", "",
         "100% at the end ", 0, 0},
        {"edit FormMaze.Memo 0 0 %0D%0A%09", K::Edit, "FormMaze.Memo", "", "\r\n\t", 0, 0},
        {"caret FormMaze.Memo 12 7", K::Caret, "FormMaze.Memo", "", "", 12, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ScriptCommand> cmd = parseScriptLine(c.line);
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->kind, c.kind);
        EXPECT_EQ(cmd->text, c.text);
        EXPECT_EQ(cmd->key, c.key);
        EXPECT_EQ(cmd->value, c.value);
        EXPECT_EQ(cmd->number, c.number);
        EXPECT_EQ(cmd->number2, c.number2);
        // The written line is parsed again and not compared with the original, because two
        // spellings can mean one command, as the two deletions above do.
        const std::optional<ScriptCommand> again = parseScriptLine(scriptLineOf(*cmd));
        ASSERT_TRUE(again) << scriptLineOf(*cmd);
        EXPECT_EQ(again->value, c.value) << scriptLineOf(*cmd);
    }
    struct Bad {
        const char* line;
        const char* reason;
    };
    // A % needs two hexadecimal digits after it: "50%" has none, and in "%G1" the first is not
    // one. Both refuse the line rather than let the % stand for itself.
    const Bad bad[] = {
        {"setting play pauseInEditor", "setting takes a group, a key and a value"},
        {"menu", "menu takes 1 argument"},
        {"menu quit", "no menu entry quit (settings, window or sound)"},
        {"focus", "focus takes 1 argument"},
        {"edit FormMaze.Memo 0", "edit takes a box, a place, a length and a text"},
        {"edit FormMaze.Memo 0 5 50%", "bad text: a % without two hexadecimal digits"},
        {"edit FormMaze.Memo 0 5 %G1", "bad text"},
        {"edit FormMaze.Memo -1 0 x", "bad place"},
        {"caret FormMaze.Memo 1", "caret takes 3 arguments"},
        {"caret FormMaze.Memo 1 x", "bad place"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        EXPECT_NE(refusal(b.line).find(b.reason), std::string::npos) << refusal(b.line);
    }
}
