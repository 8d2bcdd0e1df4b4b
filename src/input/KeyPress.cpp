/*
 * Translates key names and modifiers between the script language and Qt, and finds the widget a
 * key press goes to. keyPressByName() gives the plain press, whose key and text keyPressWith()
 * then alters for the modifiers held.
 */
#include "KeyPress.h"
#include "toolkit/KeyNames.h"
#include <QApplication>

namespace tottle {

std::optional<KeyPress> keyPressByName(std::string_view name) {
    return keyPressOf(virtualKeyByName(name));
}

Qt::KeyboardModifiers qtModifiers(int m) {
    Qt::KeyboardModifiers q;
    if (m & KeyModifier::Ctrl) q |= Qt::ControlModifier;
    if (m & KeyModifier::Shift) q |= Qt::ShiftModifier;
    if (m & KeyModifier::Alt) q |= Qt::AltModifier;
    return q;
}

int scriptModifiers(Qt::KeyboardModifiers q) {
    int m = 0;
    if (q & Qt::ControlModifier) m |= KeyModifier::Ctrl;
    if (q & Qt::ShiftModifier) m |= KeyModifier::Shift;
    if (q & Qt::AltModifier) m |= KeyModifier::Alt;
    return m;
}

// Alt changes neither the key nor the text here; a caller passes it on through qtModifiers().
KeyPress keyPressWith(KeyPress k, int m) {
    const bool letter = k.key >= Qt::Key_A && k.key <= Qt::Key_Z;
    if (m & KeyModifier::Ctrl) {
        // Ctrl+S types the control character 0x13; Ctrl with another key
        // types what the key alone types, if it is a control character.
        if (letter)
            k.text = QString(QChar(static_cast<char16_t>(k.key - Qt::Key_A + 1)));
        else if (!k.text.isEmpty() && k.text.at(0).isPrint())
            k.text.clear();
    }
    // With Ctrl held too, a letter keeps its control character: S gives 83 - 65 + 1 = 19, and
    // Shift leaves that as it is.
    if (m & KeyModifier::Shift) {
        if (k.key == Qt::Key_Tab) k.key = Qt::Key_Backtab;
        if (letter && !(m & KeyModifier::Ctrl))
            k.text = k.text.toUpper();
        else if (k.key >= Qt::Key_0 && k.key <= Qt::Key_9)
            k.text.clear(); // the layout says what
    }
    return k;
}

QWidget* keyTarget(QWidget& window) {
    // The focus may be in another window of the program, such as a dialog, and that one then gets
    // the key.
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &window;
}

} // namespace tottle
