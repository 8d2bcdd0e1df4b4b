#include "EditorWidgets.h"
#include "FormMaze.h"
#include "MazePaint.h"
#include "MazePreview.h"
#include "MemoText.h"
#include "toolkit/widgets/Scale.h"
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

// Painting the maze with the mouse on the preview: the palette of the maze
// letters, and each stroke made into the text as the letters it changes, in
// one step of the text's undo history.
namespace tottle {

namespace {

struct Letter {
    char letter;
    std::optional<Tile> tile; // as the preview draws it; none: the passage's olive
    const char* tip;
};

// The tiles the preview draws each letter with.
constexpr Letter Letters[] = {
    {'S', Tile::b43, "S: your start (only one)"},
    {'X', Tile::b22, "X: a wall"},
    {'O', std::nullopt, "O: a passage (the right button paints it too)"},
    {'F', Tile::b11, "F: a baby enemy"},
    {'E', Tile::b1, "E: energy"},
    {'A', Tile::b10, "A: balloons"},
    {'K', Tile::b9, "K: extra score (100 points)"},
    {'D', Tile::b5, "D: little energy and score"},
};
static_assert(std::size(Letters) == std::size(PaintLetters));

// Under the preview, a row of the letters the width of the preview.
constexpr int PaletteLeft = 15, PaletteTop = 314, PaletteSize = 24, PaletteStep = 28;

} // namespace

void TFormMaze::createPalette() {
    for (std::size_t i = 0; i < std::size(Letters); ++i) {
        const Letter& l = Letters[i];
        auto* b = new PaletteButton(l.letter, l.tile, PanelPreview);
        scale::setGeometry(b, PaletteLeft + static_cast<int>(i) * PaletteStep, PaletteTop,
                           PaletteSize, PaletteSize);
        b->setToolTip(QString::fromLatin1(l.tip));
        b->setChecked(l.letter == paintLetter_);
        connect(b, &QAbstractButton::toggled, this, [this, b](bool on) {
            if (on) paintLetter_ = b->letter();
        });
        Palette.push_back(b);
    }
    Preview->setPainting({[this](bool erase) { beginStroke(erase); },
                          [this](int cell) { strokeTo(cell); }, [this] { endStroke(); }});
}

void TFormMaze::choosePaintLetter(char letter) {
    for (PaletteButton* b : Palette)
        if (b->letter() == letter) b->setChecked(true);
    if (Palette.empty() && std::find(std::begin(PaintLetters), std::end(PaintLetters), letter) !=
                               std::end(PaintLetters))
        paintLetter_ = letter;
}

void TFormMaze::paintStroke(const std::vector<int>& cells, bool erase) {
    beginStroke(erase);
    for (int c : cells) strokeTo(c);
    endStroke();
}

// A stroke paints only where a mouse could: on the preview, shown, with no
// question open.
void TFormMaze::beginStroke(bool erase) {
    endStroke();
    if (!showPreview_ || !Preview || !Preview->isVisible() || asked_.open) return;
    stroke_.on = true;
    stroke_.erase = erase;
    stroke_.letter = erase ? 'O' : paintLetter_;
    stroke_.undoSteps = Memo->document()->availableUndoSteps();
}

void TFormMaze::strokeTo(int cell) {
    if (!stroke_.on || cell < 0 || cell >= BoardCells) return;
    QTextDocument* doc = Memo->document();
    const bool start = stroke_.letter == 'S';
    std::vector<std::string> lines = memoLines(doc->toRawText(), MazeLinesRead, MazeLineLimit);
    if (start) {
        // The start follows the mouse: the stroke so far is taken back, and
        // the text is painted anew from where the stroke began.
        if (isBorderCell(CellIndex(cell + 1))) return; // refused: the start stays where it is
        if (doc->availableUndoSteps() > stroke_.undoSteps) {
            doc->undo();
            // What was taken back is no step to redo: the stroke goes on.
            doc->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        stroke_.cells = {cell};
        lines = memoLines(doc->toRawText(), MazeLinesRead, MazeLineLimit);
    }
    const std::vector<TextChange> changes = paintCell(lines, CellIndex(cell + 1), stroke_.letter);
    if (changes.empty()) return;
    QTextCursor c(doc);
    // One step of the undo history for the whole stroke.
    if (doc->availableUndoSteps() > stroke_.undoSteps)
        c.joinPreviousEditBlock();
    else
        c.beginEditBlock();
    for (const TextChange& ch : changes) {
        QString raw = doc->toRawText();
        const int have = static_cast<int>(memoLines(raw, MazeLinesRead, 0).size());
        if (have < ch.line) {
            c.movePosition(QTextCursor::End);
            c.insertText(QString(ch.line - have, QChar::ParagraphSeparator));
            raw = doc->toRawText();
        }
        c.setPosition(static_cast<int>(memoPosition(raw, ch.line, ch.column)));
        c.setPosition(static_cast<int>(memoPosition(raw, ch.line, ch.column + ch.replaced)),
                      QTextCursor::KeepAnchor);
        c.insertText(QString::fromLatin1(ch.text.data(), static_cast<qsizetype>(ch.text.size())));
    }
    endStep(c);
    if (!start) stroke_.cells.push_back(cell);
}

// The text area joins a letter typed next to the last one a step inserted
// to that step; a step that ends with a deletion stays a step of its own.
void TFormMaze::endStep(QTextCursor& c) {
    c.insertText(QString(QChar(0x200B)));
    c.deletePreviousChar();
    c.endEditBlock();
}

void TFormMaze::endStroke() {
    stroke_ = Stroke{};
}

std::string TFormMaze::strokeLine() const {
    if (!stroke_.on || stroke_.cells.empty() ||
        Memo->document()->availableUndoSteps() <= stroke_.undoSteps)
        return {};
    std::string line = stroke_.erase ? "erase" : "paint";
    for (int c : stroke_.cells) line += " " + std::to_string(c);
    return line;
}

} // namespace tottle
