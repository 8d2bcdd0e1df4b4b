#pragma once
#include "settings/Settings.h"

namespace tottle::test {

// Every setting away from its default, the player's own keys included.
inline Settings allChanged() {
    Settings s;
    s.scale = ScaleChoice::Three;
    s.window = WindowMode::Window;
    s.music = false;
    s.effects = false;
    s.volume = 42;
    s.pauseOnFocusLoss = true;
    s.pauseInEditor = true;
    s.pauseInSettings = false;
    s.escapeCloses = false;
    s.showMazePreview = false;
    s.askBeforeDiscard = false;
    s.keys.kind = KeySetKind::Own;
    s.keys.own = {'I', 'J', 'K', 'L', '0'};
    return s;
}

} // namespace tottle::test
