#include "QtKeys.h"
#include "../Keys.h"
#include <QKeyEvent>

namespace tottle {

namespace {

// The keys with a name of their own, their Qt key and the text they type;
// the letters, digits and F keys go by their ranges.
struct Named {
    int key;
    Qt::Key qt;
    const char* text;
};

constexpr Named NamedKeys[] = {
    {VirtualKey::Space, Qt::Key_Space, " "},
    {VirtualKey::Left, Qt::Key_Left, ""},
    {VirtualKey::Up, Qt::Key_Up, ""},
    {VirtualKey::Right, Qt::Key_Right, ""},
    {VirtualKey::Down, Qt::Key_Down, ""},
    {VirtualKey::Return, Qt::Key_Return, "\r"},
    {VirtualKey::Escape, Qt::Key_Escape, "\x1b"},
    {VirtualKey::Tab, Qt::Key_Tab, "\t"},
    {VirtualKey::Backspace, Qt::Key_Backspace, "\b"},
};

} // namespace

int virtualKey(const QKeyEvent* e) {
    using namespace VirtualKey;
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return F1 + (k - Qt::Key_F1);
    if (k == Qt::Key_Enter) return Return; // the keypad's, as Return
    for (const Named& n : NamedKeys)
        if (k == n.qt) return n.key;
    return 0;
}

std::optional<KeyPress> keyPressOf(int k) {
    using namespace VirtualKey;
    if (k >= 'A' && k <= 'Z')
        return KeyPress{static_cast<Qt::Key>(Qt::Key_A + (k - 'A')), QString(QChar(k - 'A' + 'a'))};
    if (k >= '0' && k <= '9')
        return KeyPress{static_cast<Qt::Key>(Qt::Key_0 + (k - '0')), QString(QChar(k))};
    if (k >= F1 && k <= F12) return KeyPress{static_cast<Qt::Key>(Qt::Key_F1 + (k - F1)), {}};
    for (const Named& n : NamedKeys)
        if (k == n.key) return KeyPress{n.qt, *n.text ? QString::fromLatin1(n.text) : QString()};
    return std::nullopt;
}

} // namespace tottle
