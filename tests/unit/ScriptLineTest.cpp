// Script lines on their own: how a message quotes a piece of a line.
#include "app/ScriptDriver.h"
#include <gtest/gtest.h>

using namespace tottle;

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
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(excerpt(c.text), c.shown);
    }
}
