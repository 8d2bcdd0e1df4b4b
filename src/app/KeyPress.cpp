#include "KeyPress.h"
#include "toolkit/KeyNames.h"
#include "toolkit/Keys.h"
#include <QApplication>

namespace tottle {

std::optional<KeyPress> keyPressByName(std::string_view name) {
    using namespace VirtualKey;
    const int k = virtualKeyByName(name);
    if (k >= 'A' && k <= 'Z')
        return KeyPress{static_cast<Qt::Key>(Qt::Key_A + (k - 'A')), QString(QChar(k - 'A' + 'a'))};
    if (k >= '0' && k <= '9')
        return KeyPress{static_cast<Qt::Key>(Qt::Key_0 + (k - '0')), QString(QChar(k))};
    if (k >= F1 && k <= F12) return KeyPress{static_cast<Qt::Key>(Qt::Key_F1 + (k - F1)), {}};
    switch (k) {
    case Left: return KeyPress{Qt::Key_Left, {}};
    case Right: return KeyPress{Qt::Key_Right, {}};
    case Up: return KeyPress{Qt::Key_Up, {}};
    case Down: return KeyPress{Qt::Key_Down, {}};
    case Space: return KeyPress{Qt::Key_Space, QStringLiteral(" ")};
    case Return: return KeyPress{Qt::Key_Return, QStringLiteral("\r")};
    case Escape: return KeyPress{Qt::Key_Escape, QStringLiteral("\x1b")};
    case Tab: return KeyPress{Qt::Key_Tab, QStringLiteral("\t")};
    case Backspace: return KeyPress{Qt::Key_Backspace, QStringLiteral("\b")};
    }
    return std::nullopt;
}

QWidget* keyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &window;
}

} // namespace tottle
