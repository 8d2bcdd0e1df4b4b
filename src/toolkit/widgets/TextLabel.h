#pragma once
#include <QLabel>

namespace tottle {

// A label without a size of its own, drawn as a text label draws itself: its
// text from its top left, and as tall as its text (its font's height) at
// every scale. It measures its font when it is first shown, not when it is
// made, so a label made hidden loads no font at start-up; until then it is as
// tall as a guess from the font's size.
class TextLabel : public QLabel {
public:
    TextLabel(const QString& text, QWidget* parent);

protected:
    bool event(QEvent* e) override;

private:
    void fitHeight();
    bool measured_ = false;
};

// A TextLabel at `at` in the game's units, `width` of them wide, in the font
// (its size in the game's units too) and the colour given.
TextLabel* makeTextLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                         int width, const QFont& font, const QColor& colour);

} // namespace tottle
