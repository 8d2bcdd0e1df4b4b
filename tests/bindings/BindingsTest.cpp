// The bindings' table: what every key stands for under each key set, what the
// pads press, what the Settings window refuses, and what the player is shown.
#include "bindings/Bindings.h"
#include "toolkit/KeyNames.h"
#include <gtest/gtest.h>
#include <set>

namespace tottle {
namespace {

using C = Command;

KeySet wasd() {
    return KeySet{KeySetKind::Wasd, {}};
}
KeySet own(std::array<int, KeyActionCount> keys) {
    return KeySet{KeySetKind::Own, keys};
}

// What the main window does with a press under a set: the key it takes it
// for, and the command that key stands for.
Command pressed(const KeySet& set, const char* name) {
    return commandOfKey(keyForSet(set, virtualKeyByName(name)));
}

TEST(Bindings, EveryKeyUnderEverySetAndInTheChooserAndInAReplay) {
    const KeySet ijkl = own({'I', 'J', 'K', 'L', VirtualKey::Return});
    const struct {
        const char* key;
        Command arrows, wasd, own; // own keys: I J K L Enter
        const char* refused;       // as the own key for Up, nothing chosen yet
        ReplayKey replay;
    } cases[] = {
        {"Up", C::WalkUp, C::WalkUp, C::WalkUp, "", ReplayKey::None},
        {"Left", C::WalkLeft, C::WalkLeft, C::WalkLeft, "Left is always Left", ReplayKey::Slower},
        {"Down", C::WalkDown, C::WalkDown, C::WalkDown, "Down is always Down", ReplayKey::None},
        {"Right", C::WalkRight, C::WalkRight, C::WalkRight, "Right is always Right",
         ReplayKey::Faster},
        {"Space", C::Throw, C::Throw, C::Throw, "Space is always Throw", ReplayKey::None},
        {"W", C::None, C::WalkUp, C::None, "", ReplayKey::None},
        {"A", C::None, C::WalkLeft, C::None, "", ReplayKey::None},
        {"S", C::None, C::WalkDown, C::None, "", ReplayKey::None},
        {"D", C::None, C::WalkRight, C::None, "", ReplayKey::None},
        {"I", C::None, C::None, C::WalkUp, "", ReplayKey::None},
        {"J", C::None, C::None, C::WalkLeft, "", ReplayKey::None},
        {"K", C::None, C::None, C::WalkDown, "", ReplayKey::None},
        {"L", C::None, C::None, C::WalkRight, "", ReplayKey::None},
        {"Enter", C::None, C::None, C::Throw, "", ReplayKey::None},
        {"F1", C::Start, C::Start, C::Start, "F1 is a key of the game's own", ReplayKey::None},
        {"F2", C::HighScores, C::HighScores, C::HighScores, "F2 is a key of the game's own",
         ReplayKey::None},
        {"F3", C::EditMazes, C::EditMazes, C::EditMazes, "F3 is a key of the game's own",
         ReplayKey::None},
        {"F4", C::Credits, C::Credits, C::Credits, "F4 is a key of the game's own",
         ReplayKey::None},
        {"F5", C::Quit, C::Quit, C::Quit, "F5 is a key of the game's own", ReplayKey::End},
        {"F6", C::Settings, C::Settings, C::Settings, "F6 is a key of the game's own",
         ReplayKey::None},
        {"F11", C::FullScreen, C::FullScreen, C::FullScreen, "F11 is a key of the game's own",
         ReplayKey::None},
        {"P", C::Pause, C::Pause, C::Pause, "P is a key of the game's own", ReplayKey::Pause},
        {"M", C::Mute, C::Mute, C::Mute, "M is a key of the game's own", ReplayKey::None},
        {"Escape", C::None, C::None, C::None, "Escape keeps the keys as they were", ReplayKey::End},
        {"Tab", C::None, C::None, C::None, "Tab moves between the controls", ReplayKey::None},
        {"Backspace", C::None, C::None, C::None, "", ReplayKey::None},
        {"F7", C::None, C::None, C::None, "", ReplayKey::None},
        {"F10", C::None, C::None, C::None, "", ReplayKey::None},
        {"F12", C::None, C::None, C::None, "", ReplayKey::None},
        {"0", C::None, C::None, C::None, "", ReplayKey::None},
        {"Q", C::None, C::None, C::None, "", ReplayKey::None},
    };
    const std::array<int, KeyActionCount> nothing{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int key = virtualKeyByName(c.key);
        ASSERT_NE(key, 0);
        EXPECT_EQ(pressed(KeySet{}, c.key), c.arrows);
        EXPECT_EQ(pressed(wasd(), c.key), c.wasd);
        EXPECT_EQ(pressed(ijkl, c.key), c.own);
        EXPECT_EQ(keyRefusal(key, KeyAction::Up, nothing, 0), c.refused);
        EXPECT_EQ(replayKeyOf(key), c.replay);
    }
    // A key without a name stands for nothing; a recording writes F12 for it.
    EXPECT_EQ(commandOfKey(0), C::None);
    EXPECT_EQ(keyName(keyWithoutCommand()), "F12");
    EXPECT_EQ(commandOfKey(keyWithoutCommand()), C::None);
}

TEST(Bindings, EachPadButtonPressesItsCommandsKey) {
    const struct {
        PadAction button;
        bool underWay;
        const char* key;
        Command command; // "" and None: the window's own key, Escape
    } cases[] = {
        {PadAction::Up, false, "Up", C::WalkUp},
        {PadAction::Right, true, "Right", C::WalkRight},
        {PadAction::Down, true, "Down", C::WalkDown},
        {PadAction::Left, false, "Left", C::WalkLeft},
        {PadAction::South, false, "Space", C::Throw},
        {PadAction::South, true, "Space", C::Throw},
        {PadAction::East, true, "Escape", C::None},
        {PadAction::Start, false, "F1", C::Start},
        {PadAction::Start, true, "P", C::Pause},
        {PadAction::Back, false, "F2", C::HighScores},
        {PadAction::Back, true, "F2", C::HighScores},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.underWay ? " in a game" : " before one"));
        const std::string key = padKeyName(c.button, c.underWay);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(commandOfKey(virtualKeyByName(key)), c.command);
    }
}

TEST(Bindings, TheKeyHintsAndEveryLineUnderEachSet) {
    const struct {
        KeySet set;
        const char* walk;
        const char* throwing;
    } cases[] = {
        {KeySet{}, "the arrows", "SPACE"},
        {wasd(), "W A S D or the arrows", "SPACE"},
        {own({'I', 'J', 'K', 'L', VirtualKey::Return}), "I J K L or the arrows", "Enter or SPACE"},
        {own({'I', 'J', 'K', VirtualKey::Right, '0'}), "I J K Right or the arrows", "0 or SPACE"},
        // Every key in its own place: the set's keys still stand first.
        {own({VirtualKey::Up, VirtualKey::Left, VirtualKey::Down, VirtualKey::Right,
              VirtualKey::Space}),
         "Up Left Down Right or the arrows", "SPACE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.walk);
        const std::vector<KeyHint> hints = keyHints(c.set);
        ASSERT_EQ(hints.size(), 3u);
        EXPECT_EQ(hints[0].what, "walk");
        EXPECT_EQ(hints[0].keys, c.walk);
        EXPECT_EQ(hints[1].what, "throw");
        EXPECT_EQ(hints[1].keys, c.throwing);
        EXPECT_EQ(hints[2].what, "pause");
        EXPECT_EQ(hints[2].keys, "P");
        EXPECT_EQ(keyHint(C::WalkRight, c.set).keys, c.walk);
        EXPECT_EQ(keyHint(C::Throw, c.set).keys, c.throwing);
    }

    // Every key and button, as a How to play window lists them for WASD.
    const struct {
        const char* what;
        const char* keys;
        const char* pad;
    } lines[] = {
        {"walk", "W A S D or the arrows", "the D-pad or the left stick"},
        {"throw", "SPACE", "A"},
        {"start a game", "F1", "Start with no game under way"},
        {"show the high scores", "F2", "Back"},
        {"edit the mazes", "F3", ""},
        {"show the credits", "F4", ""},
        {"quit", "F5", ""},
        {"open the settings", "F6", ""},
        {"full screen or a window", "F11", ""},
        {"pause", "P", "Start in a game"},
        {"sound off or on", "M", ""},
        {"close a panel or a window", "Escape", "B"},
        {"move between the controls", "Tab", ""},
    };
    const std::vector<KeyHint> all = allKeyHints(wasd());
    ASSERT_EQ(all.size(), std::size(lines));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(lines[i].what);
        EXPECT_EQ(all[i].what, lines[i].what);
        EXPECT_EQ(all[i].keys, lines[i].keys);
        EXPECT_EQ(all[i].pad, lines[i].pad);
    }
}

TEST(Bindings, WhatTheWindowsSayOfTheKeys) {
    EXPECT_EQ(reservedKeysText(), "F1 to F6, F11, P, M, Escape or Tab");
    EXPECT_EQ(keyCaption(C::Throw), "SPACE");
    EXPECT_EQ(keyCaption(C::Pause), "P");
    EXPECT_EQ(keyCaption(C::Mute), "M");
    EXPECT_EQ(keyCaption(C::FullScreen), "F11");
    EXPECT_EQ(keyCaption(C::Start), "F1");
    EXPECT_EQ(keyCaption(C::None), "");
    const int wasdKeys[] = {'W', 'A', 'S', 'D', VirtualKey::Space};
    EXPECT_TRUE(std::equal(std::begin(WasdKeys), std::end(WasdKeys), std::begin(wasdKeys)));
}

// The table itself: each key once and with a name the script language knows
// (a pad's press and a recording name it), every command with a key, and a
// pad's button with one row at any one time.
TEST(Bindings, TheTableIsWhole) {
    std::set<int> keys;
    std::set<Command> commands;
    for (const Binding& b : Bindings) {
        SCOPED_TRACE(b.what);
        EXPECT_TRUE(keys.insert(b.key).second) << keyName(b.key) << " twice";
        EXPECT_FALSE(keyName(b.key).empty());
        EXPECT_EQ(b.command == C::None, b.refusal != nullptr);
        commands.insert(b.command);
    }
    for (int c = static_cast<int>(C::Throw); c <= static_cast<int>(C::Mute); ++c)
        EXPECT_TRUE(commands.count(static_cast<Command>(c))) << "command " << c << " has no key";
    for (int a = 0; a <= static_cast<int>(PadAction::Back); ++a)
        for (bool underWay : {false, true}) {
            int rows = 0;
            for (const Binding& b : Bindings)
                rows += b.onPad && static_cast<int>(b.button) == a &&
                        (b.when == PadWhen::Always || (b.when == PadWhen::UnderWay) == underWay);
            EXPECT_EQ(rows, 1) << "button " << a << (underWay ? " in a game" : " before one");
        }
}

} // namespace
} // namespace tottle
