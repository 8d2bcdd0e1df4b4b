#include "TextLabel.h"
#include "Scale.h"
#include <QEvent>
#include <algorithm>

namespace tottle {

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool TextLabel::event(QEvent* e) {
    const bool done = QLabel::event(e);
    // A new font (a new scale) after the first measure is measured at once;
    // the layout's resize keeps to the fixed height.
    if (e->type() == QEvent::Show || (e->type() == QEvent::FontChange && measured_)) fitHeight();
    return done;
}

void TextLabel::fitHeight() {
    measured_ = true;
    setFixedHeight(fontMetrics().height());
}

TextLabel* makeTextLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                         int width, const QFont& font, const QColor& colour) {
    auto* l = new TextLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    scale::setPixelFont(l, font, font.pixelSize());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    const int guess = font.pixelSize() + font.pixelSize() / 4 + 1;
    scale::setGeometry(l, at.x(), at.y(), std::max(1, width), guess);
    return l;
}

} // namespace tottle
