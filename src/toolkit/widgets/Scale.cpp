#include "Scale.h"
#include "toolkit/gui/PixelArt.h"
#include <QApplication>
#include <QFontInfo>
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

constexpr const char* ScaleKey = "tottle.scale"; // twentieths, on a window
constexpr const char* RectKey = "tottle.rect";   // QRect in the game's units
constexpr const char* FixedKey = "tottle.fixed"; // the size is fixed
constexpr const char* FontKey = "tottle.font";   // pixel size in the game's units

QRect remembered(const QWidget* w) {
    const QVariant v = w->property(RectKey);
    if (v.isValid()) return v.toRect();
    const Scale s = of(w);
    const QRect g = w->geometry();
    return QRect(s.units(g.x()), s.units(g.y()), s.units(g.width()), s.units(g.height()));
}

void remember(QWidget* w, const QRect& r) {
    w->setProperty(RectKey, r);
}

// A window keeps its place on the screen; only its size follows the scale.
void place(QWidget* w) {
    const Scale s = of(w);
    const QRect r = remembered(w);
    const QSize size = px(r.size(), s);
    if (w->property(FixedKey).toBool())
        w->setFixedSize(size);
    else
        w->resize(size);
    if (!w->isWindow()) w->move(s.px(r.x()), s.px(r.y()));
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
        case PM_SmallIconSize: return qRound(base * of(w).value());
        default: return base;
        }
    }

    // The check box's square and tick drawn as at 1 with the painter s times
    // larger; the style would draw its lines one pixel wide at any size.
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p,
                       const QWidget* w) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionButton*>(o);
        const qreal k = of(w).value();
        if (of(w).isOne() || e != PE_IndicatorCheckBox || !box) {
            QProxyStyle::drawPrimitive(e, o, p, w);
            return;
        }
        QStyleOptionButton small(*box);
        small.rect = QRect(QPoint(0, 0), (QSizeF(box->rect.size()) / k).toSize());
        p->save();
        p->translate(box->rect.topLeft());
        p->scale(k, k);
        QProxyStyle::drawPrimitive(e, &small, p, w);
        p->restore();
    }

    // A drop-down list's arrow and the field beside it as at 1, s times
    // larger: the style draws the arrow at a fixed few pixels.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        const qreal k = of(w).value();
        if (of(w).isOne() || cc != CC_ComboBox || !combo ||
            (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(cc, o, sc, w);
        QStyleOptionComboBox small(*combo);
        small.rect = QRect(QPoint(0, 0), (QSizeF(combo->rect.size()) / k).toSize());
        const QRect r = QProxyStyle::subControlRect(cc, &small, sc, w);
        return QRect(combo->rect.topLeft() + (QPointF(r.topLeft()) * k).toPoint(),
                     (QSizeF(r.size()) * k).toSize());
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        if (of(w).isOne() || cc != CC_ComboBox || !combo) {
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
        const qreal width = 8.0 * of(w).value(), height = width * 8.0 / 14.0;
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

Scale of(const QWidget* w) {
    // A window without a scale of its own belongs to the one that made it.
    for (const QWidget* at = w ? w->window() : nullptr; at;
         at = at->parentWidget() ? at->parentWidget()->window() : nullptr) {
        const QVariant v = at->property(ScaleKey);
        if (v.isValid()) return Scale::ofTwentieths(v.toInt());
    }
    return Scale();
}

void scaleStyle(Scale s) {
    // It goes in the first time the game is drawn larger, and stays.
    static bool styled = false;
    if (!s.isOne() && !styled && qApp) {
        styled = true;
        QApplication::setStyle(new ScaledStyle(QApplication::style()->name()));
    }
}

QRect px(const QRect& r, Scale s) {
    const int x = s.px(r.x()), y = s.px(r.y());
    return QRect(x, y, s.px(r.x() + r.width()) - x, s.px(r.y() + r.height()) - y);
}

void setGeometry(QWidget* w, const QRect& r) {
    remember(w, r);
    place(w);
}

void move(QWidget* w, int x, int y) {
    QRect r = remembered(w);
    r.moveTo(x, y);
    remember(w, r);
    const Scale s = of(w);
    w->move(s.px(x), s.px(y));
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

void paintRoundedBox(QPainter& p, const QWidget* w, QSizeF units, const QPen& line,
                     const QBrush& fill) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal k = of(w).value();
    p.scale(k, k);
    p.setPen(line);
    p.setBrush(fill);
    const qreal in = line.widthF() / 2;
    p.drawRoundedRect(QRectF(QPointF(0, 0), units).adjusted(in, in, -in, -in), 8, 8);
}

void enlargeFont(QWidget* w, Scale s) {
    if (s.isOne()) return;
    QFont font = w->font();
    font.setPixelSize(s.px(QFontInfo(font).pixelSize()));
    w->setFont(font);
}

void setPixelFont(QWidget* w, QFont font, int pixels) {
    w->setProperty(FontKey, pixels);
    font.setPixelSize(std::max(1, of(w).px(pixels)));
    w->setFont(font);
}

void setPixelPicture(QLabel* label, const QPixmap& picture) {
    label->setProperty(PictureKey, picture);
    label->setPixmap(pixelArt(picture, of(label)));
}

void apply(QWidget* root, Scale s) {
    root->setProperty(ScaleKey, s.twentieths());
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // A window of its own inside keeps the scale it was handed.
        if (w != root && w->isWindow() && w->property(ScaleKey).isValid()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QVariant picture = label->property(PictureKey);
            if (picture.isValid()) setPixelPicture(label, picture.value<QPixmap>());
        }
        const QVariant font = w->property(FontKey);
        if (font.isValid()) {
            QFont f = w->font();
            f.setPixelSize(std::max(1, of(w).px(font.toInt())));
            w->setFont(f);
        }
        if (w->property(RectKey).isValid()) place(w);
    }
}

} // namespace tottle::scale
