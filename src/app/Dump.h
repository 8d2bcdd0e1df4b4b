#pragma once
#include "toolkit/Clock.h"
#include <string>

namespace tottle {
class TMainForm;
class TFormMaze;

// The state line of the script driver's dump command.
std::string dumpState(TMainForm& form, Millis t);
// The name of the widget with the keyboard focus, as the dump reports it.
std::string focusName(TMainForm& form, TFormMaze* maze);

} // namespace tottle
