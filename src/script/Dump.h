#pragma once
#include "toolkit/Clock.h"
#include <string>

namespace tottle {
class GameWindow;

// The state line of the script driver's dump command: each module's part, in
// the dump's order of fields (docs/script-driver.md).
std::string dumpState(GameWindow& window, Millis t);

} // namespace tottle
