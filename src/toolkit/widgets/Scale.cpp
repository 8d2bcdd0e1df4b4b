#include "Scale.h"
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace tottle::scale {

namespace {

int current = 1;

constexpr const char* RectKey = "tottle.rect";   // QRect in the game's units
constexpr const char* FixedKey = "tottle.fixed"; // the size is fixed
constexpr const char* FontKey = "tottle.font";   // pixel size in the game's units

QRect remembered(const QWidget* w) {
    const QVariant v = w->property(RectKey);
    if (v.isValid()) return v.toRect();
    const QRect g = w->geometry();
    return QRect(g.x() / current, g.y() / current, g.width() / current, g.height() / current);
}

void remember(QWidget* w, const QRect& r) {
    w->setProperty(RectKey, r);
}

// A window keeps its place on the screen; only its size follows the scale.
void place(QWidget* w) {
    const QRect r = remembered(w);
    const QSize size(r.width() * current, r.height() * current);
    if (w->property(FixedKey).toBool())
        w->setFixedSize(size);
    else
        w->resize(size);
    if (!w->isWindow()) w->move(r.x() * current, r.y() * current);
}

constexpr const char* PictureKey = "tottle.picture"; // the pixmap at the game's own size

// The toolkit's own parts of the widgets (check boxes' squares, sliders'
// handles, scroll bars, frames) drawn s times larger too; at 1 as they are.
class ScaledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        const int base = QProxyStyle::pixelMetric(m, o, w);
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
        case PM_SliderThickness:
        case PM_SliderLength:
        case PM_SliderControlThickness:
        case PM_ComboBoxFrameWidth:
        case PM_DefaultFrameWidth:
        case PM_ButtonMargin:
        case PM_FocusFrameHMargin:
        case PM_FocusFrameVMargin:
        case PM_MenuButtonIndicator:
        case PM_SmallIconSize: return base * current;
        default: return base;
        }
    }

    // The check box's square and tick drawn as at 1 with the painter s times
    // larger; the style would draw its lines one pixel wide at any size.
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p,
                       const QWidget* w) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionButton*>(o);
        if (current == 1 || e != PE_IndicatorCheckBox || !box) {
            QProxyStyle::drawPrimitive(e, o, p, w);
            return;
        }
        QStyleOptionButton small(*box);
        small.rect = QRect(QPoint(0, 0), box->rect.size() / current);
        p->save();
        p->translate(box->rect.topLeft());
        p->scale(current, current);
        QProxyStyle::drawPrimitive(e, &small, p, w);
        p->restore();
    }

    // A drop-down list's arrow and the field beside it as at 1, s times
    // larger: the style draws the arrow at a fixed few pixels.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        if (current == 1 || cc != CC_ComboBox || !combo ||
            (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(cc, o, sc, w);
        QStyleOptionComboBox small(*combo);
        small.rect = QRect(QPoint(0, 0), combo->rect.size() / current);
        const QRect r = QProxyStyle::subControlRect(cc, &small, sc, w);
        return QRect(combo->rect.topLeft() + r.topLeft() * current, r.size() * current);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        if (current == 1 || cc != CC_ComboBox || !combo) {
            QProxyStyle::drawComplexControl(cc, o, p, w);
            return;
        }
        QStyleOptionComboBox noArrow(*combo);
        noArrow.subControls &= ~SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(cc, &noArrow, p, w);
        if (!(combo->subControls & SC_ComboBoxArrow)) return;
        // The arrow as the style draws it at 1 (8 pixels wide, 14 to 8 its
        // width to its height), centred in its part of the box.
        const QRectF area = subControlRect(cc, combo, SC_ComboBoxArrow, w);
        const qreal width = 8.0 * current, height = width * 8.0 / 14.0;
        const QRectF a(area.center().x() - width / 2, area.center().y() - height / 2, width,
                       height);
        QColor colour = combo->palette.buttonText().color();
        colour.setAlpha(160);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(colour);
        p->drawPolygon(QPolygonF{a.topLeft(), a.topRight(), QPointF(a.center().x(), a.bottom())});
        p->restore();
    }
};

} // namespace

int factor() {
    return current;
}

void setFactor(int s) {
    current = std::clamp(s, 1, MaxFactor);
}

void scaleStyle() {
    // It goes in the first time the game is drawn larger, and stays.
    static bool styled = false;
    if (current > 1 && !styled && qApp) {
        styled = true;
        QApplication::setStyle(new ScaledStyle(QApplication::style()->name()));
    }
}

QRect px(const QRect& r) {
    return QRect(r.x() * current, r.y() * current, r.width() * current, r.height() * current);
}

void setGeometry(QWidget* w, const QRect& r) {
    remember(w, r);
    place(w);
}

void move(QWidget* w, int x, int y) {
    QRect r = remembered(w);
    r.moveTo(x, y);
    remember(w, r);
    w->move(x * current, y * current);
}

void resize(QWidget* w, int width, int height) {
    QRect r = remembered(w);
    r.setSize(QSize(width, height));
    remember(w, r);
    place(w);
}

void setFixedSize(QWidget* w, int width, int height) {
    w->setProperty(FixedKey, true);
    resize(w, width, height);
}

QRect geometry(const QWidget* w) {
    return remembered(w);
}

void setPixelFont(QWidget* w, QFont font, int pixels) {
    w->setProperty(FontKey, pixels);
    font.setPixelSize(std::max(1, pixels * current));
    w->setFont(font);
}

void setPixelPicture(QLabel* label, const QPixmap& picture) {
    label->setProperty(PictureKey, picture);
    label->setPixmap(current == 1 ? picture
                                  : picture.scaled(picture.size() * current, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation));
}

void apply(QWidget* root) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QVariant picture = label->property(PictureKey);
            if (picture.isValid()) setPixelPicture(label, picture.value<QPixmap>());
        }
        const QVariant font = w->property(FontKey);
        if (font.isValid()) {
            QFont f = w->font();
            f.setPixelSize(std::max(1, font.toInt() * current));
            w->setFont(f);
        }
        if (w->property(RectKey).isValid()) place(w);
    }
}

} // namespace tottle::scale
