// What the game leaves the sound player with where nothing should be heard: a
// paused game, a muted one, the music and the effects off. An effect ends by
// itself; a looped sound heard would keep the device awake for ever, so none
// may be left heard there. (That the device then rests, and wakes for the next
// sound, the sound library's own tests hold.)
#include "MainWindowFixture.h"
#include "toolkit/Keys.h"
#include <functional>
#include <string>

namespace tottle::test {
namespace {

using QuietSound = MainWindowTest;

// The looped sounds heard now, by number.
std::string loopsHeard(const TDGCAudio& a) {
    std::string heard;
    for (int n = 0; n < static_cast<int>(a.bufferCount()); ++n)
        if (a.bufferState(n).playing && a.bufferState(n).looping && a.gain(n) > 0.0f)
            heard += (heard.empty() ? "" : " ") + std::to_string(n);
    return heard;
}

TEST_F(QuietSound, NoLoopIsHeardInAPausedMutedOrSilentGame) {
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> step;
        std::string heard;
    };
    auto key = [](int k) { return [k](TMainForm& f) { f.FormKeyDown(k); }; };
    auto sound = [](bool music, bool effects) {
        return [=](TMainForm& f) {
            Settings s = f.settings();
            s.music = music;
            s.effects = effects;
            f.changeSettings(s);
        };
    };
    const Case cases[] = {
        {"the title screen: the music", [](TMainForm&) {}, "9"},
        {"muted (M)", key(VirtualKey::M), ""},
        {"unmuted", key(VirtualKey::M), "9"},
        {"the music and the effects off", sound(false, false), ""},
        {"the music on again", sound(true, true), "9"},
        {"a game", key(VirtualKey::F1), ""},
        {"the game paused (P)", key(VirtualKey::P), ""},
        {"the paused game muted", key(VirtualKey::M), ""},
        {"unmuted, still paused", key(VirtualKey::M), ""},
        {"the game paused as the window goes",
         [](TMainForm& f) {
             f.FormKeyDown(VirtualKey::P);
             f.FormDeactivate();
         },
         ""},
    };
    for (const Case& c : cases) {
        c.step(*form);
        QApplication::processEvents();
        EXPECT_EQ(loopsHeard(form->audio()), c.heard) << c.what;
    }
}

} // namespace
} // namespace tottle::test
