#pragma once
#include "toolkit/Field.h"
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <map>

namespace tottle {

// PanelSpel: paints the olive field, its visible cells, the player and the
// floating points label in one pass, and repaints only what changed.
class PlayingField : public QWidget, private FieldObserver {
public:
    static const QColor Olive;

    // Headless (no screen), nobody sees the field between two shots, and a
    // shot draws it afresh: it asks for no repaints.
    PlayingField(Field& field, QWidget* parent, bool headless);
    ~PlayingField() override;
    Field& field() { return field_; }
    // The floating label's rectangle in field pixels, as it is drawn now.
    QRect labelRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void invalidate(const Rect& r) override;
    void labelChanged() override;
    struct LabelFont {
        QFont font;
        QFontMetrics metrics;
    };
    const LabelFont& labelFont() const;
    QRect shownRect(const QRect& r) const;
    Field& field_;
    QRect lastLabel_;
    mutable std::map<int, LabelFont> labelFonts_; // by the label's size in points
};

} // namespace tottle
