/*
 * Builds the whole state as one JSON text. Each part writes into the same Json object in turn, so
 * the order of the calls sets the order of the fields.
 */
#include "Dump.h"
#include "editor/FormMaze.h"
#include "mainwindow/GameWindow.h"
#include "play/PlaySession.h"
#include "settings/Settings.h"
#include "sound/SoundDump.h"
#include "toolkit/Json.h"

namespace tottle {

// The time t is written as the caller gives it; no clock is read here.
std::string dumpState(GameWindow& window, Millis t) {
    Json j;
    j.field("event", "dump").field("t", static_cast<long long>(t));
    window.dumpGame(j);   // score .. balloons
    window.dumpPanels(j); // highPanel .. highWhite
    j.field("focus", window.focusName());
    window.dumpLayout(j);
    TFormMaze::dump(j, window.editorIfMade()); // null until the editor is first needed
    j.field("testGame", window.session().testGame());
    dumpSettings(j, window.settings(), window.scaleInEffect());
    dumpSound(j, window.audio());
    return j.str();
}

} // namespace tottle
