#include "QtKeys.h"
#include "../Keys.h"
#include <QKeyEvent>

namespace tottle {

int virtualKey(const QKeyEvent* e) {
    using namespace VirtualKey;
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Space: return Space;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Tab: return Tab;
    case Qt::Key_Backspace: return Backspace;
    }
    return 0;
}

} // namespace tottle
