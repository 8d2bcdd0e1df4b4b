#include "EditorWidgets.h"
#include "FormMaze.h"
#include "MazePreview.h"
#include "MemoText.h"
#include "art/Sky.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/Scale.h"
#include "toolkit/widgets/TextLabel.h"
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

// The maze beside its text: the preview as the game builds the maze, its
// faults by line and column, Play, the overwrite mode and the mark of a change.
namespace tottle {

namespace {

// A fault as the list shows it.
QString faultLine(const MazeFault& f) {
    const QString text = QString::fromStdString(f.text);
    if (f.line == 0) return text;
    return QStringLiteral("Line %1, column %2: %3").arg(f.line).arg(f.column).arg(text);
}

constexpr int PlaceRole = Qt::UserRole;

} // namespace

// The window's own widgets come first and alone: what it adds is made when
// first needed, so the window without them is the window as it was.
void TFormMaze::followText() {
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    textChanged();
}

void TFormMaze::adopt(QWidget* w) {
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
    scale::apply(w, scale::of(this));
}

void TFormMaze::createPreviewPanel() {
    const layout::Box box = layout::FormMazePreview;
    PanelPreview = new QWidget(this);
    PanelPreview->setObjectName(QStringLiteral("PanelPreview"));
    scale::setGeometry(PanelPreview, box.x, box.y, box.w, box.h);
    Imagepreview = new QLabel(PanelPreview);
    Imagepreview->setObjectName(QStringLiteral("Imagepreview"));
    scale::setGeometry(Imagepreview, 0, 0, box.w, box.h);
    Imagepreview->setScaledContents(true);
    Labelpreview = makeTextLabel(PanelPreview, "Labelpreview", QStringLiteral("Preview"), {15, 8},
                                 100, pixelFont("Arial", 13, true), Qt::black);
    Buttonplay =
        new EditorButton(QStringLiteral("Buttonplay"), QStringLiteral("Play"), PanelPreview);
    scale::setGeometry(Buttonplay, 160, 4, 75, 25);
    Buttonplay->setToolTip(QStringLiteral("A test game of this maze as it stands (Ctrl+P)"));
    Preview = new MazePreview(PanelPreview);
    scale::setGeometry(Preview, 15, 30, BoardColumns * MazePreview::CellSize,
                       BoardRows * MazePreview::CellSize);
    createPalette();
    // Under the palette.
    Listfaults = new QListWidget(PanelPreview);
    Listfaults->setObjectName(QStringLiteral("Listfaults"));
    scale::setGeometry(Listfaults, 15, 342, 220, 106);
    scale::setPixelFont(Listfaults, pixelFont("Arial", 11, false), 11);
    Listfaults->setWordWrap(true);
    Listfaults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listfaults->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Listfaults->setAlternatingRowColors(true);
    // Under the faults and inside the sky's frame, at every scale: the list
    // leaves the line its room.
    Labelmode = makeTextLabel(PanelPreview, "Labelmode", QString(), {15, 452}, 220,
                              pixelFont("Arial", 11, true), Qt::black);
    setTabOrder(Button1, Buttonplay);
    setTabOrder(Buttonplay, Listfaults);
    connect(Buttonplay, &QPushButton::clicked, this,
            [this] { runGuarded([this] { ButtonplayClick(); }); });
    connect(Listfaults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { faultChosen(Listfaults->row(item)); });
    connect(Listfaults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { faultChosen(Listfaults->row(item)); });
    adopt(PanelPreview);
    showMode();
    refreshPending_ = true;
    refresh();
}

void TFormMaze::setShowPreview(bool on) {
    if (on == showPreview_) return;
    showPreview_ = on;
    if (on && !PanelPreview) createPreviewPanel();
    if (PanelPreview) PanelPreview->setVisible(on);
    scale::setFixedSize(this, layout::FormMaze.w + (on ? layout::FormMazePreview.w : 0),
                        layout::FormMaze.h);
    if (on && !Image1->pixmap().isNull()) showSky();
    // Without the preview the text always inserts, as Insert cannot switch it.
    if (!on) Memo->setOverwriteMode(false);
    showMode();
    showChangedMark();
    // An open question stays over the whole window, the new panel too.
    if (asked_.open) placeQuestion();
}

void TFormMaze::ensureWidgets() {
    createQuestion();
    if (PanelPreview) return;
    createPreviewPanel();
    PanelPreview->setVisible(showPreview_);
}

void TFormMaze::ButtonplayClick() {
    if (onPlay_ && !asked_.open) onPlay_();
}

// Each change of the text refreshes what follows it once, after the key
// press (or the paste) that made it; whoever asks before gets it at once.
void TFormMaze::textChanged() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void TFormMaze::refresh() {
    if (!refreshPending_) return;
    refreshPending_ = false;
    const std::string text = memoBytes();
    const DecodedMaze maze = decodeMazeText(text);
    preview_ = shownCells(maze);
    // The text before a maze is chosen is no maze, and cannot be saved.
    if (MazeFileName.empty())
        faults_.clear();
    else
        faults_ = findMazeFaults(text, maze);
    changed_ = !MazeFileName.empty() && text != loadedText_;
    showChangedMark();
    if (!PanelPreview) return;
    Preview->setMaze(maze);
    Listfaults->clear();
    for (const MazeFault& f : faults_) {
        auto* item = new QListWidgetItem(faultLine(f), Listfaults);
        item->setData(PlaceRole, QPoint(f.column, f.line));
    }
    if (faults_.empty() && !MazeFileName.empty()) {
        auto* item = new QListWidgetItem(QStringLiteral("No faults: the maze plays as it reads."),
                                         Listfaults);
        item->setFlags(Qt::ItemIsEnabled);
    }
}

const std::vector<MazeFault>& TFormMaze::faults() {
    refresh();
    return faults_;
}

std::string TFormMaze::previewCells() {
    refresh();
    return preview_;
}

bool TFormMaze::changed() {
    refresh();
    return changed_;
}

std::string TFormMaze::designPreviewCells() {
    return shownCells(decodeMazeText(designMemoText()));
}

void TFormMaze::faultChosen(int row) {
    const QListWidgetItem* item = Listfaults->item(row);
    if (!item || !item->data(PlaceRole).isValid()) return;
    const QPoint place = item->data(PlaceRole).toPoint();
    if (place.y() > 0) moveCursorTo(place.y(), place.x());
}

void TFormMaze::moveCursorTo(int line, int column) {
    QTextCursor cursor(Memo->document());
    cursor.setPosition(static_cast<int>(memoPosition(Memo->document()->toRawText(), line, column)));
    Memo->setTextCursor(cursor);
    Memo->setFocus(Qt::OtherFocusReason);
}

// Under the faults: "Inserting" or, once Insert has made the text overwrite,
// "Overwriting".
void TFormMaze::showMode() {
    if (!Labelmode) return;
    Labelmode->setText(Memo->overwriteMode() ? QStringLiteral("Overwriting (Insert key: insert)")
                                             : QStringLiteral("Inserting (Insert key: overwrite)"));
}

// "*" after the maze's name while the text is not saved, with the preview
// only: without it the window is as it was.
void TFormMaze::showChangedMark() {
    const bool shown = changed_ && showPreview_;
    if (shown && !Labelchanged) {
        Labelchanged = makeTextLabel(this, "Labelchanged", QStringLiteral("*"), {200, 8}, 12,
                                     pixelFont("Arial", 13, true), Qt::black);
        Labelchanged->setToolTip(QStringLiteral("Changed since it was loaded or saved"));
        adopt(Labelchanged);
    }
    if (!Labelchanged) return;
    Labelchanged->setVisible(shown);
    placeChangedMark();
}

// The mark stands right after the maze's name.
void TFormMaze::placeChangedMark() {
    if (!Labelchanged) return;
    const int width = QFontMetrics(Labelmaze->font()).horizontalAdvance(Labelmaze->text());
    scale::move(Labelchanged, scale::pos(Labelmaze).x() + scale::of(this).units(width) + 3, 8);
}

} // namespace tottle
