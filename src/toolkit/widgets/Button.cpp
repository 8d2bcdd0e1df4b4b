/*
 * Clicks at the key press and accepts presses and releases alike, so QPushButton's own key
 * handling never runs.
 */
#include "Button.h"
#include <QKeyEvent>

namespace tottle {

TButton::TButton(const QString& name, const QString& caption, QWidget* parent, Tab tab)
    : QPushButton(caption, parent), tab_(tab) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

bool TButton::event(QEvent* e) {
    // Qt moves the focus on Tab before keyPressEvent would see it.
    if (tab_ == Tab::StaysHere && e->type() == QEvent::KeyPress) {
        // Every key press goes this way, not Tab alone, so Shift+Tab keeps the focus here too.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QPushButton::event(e);
}

void TButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key repeats its press; only the first one clicks.
        if (!e->isAutoRepeat()) click();
        break;
    case Qt::Key_Escape:
        if (clickOnEscape_ && !e->isAutoRepeat()) click();
        break;
    default: break;
    }
    e->accept();
}

void TButton::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
}

} // namespace tottle
