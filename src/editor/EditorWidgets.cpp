/*
 * Draws and runs the maze editor's list box and its palette buttons. The list reports a choice
 * through one callback, reached either from Qt's selection signal or from a repeated click that Qt
 * does not signal. Sizes are given in the game's units and turned into pixels by the scale of the
 * widget being shown.
 */
#include "EditorWidgets.h"
#include "art/TilePictures.h"
#include "toolkit/widgets/Scale.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tottle {

namespace {
// The list's rows are 13 pixels high in the game's units.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return {QStyledItemDelegate::sizeHint(o, i).width(), scale::of(o.widget).px(13)};
    }
};
} // namespace

MazeList::MazeList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new RowHeight(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    // Clearing the selection raises this signal too; selectedRow() is then -1 and nothing is
    // chosen.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRow() >= 0 && onChosen_) onChosen_();
    });
}

int MazeList::selectedRow() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void MazeList::selectRow(int r) {
    setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
}

// The row is noted before Qt handles the press. With row 3 selected, a click on row 5 has already
// been reported by the signal, so this returns; a click on row 3 changes nothing and is reported
// here. A click below the rows gives index -1 and is ignored.
void MazeList::mousePressEvent(QMouseEvent* e) {
    const int before = selectedRow();
    QListWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || before < 0 || selectedRow() != before) return;
    if (indexAt(e->position().toPoint()).row() == before && onChosen_) onChosen_();
}

PaletteButton::PaletteButton(char letter, std::optional<Tile> tile, QWidget* parent)
    : QAbstractButton(parent), letter_(letter), tile_(tile) {
    setObjectName(QStringLiteral("Palette.") + QChar::fromLatin1(letter));
    setCheckable(true);
    // Checking one button unchecks the others of the same parent, so one letter at a time is
    // chosen.
    setAutoExclusive(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // its rim follows the mouse
}

void PaletteButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal k = scale::of(this).value();
    p.scale(k, k);
    const QRect box = QRect(QPoint(0, 0), scale::geometry(this).size());
    // The 20-unit tile is centred: in a box 24 wide the centre is 11, so it starts at 2 and leaves
    // 2 units on either side.
    const QRect tile(box.center().x() - 9, box.center().y() - 9, 20, 20);
    p.fillRect(box, isChecked() ? QColor(0xff, 0xf4, 0xb0) : QColor(0xf4, 0xf1, 0xe6));
    p.fillRect(tile, QColor(0x80, 0x80, 0x00)); // the field's olive
    // At scale 2 each picture pixel becomes a 2 by 2 block; at 1.5 the blocks would be uneven, so
    // the other branch takes over.
    if (tile_ && k == qRound(k)) {
        p.drawPixmap(tile, art::tile(*tile_)); // every pixel a block at a whole scale
    } else if (tile_) {
        // Between whole scales, at its pixel size: even rows, sharp edges.
        const scale::Scale s = scale::of(this);
        p.save();
        // s.px() already gives pixels, so the painter's scale must be off here or it would apply
        // twice; restore() brings it back for the rim.
        p.resetTransform();
        p.drawPixmap(s.px(tile.x()), s.px(tile.y()), art::tile(*tile_, s));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    // The first match wins: checked goes before hovered, and hovered before enabled.
    const QColor rim = isChecked()    ? QColor(0x20, 0x18, 0x70)
                       : underMouse() ? QColor(0x6a, 0x60, 0xc0)
                       : isEnabled()  ? QColor(0x9a, 0x94, 0x80)
                                      : QColor(0xc8, 0xc4, 0xb8);
    // The rim is four filled strips inside the box. QRect's bottom() is the last row itself, so in
    // a height of 24 a strip of 2 starts at 23 - 2 + 1 = 22.
    const int w = isChecked() ? 2 : 1;
    p.setBrush(rim);
    p.drawRect(QRect(box.left(), box.top(), box.width(), w));
    p.drawRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w));
    p.drawRect(QRect(box.left(), box.top(), w, box.height()));
    p.drawRect(QRect(box.right() - w + 1, box.top(), w, box.height()));
}

} // namespace tottle
