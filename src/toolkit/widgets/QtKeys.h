#pragma once
class QKeyEvent;

namespace tottle {

// The virtual key code (Keys.h) of a key press, whatever the modifiers held
// with it; 0 for keys the game never looks at.
int virtualKey(const QKeyEvent* e);

} // namespace tottle
