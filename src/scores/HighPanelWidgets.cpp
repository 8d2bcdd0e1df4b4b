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

// Keeps what a name can hold, and at most MaxNameLength characters: a
// character is a code point, so an emoji (two UTF-16 halves) counts as one. A
// lone half of a pair is no character and goes. When a change makes the name
// too long, what was put in last (just before the cursor) is cut, so the box
// keeps the start of a paste and a full box takes no more keys.
QValidator::State NameFilter::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    int characters = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool pair =
            c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
        if (pair) {
            kept.append(c).append(input.at(i + 1));
            ++characters;
            ++i;
        } else if (allowed(c) && !c.isSurrogate()) {
            kept.append(c);
            ++characters;
        } else if (i < pos) {
            --newPos;
        }
    }
    // The characters over the limit, from the cursor back (then from the end).
    for (int over = characters - MaxNameLength; over > 0; --over) {
        int at = newPos > 0 ? newPos : static_cast<int>(kept.size());
        const int n = at >= 2 && kept.at(at - 1).isLowSurrogate() ? 2 : 1;
        kept.remove(at - n, n);
        if (newPos > 0) newPos -= n;
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

THightext::THightext(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("Hightext"));
    // The most UTF-16 units a name of MaxNameLength characters takes; the
    // filter counts the characters.
    setMaxLength(2 * MaxNameLength);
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
