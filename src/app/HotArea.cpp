/*
 * Turns presses into clicks for two kinds of button: a bare widget that runs a stored callback,
 * and a push button that acts on the key's press instead of its release.
 */
#include "HotArea.h"
#include <QKeyEvent>
#include <QMouseEvent>

namespace tottle {

HotArea::HotArea(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void HotArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled()) click();
}

TButton::TButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key repeats its press event; the repeats are swallowed without another click.
        if (!e->isAutoRepeat()) click();
        break;
    default: break;
    }
    e->accept();
}

void TButton::keyReleaseEvent(QKeyEvent* e) {
    // Keeps the release from QPushButton, whose own handling of SPACE clicks at this point.
    e->accept();
}

} // namespace tottle
