#include "HighPanelWidgets.h"
#include "HighScoreTable.h"
#include "toolkit/Keys.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QKeyEvent>

namespace tottle {

namespace {
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

bool NameFilter::allowed(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u != 0x7F && u != 0x85 && u != 0x2028 && u != 0x2029;
}

QValidator::State NameFilter::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        if (allowed(input.at(i)))
            kept.append(input.at(i));
        else if (i < pos)
            --newPos;
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

THightext::THightext(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("Hightext"));
    setMaxLength(MaxNameLength);
    setValidator(new NameFilter(this));
}

bool THightext::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QLineEdit::event(e);
}

void THightext::keyPressEvent(QKeyEvent* e) {
    if (isEnter(e)) {
        // A failed save is reported here: an exception must not unwind
        // through the toolkit's own event code.
        if (onKeyDown_) runGuarded([this] { onKeyDown_(VirtualKey::Return); });
    } else {
        QLineEdit::keyPressEvent(e);
    }
    e->accept(); // F-keys and the like end here, not in the main window
}

void THightext::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    e->accept();
}

} // namespace tottle
