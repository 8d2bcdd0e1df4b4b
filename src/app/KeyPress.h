#pragma once
#include "toolkit/widgets/QtKeys.h"
#include <optional>
#include <string_view>

class QWidget;

namespace tottle {

// The press of a key named as the script language names it (KeyNames.h).
std::optional<KeyPress> keyPressByName(std::string_view name);

// Where a key press goes: the widget with the keyboard focus, or `window`
// when none has it.
QWidget* keyTarget(QWidget& window);

} // namespace tottle
