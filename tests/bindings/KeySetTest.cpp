// The key sets: which key the game takes each press for, and which keys the
// player may choose for their own.
#include "bindings/KeySet.h"
#include "toolkit/KeyNames.h"
#include "toolkit/Keys.h"
#include <gtest/gtest.h>

namespace tottle {
namespace {

using namespace VirtualKey;

TEST(KeySet, EachSetsKeysAndTheArrowsAndSpaceInEvery) {
    KeySet own;
    own.kind = KeySetKind::Own;
    own.own = {'I', 'J', 'K', Right, '0'};
    const KeySet wasd{KeySetKind::Wasd, {}};
    const struct {
        const char* pressed;
        const char* arrows; // what the game takes it for, under each set
        const char* wasd;
        const char* own;
    } cases[] = {
        {"Up", "Up", "Up", "Up"},
        {"Left", "Left", "Left", "Left"},
        {"Down", "Down", "Down", "Down"},
        {"Right", "Right", "Right", "Right"},
        {"Space", "Space", "Space", "Space"},
        {"W", "W", "Up", "W"},
        {"A", "A", "Left", "A"},
        {"S", "S", "Down", "S"},
        {"D", "D", "Right", "D"},
        {"I", "I", "I", "Up"},
        {"J", "J", "J", "Left"},
        {"K", "K", "K", "Down"},
        {"0", "0", "0", "Space"},
        {"P", "P", "P", "P"},
        {"M", "M", "M", "M"},
        {"F1", "F1", "F1", "F1"},
        {"L", "L", "L", "L"},
        {"Escape", "Escape", "Escape", "Escape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        const int key = virtualKeyByName(c.pressed);
        EXPECT_EQ(keyName(keyForSet(KeySet{}, key)), c.arrows);
        EXPECT_EQ(keyName(keyForSet(wasd, key)), c.wasd);
        EXPECT_EQ(keyName(keyForSet(own, key)), c.own);
    }
    // A code without a name stays itself.
    EXPECT_EQ(keyForSet(wasd, 0), 0);
    EXPECT_EQ(keyForSet(own, 999), 999);
}

TEST(KeySet, KeysThatCannotBeChosen) {
    const std::array<int, KeyActionCount> chosen = {'I', 'J', 0, 0, 0};
    const struct {
        int key;
        KeyAction action;
        int chosenBefore;
        const char* why; // "" when it can be chosen
    } cases[] = {
        {'K', KeyAction::Down, 2, ""},
        {Down, KeyAction::Down, 2, ""},
        {Space, KeyAction::Throw, 4, ""},
        {F7, KeyAction::Up, 0, ""},
        {F12, KeyAction::Up, 0, ""},
        {'9', KeyAction::Right, 3, ""},
        {Return, KeyAction::Up, 0, ""},
        {F1, KeyAction::Up, 0, "F1 is a key of the game's own"},
        {F2, KeyAction::Up, 0, "F2 is a key of the game's own"},
        {F3, KeyAction::Up, 0, "F3 is a key of the game's own"},
        {F4, KeyAction::Up, 0, "F4 is a key of the game's own"},
        {F5, KeyAction::Up, 0, "F5 is a key of the game's own"},
        {F6, KeyAction::Up, 0, "F6 is a key of the game's own"},
        {F11, KeyAction::Up, 0, "F11 is a key of the game's own"},
        {'P', KeyAction::Throw, 4, "P is a key of the game's own"},
        {'M', KeyAction::Left, 1, "M is a key of the game's own"},
        {Escape, KeyAction::Up, 0, "Escape keeps the keys as they were"},
        {Tab, KeyAction::Up, 0, "Tab moves between the controls"},
        {Up, KeyAction::Down, 2, "Up is always Up"},
        {Space, KeyAction::Left, 1, "Space is always Throw"},
        {'I', KeyAction::Down, 2, "I is Up already"},
        {'J', KeyAction::Throw, 2, "J is Left already"},
        {'J', KeyAction::Left, 1, ""}, // only the keys chosen before count
        {0, KeyAction::Up, 0, "Take a letter, a digit or F7 to F12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(keyName(c.key) + " for " + actionName(c.action));
        EXPECT_EQ(keyRefusal(c.key, c.action, chosen, c.chosenBefore), c.why);
    }
}

TEST(KeySet, OwnKeysWrittenAndReadBack) {
    const std::array<int, KeyActionCount> keys = {F9, '1', Backspace, Right, Return};
    EXPECT_EQ(ownKeysText(keys), "F9 1 Backspace Right Enter");
    std::array<int, KeyActionCount> back = KeySet{}.own;
    ASSERT_TRUE(takeOwnKeys("F9 1 Backspace Right Enter", back));
    EXPECT_EQ(back, keys);
    EXPECT_EQ(ownKeysText(KeySet{}.own), "W A S D Space");
    // Refused: left as it was.
    EXPECT_FALSE(takeOwnKeys("F9 1 Backspace Right", back));
    EXPECT_EQ(back, keys);
}

} // namespace
} // namespace tottle
