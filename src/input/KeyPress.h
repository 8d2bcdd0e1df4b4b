#pragma once
#include "toolkit/widgets/QtKeys.h"
#include <optional>
#include <string_view>

class QWidget;

namespace tottle {

// The press of a key named as the script language names it (KeyNames.h).
std::optional<KeyPress> keyPressByName(std::string_view name);

// Qt's modifiers of a script's (KeyModifier, toolkit/KeyNames.h), and the press of
// a key with them held as a keyboard gives it: Ctrl and a letter type its
// control character, Shift a capital letter, Shift and Tab go as Backtab.
Qt::KeyboardModifiers qtModifiers(int modifiers);
KeyPress keyPressWith(KeyPress plain, int modifiers);
// The script's modifiers of a key press (Ctrl, Shift, Alt; the others are
// none a script names).
int scriptModifiers(Qt::KeyboardModifiers m);

// Where a key press goes: the widget with the keyboard focus, or `window`
// when none has it.
QWidget* keyTarget(QWidget& window);

} // namespace tottle
