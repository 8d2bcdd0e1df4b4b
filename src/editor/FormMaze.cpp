#include "FormMaze.h"
#include "EditorWidgets.h"
#include "MazeText.h"
#include "MemoText.h"
#include "art/Sky.h"
#include "files/Files.h"
#include "game/Maze.h"
#include "toolkit/Terminal.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <stdexcept>
#include <utility>

namespace tottle {

TFormMaze::TFormMaze(std::string folder, scale::Scale s)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), folder_(std::move(folder)) {
    // Every place, font and picture below is then made at s once, rather than
    // at 1 and again at s (the fonts loaded and the texts laid out twice).
    if (!s.isOne()) scale::apply(this, s);
    setObjectName(QStringLiteral("FormMaze"));
    setWindowTitle(QStringLiteral("Edit Mazes"));
    scale::setPixelFont(this, pixelFont("MS Sans Serif", 11), 11);
    scale::setFixedSize(this, layout::FormMaze.w, layout::FormMaze.h);
    createWidgets();

    // A click on an item and a move of the selection by the keys both choose
    // a maze; a click on the selected item chooses it again.
    Listm->setOnChosen([this] { ListmClick(); });
    // Under an open question the buttons take no click (the window is
    // dimmed, and a mouse cannot reach them).
    connect(Buttonsave, &QPushButton::clicked, this, [this] {
        if (!asked_.open) runGuarded([this] { ButtonsaveClick(); });
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (!asked_.open) runGuarded([this] { Button1Click(); });
    });

    // Escape is looked at before the focused widget takes it (the buttons and
    // the list keep their keys).
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    centreOnScreen();
}

void TFormMaze::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

void TFormMaze::selectItem(int i) {
    // Under an open question the list takes no choice, as it takes no click.
    if (i < 1 || i > Listm->count() || asked_.open) return;
    Listm->setFocus(Qt::MouseFocusReason);
    if (Listm->selectedRow() == i - 1)
        ListmClick();
    else
        Listm->selectRow(i - 1); // runs ListmClick
}

void TFormMaze::ListmClick() {
    // The message box runs an event loop of its own; a choice that reaches the
    // list meanwhile must not run a second handler inside the first.
    if (choosing_) return;
    const int i = Listm->selectedRow();
    if (i < 0) return;
    // A change is asked about first; Cancel puts the selection back.
    if (!mayDiscard([this, i] { chooseMaze(i); },
                    [this] {
                        const QSignalBlocker quiet(Listm);
                        if (chosenRow_ >= 0)
                            Listm->selectRow(chosenRow_);
                        else
                            Listm->clearSelection();
                    }))
        return;
    chooseMaze(i);
}

void TFormMaze::chooseMaze(int i) {
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(choosing_);
    chosenRow_ = i;
    try {
        Labelmaze->setText(Listm->item(i)->text());
        Labelmaze->adjustSize();
        placeChangedMark();
        loadMaze(i);
    } catch (const std::exception& e) {
        // The player sees the game's own words; the reason goes to stderr.
        writeErr(std::string("tottle: ") + e.what() + "\n");
        showMessage("Error occured. Try again or reinstall the game");
    } catch (...) {
        showMessage("Error occured. Try again or reinstall the game");
    }
}

void TFormMaze::loadMaze(int index) {
    const std::string name = tottle::mazeFileName(index + 1);
    const FilePath file = fileIn(folder_, name);
    MazeTextRead read =
        textSource_ ? textSource_(index + 1) : readMazeText(file.path, file.shownAs);
    textLoaded.notify(index + 1, read);
    if (!read.ok) throw std::runtime_error(read.error);
    endStroke();
    loadedText_ = read.text;
    // A new text: its undo history starts here.
    Memo->setPlainText(memoTextFromBytes(read.text));
    MazeFileName = name;
    openMaze_ = index + 1;
    Buttonsave->setEnabled(true);
}

void TFormMaze::forgetMaze() {
    endStroke();
    if (asked_.open) QuestionCancelClick();
    MazeFileName.clear();
    openMaze_ = 0;
    chosenRow_ = -1;
    loadedText_.clear();
    {
        const QSignalBlocker quiet(Listm);
        Listm->clearSelection();
    }
    Labelmaze->setText(designLabelmaze());
    Labelmaze->adjustSize();
    Memo->setPlainText(designText());
    Buttonsave->setEnabled(false);
    refreshPending_ = true;
    refresh();
}

void TFormMaze::ButtonsaveClick() {
    if (MazeFileName.empty()) return;
    const std::string bytes = memoBytes();
    if (savesFiles_) {
        const FilePath file = fileIn(folder_, MazeFileName);
        saveMazeText(file.path, bytes, file.shownAs);
    }
    loadedText_ = bytes;
    refreshPending_ = true;
    refresh();
}

void TFormMaze::Button1Click() {
    if (!mayDiscard([this] { Button1Click(); })) return;
    hideWindow();
}

void TFormMaze::hideWindow() {
    endStroke();
    hide();
    // The keyboard goes back to the game at once, so the arrows and SPACE work
    // without a click on the main window first.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("MainForm") || !w->isVisible()) continue;
        w->activateWindow();
        w->setFocus(Qt::ActiveWindowFocusReason);
        break;
    }
}

void TFormMaze::closeEvent(QCloseEvent* e) {
    // Closed by the window manager: the same as Close, never destroyed.
    e->ignore();
    Button1Click();
}

std::string TFormMaze::labelmaze() const {
    return Labelmaze->text().toStdString();
}

std::string TFormMaze::memoText() const {
    return joinMemoLines(Memo->document()->toRawText()).toStdString();
}

std::string TFormMaze::memoBytes() const {
    return bytesFromMemoText(joinMemoLines(Memo->document()->toRawText()));
}

std::string TFormMaze::mazeFileName() const {
    return MazeFileName;
}

bool TFormMaze::buttonsaveEnabled() const {
    return Buttonsave->isEnabled();
}

bool TFormMaze::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && takeKey(watched, static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}

// The window's own keys, looked at before the focused widget takes them (the
// buttons and the list keep theirs); true for a key taken here.
bool TFormMaze::takeKey(QObject* watched, const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    if (asked_.open) {
        // Only the question's buttons take keys: Escape is Cancel, Tab goes
        // round the three.
        if (k == Qt::Key_Escape) {
            runGuarded([this] { QuestionCancelClick(); });
            return true;
        }
        const bool inQuestion = PanelQuestion->isAncestorOf(qobject_cast<QWidget*>(watched));
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            EditorButton* const round[] = {QuestionSave, QuestionDiscard, QuestionCancel};
            int at = -1;
            for (int i = 0; i < 3; ++i)
                if (round[i]->hasFocus()) at = i;
            const bool back = k == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
            round[at < 0 ? 0 : (at + (back ? 2 : 1)) % 3]->setFocus(Qt::TabFocusReason);
            return true;
        }
        return !inQuestion;
    }
    // A key ends a stroke of the mouse: what follows is a step of its own.
    endStroke();
    if (escapeCloses_ && k == Qt::Key_Escape) {
        runGuarded([this] { Button1Click(); });
        return true;
    }
    // Saving, undoing and redoing, wherever the focus is in the window.
    if (mods == Qt::ControlModifier && k == Qt::Key_S) {
        if (Buttonsave->isEnabled()) runGuarded([this] { ButtonsaveClick(); });
        return true;
    }
    if (mods == Qt::ControlModifier && k == Qt::Key_Z) {
        Memo->undo();
        return true;
    }
    if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_Z) ||
        (mods == Qt::ControlModifier && k == Qt::Key_Y)) {
        Memo->redo();
        return true;
    }
    // Play's key and the overwrite mode come with the preview; without it
    // the keys reach the widgets as they would without them.
    if (!showPreview_) return false;
    if (k == Qt::Key_P && mods == Qt::ControlModifier) {
        runGuarded([this] { ButtonplayClick(); });
        return true;
    }
    if (watched == Memo && k == Qt::Key_Insert && mods == Qt::NoModifier) {
        Memo->setOverwriteMode(!Memo->overwriteMode());
        showMode();
        return true;
    }
    // Overwriting a letter takes it away and types another: one step to undo,
    // as typing is.
    if (watched == Memo && Memo->overwriteMode() && !overwriting_) {
        overwriting_ = true;
        QTextCursor step(Memo->document());
        step.beginEditBlock();
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                        key->isAutoRepeat(), static_cast<quint16>(key->count()));
        QApplication::sendEvent(Memo, &again);
        step.endEditBlock();
        overwriting_ = false;
        return true;
    }
    return false;
}

// The sky, painted at the scale the game is drawn at rather than enlarged.
void TFormMaze::showSky() {
    const QSize size(layout::FormMaze.w, layout::FormMaze.h);
    skyScale_ = scale::of(this);
    Image1->setPixmap(art::skyPictureAt(size, skyScale_.value()));
    if (showPreview_) {
        const QSize panel(layout::FormMazePreview.w, layout::FormMazePreview.h);
        Imagepreview->setPixmap(art::skyPictureAt(panel, skyScale_.value()));
    }
}

void TFormMaze::applyScale(scale::Scale s) {
    scale::apply(this, s);
    Listm->doItemsLayout(); // the rows' height follows the scale
    if (!Image1->pixmap().isNull() && skyScale_ != s) showSky();
    placeChangedMark();
}

// The background picture costs memory and time: made when the window is first
// shown or drawn (polished), not at start-up.
bool TFormMaze::event(QEvent* e) {
    if (e->type() == QEvent::Polish && Image1 && Image1->pixmap().isNull()) showSky();
    return QWidget::event(e);
}

} // namespace tottle
