#pragma once
#include <QString>
#include <Qt>
#include <optional>
#include <string_view>

class QWidget;

namespace tottle {

// A key press as the keyboard gives it to the toolkit: Qt's key and its text
// (a letter's is lower case, as typed without Shift).
struct KeyPress {
    Qt::Key key;
    QString text;
};

// The press of a key named as the script language names it (KeyNames.h).
std::optional<KeyPress> keyPressByName(std::string_view name);

// Where a key press goes: the widget with the keyboard focus, or `window`
// when none has it.
QWidget* keyTarget(QWidget& window);

} // namespace tottle
