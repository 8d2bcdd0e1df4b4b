#pragma once
#include "toolkit/Tiles.h"
#include "toolkit/widgets/Button.h"
#include <QAbstractButton>
#include <QListWidget>
#include <functional>
#include <optional>

namespace tottle {

// The editor's list box. An item is chosen when it becomes selected (by a
// click or the keys), and again by a click on the item already selected (the
// selection does not change then, so Qt says nothing).
class MazeList : public QListWidget {
public:
    explicit MazeList(QWidget* parent);
    void setOnChosen(std::function<void()> f) { onChosen_ = std::move(f); }
    // The selected row, or -1. (The current row may be set without a
    // selection, as Qt does when the list takes the focus.)
    int selectedRow() const;
    // Selects row r as the user does: ClearAndSelect, which chooses it.
    void selectRow(int r);

protected:
    void mousePressEvent(class QMouseEvent* e) override;

private:
    std::function<void()> onChosen_;
};

// A letter of the palette that paints on the preview: its tile (none: the
// olive of a passage) on the field's olive, framed, and framed boldly while
// it is the chosen one. It never takes the keyboard.
class PaletteButton : public QAbstractButton {
public:
    PaletteButton(char letter, std::optional<Tile> tile, QWidget* parent);
    char letter() const { return letter_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    char letter_;
    std::optional<Tile> tile_;
};

// The editor's buttons: the toolkit's, with Tab moving the focus on.
using EditorButton = TButton;

} // namespace tottle
