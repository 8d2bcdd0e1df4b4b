/*
 * Runs the stored callback at the left button's press, not its release.
 */
#include "HotArea.h"
#include <QMouseEvent>

namespace tottle {

HotArea::HotArea(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void HotArea::mousePressEvent(QMouseEvent* e) {
    // click() itself does not check isEnabled().
    if (e->button() == Qt::LeftButton && isEnabled()) click();
}

} // namespace tottle
