#pragma once
#include <QString>
#include <Qt>
#include <optional>

class QKeyEvent;

namespace tottle {

// The virtual key code (Keys.h) of a key press, whatever the modifiers held
// with it; 0 for keys the game never looks at.
int virtualKey(const QKeyEvent* e);

// A key press as the keyboard gives it to the toolkit: Qt's key and its text
// (a letter's is lower case, as typed without Shift).
struct KeyPress {
    Qt::Key key;
    QString text;
};

// The press of a virtual key code, the other way round; none for a code the
// game has no key for.
std::optional<KeyPress> keyPressOf(int virtualKey);

} // namespace tottle
