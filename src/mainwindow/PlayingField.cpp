#include "PlayingField.h"
#include "art/TilePictures.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Scale.h"
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace tottle {

const QColor PlayingField::Olive = art::FieldOlive;

PlayingField::PlayingField(Field& field, QWidget* parent, bool headless)
    : QWidget(parent), field_(field) {
    scale::setFixedSize(this, FieldWidth, FieldHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    // Headless, its repaint requests would only grow a region nobody clears.
    if (!headless) field_.setObserver(this);
}

PlayingField::~PlayingField() {
    field_.setObserver(nullptr);
}

// The label shows a handful of sizes over and over: each font is made and
// measured once.
const PlayingField::LabelFont& PlayingField::labelFont() const {
    const int size = field_.VisaPoint().FontSize();
    auto it = labelFonts_.find(size);
    if (it == labelFonts_.end()) {
        // The label's size is in points; the screen has 96 pixels to the inch.
        const QFont f = pixelFont(
            "Comic Sans MS", std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))), true);
        it = labelFonts_.emplace(size, LabelFont{f, QFontMetrics(f)}).first;
    }
    return it->second;
}

QRect PlayingField::labelRect() const {
    const FloatingLabel& l = field_.VisaPoint();
    const QFontMetrics& fm = labelFont().metrics;
    QString text = QString::fromStdString(l.Caption());
    return QRect(l.Left(), l.Top(), fm.horizontalAdvance(text) + 2, fm.height());
}

void PlayingField::invalidate(const Rect& r) {
    update(scale::px(QRect(r.left, r.top, r.width, r.height), scale::of(this)));
}

// The text's rectangle in real pixels; drawn larger its glyphs may reach a
// little further than s times their size at the game's own, so a margin.
QRect PlayingField::shownRect(const QRect& r) const {
    const scale::Scale s = scale::of(this);
    const int k = (s.twentieths() + scale::Scale::One - 1) / scale::Scale::One;
    return s.isOne() ? r : scale::px(r, s).adjusted(-k, -k, k, k);
}

void PlayingField::labelChanged() {
    QRect now = field_.VisaPoint().Visible() ? labelRect() : QRect();
    if (!lastLabel_.isNull()) update(shownRect(lastLabel_));
    if (!now.isNull()) update(shownRect(now));
    lastLabel_ = now;
}

void PlayingField::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Drawn s times larger, at a whole scale the painter does the enlarging:
    // the tiles as exact s x s blocks of their pixels (no smoothing), the
    // text at its larger size. Between whole scales each tile is drawn at its
    // cell's pixel size, sharp (art::tile at s), where the cell lies.
    const scale::Scale s = scale::of(this);
    const QRect shown = e->rect();
    const QRect area = s.isOne() ? shown
                                 : QRect(QPoint(s.units(shown.left()), s.units(shown.top())),
                                         QPoint(s.units(shown.right()), s.units(shown.bottom())));
    const bool whole = s.isWhole();
    if (whole && !s.isOne()) p.scale(s.value(), s.value());
    p.fillRect(whole ? area : shown, Olive);
    auto drawTile = [&](const PictureItem& item) {
        if (whole)
            p.drawPixmap(item.Left(), item.Top(), art::tile(item.Picture()));
        else
            p.drawPixmap(s.px(item.Left()), s.px(item.Top()), art::tile(item.Picture(), s));
    };
    // Only the cells that meet the repainted area.
    int c0 = std::max(0, area.left() / CellPixels);
    int c1 = std::min(BoardColumns - 1, area.right() / CellPixels);
    int r0 = std::max(0, area.top() / CellPixels);
    int r1 = std::min(BoardRows - 1, area.bottom() / CellPixels);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const PictureItem& cell = field_.image(r * BoardColumns + c + 1);
            if (cell.Visible()) drawTile(cell);
        }
    const PictureItem& player = field_.f1();
    if (player.Visible()) drawTile(player);
    const FloatingLabel& l = field_.VisaPoint();
    if (l.Visible()) {
        QRect lr = labelRect();
        if (lr.intersects(area)) {
            if (!whole) p.scale(s.value(), s.value());
            p.setFont(labelFont().font);
            p.setPen(QColor(0x00, 0xFF, 0xFF));
            p.drawText(lr, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(l.Caption()));
        }
    }
}

} // namespace tottle
