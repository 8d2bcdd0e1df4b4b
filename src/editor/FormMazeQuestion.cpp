#include "EditorWidgets.h"
#include "FormMaze.h"
#include "MemoText.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/Scale.h"
#include "toolkit/widgets/TextLabel.h"
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

// Before a change is thrown away: "Save the changes to Maze N?", with Save,
// Discard and Cancel, in the window itself (not a dialog of its own, so that
// a script answers it as it clicks any button).
namespace tottle {

namespace {

// Over the window while the question is open: it dims what is behind and
// takes the mouse's clicks, so only the question can be answered.
class DimmedCurtain : public QWidget {
public:
    explicit DimmedCurtain(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Curtain"));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 80)); }
};

// The question's box: a rounded, nearly white plaque with a violet rim.
class QuestionPanel : public QWidget {
public:
    explicit QuestionPanel(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PanelQuestion"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        scale::paintRoundedBox(p, this, QSizeF(scale::geometry(this).size()),
                               QPen(QColor(0x4b, 0x3f, 0x9e), 2), QColor(0xfd, 0xfc, 0xf4));
    }
};

// The box, in the middle of the window's own part.
constexpr QRect QuestionBox(121, 192, 290, 86);

} // namespace

void TFormMaze::createQuestion() {
    if (PanelQuestion) return;
    Curtain = new DimmedCurtain(this);
    PanelQuestion = new QuestionPanel(this);
    scale::setGeometry(PanelQuestion, QuestionBox);
    Labelquestion =
        makeTextLabel(PanelQuestion, "Labelquestion", QString(), {16, 14}, QuestionBox.width() - 32,
                      pixelFont("MS Sans Serif", 13, true), Qt::black);
    const struct {
        EditorButton*& button;
        const char* name;
        const char* caption;
        const char* tip;
        int left;
        Answer answer;
    } buttons[] = {
        {QuestionSave, "QuestionSave", "Save", "Save the maze, then go on", 16, Answer::Save},
        {QuestionDiscard, "QuestionDiscard", "Discard",
         "Throw the changes away (Ctrl+Z takes them back while the maze is open)", 107,
         Answer::Discard},
        {QuestionCancel, "QuestionCancel", "Cancel", "Keep the changes, and go on editing", 198,
         Answer::Cancel},
    };
    for (const auto& b : buttons) {
        b.button = new EditorButton(QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                    PanelQuestion);
        scale::setGeometry(b.button, b.left, 50, 75, 25);
        b.button->setToolTip(QString::fromLatin1(b.tip));
        const Answer a = b.answer;
        connect(b.button, &QPushButton::clicked, this,
                [this, a] { runGuarded([this, a] { answer(a); }); });
    }
    adopt(Curtain);
    adopt(PanelQuestion);
    Curtain->hide();
    PanelQuestion->hide();
}

bool TFormMaze::mayDiscard(std::function<void()> then, std::function<void()> cancelled) {
    if (!askBeforeDiscard_ || !changed()) return true;
    if (asked_.open && asked_.cancelled) {
        // The newer question takes the place of the older.
        const std::function<void()> older = std::move(asked_.cancelled);
        asked_.cancelled = nullptr;
        older();
    }
    asked_.then = std::move(then);
    asked_.cancelled = std::move(cancelled);
    openQuestion();
    return false;
}

void TFormMaze::openQuestion() {
    endStroke();
    createQuestion();
    Labelquestion->setText(QStringLiteral("Save the changes to Maze %1?").arg(openMaze_));
    if (!asked_.open) {
        asked_.open = true;
        asked_.showedWindow = isHidden();
        asked_.focus = focusWidget();
    }
    placeQuestion();
    if (isHidden()) show();
    raise();
    activateWindow();
    QuestionSave->setFocus(Qt::OtherFocusReason);
}

// Over the whole window, as wide as it is now.
void TFormMaze::placeQuestion() {
    // The palette is a set of buttons whose choice a click would change.
    for (PaletteButton* b : Palette) b->setEnabled(false);
    scale::setGeometry(Curtain, 0, 0, scale::of(this).units(width()),
                       scale::of(this).units(height()));
    Curtain->show();
    Curtain->raise();
    PanelQuestion->show();
    PanelQuestion->raise();
}

void TFormMaze::answer(Answer a) {
    if (!asked_.open) return;
    Asked asked = std::move(asked_);
    asked_ = Asked{};
    Curtain->hide();
    PanelQuestion->hide();
    for (PaletteButton* b : Palette) b->setEnabled(true);
    if (asked.focus && asked.focus->isVisible()) asked.focus->setFocus(Qt::OtherFocusReason);
    if (a == Answer::Cancel) {
        // As it was: a window shown to ask goes away again.
        if (asked.showedWindow) hideWindow();
        if (asked.cancelled) asked.cancelled();
        return;
    }
    if (a == Answer::Save) {
        // A save that fails stops here, with its report; nothing is thrown away.
        try {
            ButtonsaveClick();
        } catch (...) {
            if (asked.cancelled) asked.cancelled();
            throw;
        }
    } else {
        revertText();
    }
    if (asked.then) asked.then();
}

void TFormMaze::QuestionSaveClick() {
    answer(Answer::Save);
}

void TFormMaze::QuestionDiscardClick() {
    answer(Answer::Discard);
}

void TFormMaze::QuestionCancelClick() {
    answer(Answer::Cancel);
}

std::string TFormMaze::question() const {
    return asked_.open ? Labelquestion->text().toStdString() : std::string();
}

// The changes go: the text is the file's again, in one step that Ctrl+Z
// takes back while the maze is open.
void TFormMaze::revertText() {
    endStroke();
    QTextCursor c(Memo->document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(memoTextFromBytes(loadedText_));
    endStep(c);
}

bool TFormMaze::canUndo() const {
    return Memo->document()->isUndoAvailable();
}

bool TFormMaze::canRedo() const {
    return Memo->document()->isRedoAvailable();
}

} // namespace tottle
