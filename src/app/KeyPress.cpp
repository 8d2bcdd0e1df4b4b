/*
 * Finds what a named key press needs: the key behind the name and the widget to receive it.
 */
#include "KeyPress.h"
#include "toolkit/KeyNames.h"
#include <QApplication>

namespace tottle {

std::optional<KeyPress> keyPressByName(std::string_view name) {
    return keyPressOf(virtualKeyByName(name));
}

QWidget* keyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &window;
}

} // namespace tottle
