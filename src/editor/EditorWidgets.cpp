#include "EditorWidgets.h"
#include "toolkit/widgets/Scale.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace tottle {

namespace {
// The list's rows are 13 pixels high in the game's units.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return {QStyledItemDelegate::sizeHint(o, i).width(), scale::px(13)};
    }
};
} // namespace

MazeList::MazeList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new RowHeight(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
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

void MazeList::mousePressEvent(QMouseEvent* e) {
    const int before = selectedRow();
    QListWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || before < 0 || selectedRow() != before) return;
    if (indexAt(e->position().toPoint()).row() == before && onChosen_) onChosen_();
}

} // namespace tottle
