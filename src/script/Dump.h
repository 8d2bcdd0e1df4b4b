#pragma once
#include "toolkit/Clock.h"
#include <string>

class QWidget;

namespace tottle {
class TMainForm;
class TFormMaze;

// The state line of the script driver's dump command.
std::string dumpState(TMainForm& form, Millis t);
// The name of the widget with the keyboard focus, as the dump reports it.
std::string focusName(TMainForm& form, TFormMaze* maze);
// A widget of the game's windows by the name a script gives it: its own name
// in the main window, "FormMaze.NAME" and "FormSettings.NAME" in the others;
// empty for a widget of any other window.
std::string scriptWidgetName(const TMainForm& form, const QWidget* w);

} // namespace tottle
