// The gamepads through SDL's game controllers, with SDL's virtual pads: each
// mapped button and the left stick give their key, and pads come and go.
#include "input/Gamepads.h"
#include "VirtualPad.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tottle::test {
namespace {

// Records what the pads tell the game. Like the game, it runs a game from
// the first F1 on when asked to.
struct Recorder : GamepadListener {
    bool running = false;
    bool f1Starts = false;
    std::vector<std::string> keys;
    int changes = 0;
    bool gameRunning() const override { return running; }
    void keyPressed(const char* name) override {
        keys.push_back(name);
        if (f1Starts && keys.back() == "F1") running = true;
    }
    void padsChanged() override { ++changes; }
};

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class GamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(pads.start(why)) << why;
    }
    // One look at the pads: the keys they pressed since the last.
    std::vector<std::string> look() {
        heard.keys.clear();
        deliver(pads.poll(), heard);
        return heard.keys;
    }
    Gamepads pads;
    Recorder heard;
};

TEST_F(GamepadsTest, EachButtonIsItsKey) {
    VirtualPad pad;
    look();
    ASSERT_TRUE(has(pads.names(), "Tottle Test Pad"));
    const struct {
        SDL_GameControllerButton button;
        bool running;
        const char* key; // "" for none
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, false, "Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, "Right"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, "Left"},
        {SDL_CONTROLLER_BUTTON_A, true, "Space"},
        {SDL_CONTROLLER_BUTTON_A, false, "Space"},
        {SDL_CONTROLLER_BUTTON_B, false, "Escape"},
        {SDL_CONTROLLER_BUTTON_START, false, "F1"},
        {SDL_CONTROLLER_BUTTON_START, true, "P"},
        {SDL_CONTROLLER_BUTTON_BACK, false, "F2"},
        {SDL_CONTROLLER_BUTTON_BACK, true, "F2"},
        {SDL_CONTROLLER_BUTTON_X, true, ""},
        {SDL_CONTROLLER_BUTTON_Y, true, ""},
        {SDL_CONTROLLER_BUTTON_GUIDE, false, ""},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, ""},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.running ? " in a game" : " before one"));
        heard.running = c.running;
        pad.button(c.button, true);
        EXPECT_EQ(look(), std::vector<std::string>(*c.key ? 1 : 0, c.key));
        look(); // held: no second press
        pad.button(c.button, false);
        EXPECT_EQ(look(), std::vector<std::string>{}); // let go: nothing
    }
}

// One press each time the stick is pushed past half way, and the next only
// after it came back inside the dead zone or was pushed the other way.
TEST_F(GamepadsTest, TheLeftStickPressesOncePerPush) {
    VirtualPad pad;
    look();
    const struct {
        SDL_GameControllerAxis axis;
        int value;
        const char* key;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Left"},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, ""}, // still pushed
        {SDL_CONTROLLER_AXIS_LEFTX, -9000, ""},  // not back yet
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, ""}, // so no new push
        {SDL_CONTROLLER_AXIS_LEFTX, -5000, ""},  // back inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, -16384, "Left"},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Right"}, // straight to the other side
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},
        {SDL_CONTROLLER_AXIS_LEFTX, 16000, ""},    // not half way
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Up"}, // y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, "Down"},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, "Right"}, // each axis on its own
        {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, ""},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, ""},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.axis) + " at " + std::to_string(s.value));
        pad.axis(s.axis, s.value);
        EXPECT_EQ(look(), std::vector<std::string>(*s.key ? 1 : 0, s.key));
    }
}

// A pad plugged in while the game runs is heard from its next look; pulled
// out in the middle of a game, with a button held and the stick pushed, it
// presses nothing more and the game goes on without it.
TEST_F(GamepadsTest, PadsComeAndGoWhileAGameRuns) {
    look();
    const int before = heard.changes;
    heard.running = true;
    auto first = std::make_unique<VirtualPad>("Tottle Test Pad");
    VirtualPad second("Tottle Other Pad");
    EXPECT_EQ(look(), std::vector<std::string>{});
    EXPECT_EQ(heard.changes, before + 2);
    const std::vector<std::string> names = pads.names();
    ASSERT_TRUE(has(names, "Tottle Test Pad") && has(names, "Tottle Other Pad"));
    EXPECT_LT(std::find(names.begin(), names.end(), "Tottle Test Pad"),
              std::find(names.begin(), names.end(), "Tottle Other Pad"));

    first->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(look(), std::vector<std::string>{"Right"});
    first->axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_EQ(look(), std::vector<std::string>{"Down"});
    first.reset(); // pulled out, its button down and its stick pushed
    EXPECT_EQ(look(), std::vector<std::string>{});
    EXPECT_EQ(heard.changes, before + 3);
    EXPECT_FALSE(has(pads.names(), "Tottle Test Pad"));
    EXPECT_TRUE(has(pads.names(), "Tottle Other Pad"));
    EXPECT_EQ(look(), std::vector<std::string>{});
    second.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(look(), std::vector<std::string>{"P"});
}

// SDL_GAMECONTROLLERCONFIG makes a controller of a joystick that SDL's own
// database does not know, and its mapping is the one the game follows.
TEST(GamepadsMapping, AMappingFromTheEnvironment) {
    // ff00: a virtual joystick; its name's checksum left out (0000), SDL
    // matches the mapping on the vendor 1234 and the product 5678.
    ::setenv("SDL_GAMECONTROLLERCONFIG",
             "ff000000341200007856000000007600,Tottle Mapped Stick,a:b3,b:b2,back:b1,start:b0,"
             "leftx:a0,lefty:a1,platform:Linux",
             1);
    Gamepads pads;
    std::string why;
    ASSERT_TRUE(pads.start(why)) << why;
    VirtualPad unknown("Tottle Plain Stick", SDL_JOYSTICK_TYPE_UNKNOWN, 4, 2);
    VirtualPad mapped("Tottle Plain Stick", SDL_JOYSTICK_TYPE_UNKNOWN, 4, 2, 0x1234, 0x5678);
    Recorder heard;
    deliver(pads.poll(), heard);
    EXPECT_TRUE(has(pads.names(), "Tottle Mapped Stick"));
    EXPECT_FALSE(has(pads.names(), "Tottle Plain Stick")) << "no mapping, no controller";
    for (int b = 0; b < 4; ++b) {
        mapped.button(b, true);
        unknown.button(b, true);
    }
    mapped.axis(0, -32768);
    unknown.axis(0, -32768);
    heard.keys.clear();
    deliver(pads.poll(), heard);
    std::vector<std::string> keys = heard.keys;
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "F1", "F2", "Left", "Space"}));
    ::unsetenv("SDL_GAMECONTROLLERCONFIG");
}

// Each Start is F1 or P as the game stands at that press.
TEST(GamepadsDeliver, StartFollowsTheGameFromPressToPress) {
    using K = PadEvent::Kind;
    Recorder heard;
    heard.f1Starts = true;
    deliver({{K::Press, PadAction::Start},
             {K::PadsChanged},
             {K::Press, PadAction::Start},
             {K::Press, PadAction::South}},
            heard);
    EXPECT_EQ(heard.keys, (std::vector<std::string>{"F1", "P", "Space"}));
    EXPECT_EQ(heard.changes, 1);
}

// What SDL never sends, were it to: nothing, and no crash.
TEST(GamepadsMapper, NumbersOutsideSdlsRangeMeanNothing) {
    GamepadMapper m;
    for (int b : {-1, INT_MIN, int(SDL_CONTROLLER_BUTTON_MAX), 1000})
        EXPECT_FALSE(m.button(b, true));
    for (int a : {-1, int(SDL_CONTROLLER_AXIS_MAX), INT_MAX}) EXPECT_FALSE(m.axis(a, INT_MIN));
    EXPECT_EQ(m.axis(SDL_CONTROLLER_AXIS_LEFTX, INT_MIN), PadAction::Left);
    EXPECT_EQ(m.axis(SDL_CONTROLLER_AXIS_LEFTX, INT_MAX), PadAction::Right);
}

// Without start() there are no pads, and looking is harmless.
TEST(GamepadsUnstarted, NothingToLookAt) {
    Gamepads pads;
    EXPECT_FALSE(pads.started());
    EXPECT_TRUE(pads.poll().empty());
    EXPECT_TRUE(pads.names().empty());
}

} // namespace
} // namespace tottle::test
