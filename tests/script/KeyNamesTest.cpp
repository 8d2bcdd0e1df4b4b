// The key names of the script language, which the settings file uses too.
#include "toolkit/KeyNames.h"
#include "script/ScriptLine.h"
#include "toolkit/Keys.h"
#include <gtest/gtest.h>

using namespace tottle;

namespace {

// Every name the script language takes has its key, and every other has none.
TEST(KeyNames, TheScriptLanguagesNamesAndNoOthers) {
    // No answers are listed here: the names and near misses only have to get the same verdict from
    // both functions.
    const char* names[] = {"Left",   "Right", "Up",        "Down", "Space", "Enter",
                           "Escape", "Tab",   "Backspace", "F1",   "F9",    "F12",
                           "F01",    "A",     "Z",         "0",    "9",     "",
                           "F",      "F0",    "F13",       "f1",   "a",     "space",
                           "AB",     "Del",   "!",         "F1x",  "FF",    "F0000000000012"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        EXPECT_EQ(virtualKeyByName(n) != 0, isKeyName(n));
    }
}

// Letters and digits have their own character as key code, and Enter is the key called Return.
TEST(KeyNames, NamesAndKeysBothWays) {
    using namespace VirtualKey;
    const struct {
        const char* name;
        int key;
    } cases[] = {
        {"Left", Left},     {"Right", Right},  {"Up", Up},   {"Down", Down},
        {"Space", Space},   {"Enter", Return}, {"Tab", Tab}, {"Backspace", Backspace},
        {"Escape", Escape}, {"F1", F1},        {"F12", F12}, {"W", 'W'},
        {"0", '0'},         {"7", '7'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(virtualKeyByName(c.name), c.key);
        EXPECT_EQ(keyName(c.key), c.name);
    }
    // What has no name gives an empty string: 0, the code just after F12, and a small letter,
    // since letter keys are coded by their capitals.
    EXPECT_EQ(keyName(0), "");
    EXPECT_EQ(keyName(F12 + 1), "");
    EXPECT_EQ(keyName('a'), "");
}

// The second argument lets case vary but still wants the whole name, so "spaces" finds nothing. A
// letter outside ASCII gives 0 as well.
TEST(KeyNames, AnyCase) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"space", VirtualKey::Space},
                 {"BACKSPACE", VirtualKey::Backspace},
                 {"w", 'W'},
                 {"f7", VirtualKey::F7},
                 {"eNtEr", VirtualKey::Return},
                 {"spaces", 0},
                 {"ü", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(virtualKeyByName(c.name, true), c.key);
    }
}

} // namespace
