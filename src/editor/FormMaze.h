#pragma once
#include "MazeText.h"
#include "game/MazeFaults.h"
#include "toolkit/Observers.h"
#include "toolkit/widgets/Scale.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTextCursor;

namespace tottle {

class TButton;
using EditorButton = TButton;
class MazeList;
class MazePreview;
class PaletteButton;
class Json;

// The "Edit Mazes" window: opens any of the 50 maze files as text, lets the
// user change it and saves it back. Beside the text it can show the maze as
// the game builds it and what is wrong with it (FormMazeCheck.cpp); the text
// is saved as it stands all the same.
class TFormMaze : public QWidget {
public:
    // The maze files are opened from and saved into folder, the game folder
    // (empty: the working directory); the window is made at scale s, as
    // applyScale(s) would bring it there.
    explicit TFormMaze(std::string folder = {}, scale::Scale s = {});

    // The user picks item i (1 to 50) of the maze list: the list takes the
    // focus and ListmClick runs, also when item i is already selected.
    void selectItem(int i);

    // What the window shows before a maze is chosen, for whoever asks before
    // the window is made: the heading and the text area's placeholder.
    static QString designLabelmaze();
    static QString designText();
    static std::string designMemoText(); // lines joined by CR LF, as memoText()
    // The window's part of the script driver's dump (FormMazeDump.cpp),
    // formMaze: as `made` shows it, or as the window would show when made
    // (`made` is null until it is).
    static void dump(Json& j, TFormMaze* made);

    // Brings the window to the scale the game is drawn at now.
    void applyScale(scale::Scale s);
    // In the middle of the screen, where it is first shown.
    void centreOnScreen();
    // Escape anywhere in the window closes it, as Close does.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    // Save writes the maze file (on at first). Off, Save does all it does but
    // the write: a replay plays the saves of its recording and writes nothing.
    void setSavesFiles(bool on) { savesFiles_ = on; }
    // Where a chosen maze's text comes from (level 1 to 50): its file, or
    // what a replay's recording carries; the news tells of each as it loads.
    void setTextSource(std::function<MazeTextRead(int level)> f) { textSource_ = std::move(f); }
    Observers<int, const MazeTextRead&> textLoaded;
    // Back to the window as it was made: no maze chosen, its text gone (the
    // end of a replay, whose texts are not the player's files).
    void forgetMaze();

    // The maze beside its text: the preview, the faults and Play, in a panel
    // right of the window's own widgets, which keep their places (off at
    // first: the window alone).
    void setShowPreview(bool on);
    bool showsPreview() const { return showPreview_; }
    // Makes the widgets that are otherwise made when first shown (hidden
    // while the preview is off), so that a script can name them.
    void ensureWidgets();
    // What Play and Ctrl+P do (with the preview): a test game of the text as
    // it stands.
    void setOnPlay(std::function<void()> f) { onPlay_ = std::move(f); }
    // Before a change is thrown away (another maze chosen, Close, Escape, the
    // game's end), the window asks "Save the changes to Maze N?" (off at
    // first: it throws it away, as it always did).
    void setAskBeforeDiscard(bool on) { askBeforeDiscard_ = on; }
    // Whether the text may go now: true when nothing would be lost (it is the
    // file's, or the window does not ask). Else the question opens, with the
    // window shown, and it returns false; `then` runs after Save (once the
    // save has succeeded) or Discard, `cancelled` after Cancel. A question
    // already open takes the new one's place (the old one is cancelled).
    bool mayDiscard(std::function<void()> then, std::function<void()> cancelled = {});
    // The open question's text; empty when none is open.
    std::string question() const;
    // Whether Ctrl+Z and Ctrl+Shift+Z would change the text now.
    bool canUndo() const;
    bool canRedo() const;

    // Painting on the preview (FormMazePaint.cpp): the letter a stroke of the
    // left button puts (S X O F E A K D, X at first), chosen on the palette.
    char paintLetter() const { return paintLetter_; }
    void choosePaintLetter(char letter);
    // One stroke over cells 0 to 615 (the preview's, cell c being the
    // board's cell c + 1), as the mouse makes it: the chosen letter, or a
    // passage when it erases. Nothing while the preview or the window is
    // hidden, or a question is open.
    void paintStroke(const std::vector<int>& cells, bool erase);
    // The stroke the mouse is making, as the script line that makes it again
    // ("paint 47 48", "erase 47"); empty when it has changed nothing. The
    // stroke ends at the mouse button's release, or here.
    bool strokeUnderWay() const { return stroke_.on; }
    bool strokeErases() const { return stroke_.erase; }
    std::string strokeLine() const;
    void endStroke();

    // The faults of the text as it stands (none before a maze is chosen), and
    // the cells the preview draws ('1' a wall or an object, '0' a passage or
    // the start), also when the preview is not shown.
    const std::vector<MazeFault>& faults();
    std::string previewCells();
    // The text differs from the file as it was loaded or last saved.
    bool changed();
    // Puts the text cursor at a line and a column (from 1) and gives the text
    // the keyboard; a place beyond a line's end goes to its end.
    void moveCursorTo(int line, int column);
    // The preview of the text shown before a maze is chosen.
    static std::string designPreviewCells();

    std::string labelmaze() const; // UTF-8
    std::string memoText() const;  // lines joined by CR LF, UTF-8
    std::string mazeFileName() const;
    bool buttonsaveEnabled() const;
    // The bytes that Save would write now.
    std::string memoBytes() const;

    // Handlers, named after the widget and the event.
    void ListmClick();
    void ButtonsaveClick();
    void Button1Click();
    void ButtonplayClick();
    void QuestionSaveClick();
    void QuestionDiscardClick();
    void QuestionCancelClick();

    // Widgets, by the names the window gives them, in creation order. The
    // legend's pictures (b42 .. Image2) show what each maze letter becomes.
    QLabel* Image1 = nullptr;           // the window's sky (not the field's Image1)
    QLabel* Labelmaze = nullptr;        // Labelmaze: which maze is open, "Maze 3"
    QLabel* Label1 = nullptr;           // "Mazes"
    QLabel* Label2 = nullptr;           // "Manual"
    QLabel* b42 = nullptr;              // the legend: S, the player (tile b42)
    QLabel* b22 = nullptr;              // X, a wall (tile b22)
    QWidget* Panel1 = nullptr;          // O or space, a passage (the field's olive)
    QLabel* b12 = nullptr;              // F, an enemy (tile b12)
    QLabel* Image617 = nullptr;         // Image617: E, an energy bottle (after Image616)
    QLabel* Image618 = nullptr;         // A, balloons
    QLabel* Image619 = nullptr;         // K, banknotes
    QLabel* Image2 = nullptr;           // D, a bottle with flowers
    QPlainTextEdit* Memo = nullptr;     // the maze's text
    MazeList* Listm = nullptr;          // Listm: the list of the 50 mazes
    EditorButton* Buttonsave = nullptr; // "Save Maze"
    QPlainTextEdit* Memo1 = nullptr;    // the manual
    EditorButton* Button1 = nullptr;    // "Close"
    // Beside them, shown with the preview:
    QLabel* Labelchanged = nullptr;      // "*" after Labelmaze while the text is not saved
    QWidget* PanelPreview = nullptr;     // the panel right of the window's own widgets
    QLabel* Imagepreview = nullptr;      // its sky
    QLabel* Labelpreview = nullptr;      // "Preview"
    EditorButton* Buttonplay = nullptr;  // "Play": a test game of the text (Ctrl+P)
    MazePreview* Preview = nullptr;      // the maze, 10 pixels a cell
    QListWidget* Listfaults = nullptr;   // the faults, one a line; a click goes there
    QLabel* Labelmode = nullptr;         // under them: inserting or overwriting (Insert)
    std::vector<PaletteButton*> Palette; // under the preview: Palette.S .. Palette.D
    // While a change is asked about: the window dimmed, and the question.
    QWidget* Curtain = nullptr;
    QWidget* PanelQuestion = nullptr;
    QLabel* Labelquestion = nullptr;         // "Save the changes to Maze 3?"
    EditorButton* QuestionSave = nullptr;    // "Save"
    EditorButton* QuestionDiscard = nullptr; // "Discard"
    EditorButton* QuestionCancel = nullptr;  // "Cancel"

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    void createWidgets();
    void createLegend();
    void chooseMaze(int row);
    void loadMaze(int index);
    void hideWindow(); // as Close, without asking
    bool takeKey(QObject* watched, const class QKeyEvent* key);
    // FormMazeQuestion.cpp: the question before a change is thrown away.
    void createQuestion();
    void openQuestion();
    void placeQuestion();
    enum class Answer { Save, Discard, Cancel };
    void answer(Answer a);
    void revertText();
    // FormMazePaint.cpp: the palette and the strokes.
    void createPalette();
    void beginStroke(bool erase);
    void strokeTo(int cell);
    static void endStep(QTextCursor& c); // ends an edit block as a step of its own
    void showSky();
    // FormMazeCheck.cpp: the preview's panel and what follows the text.
    void followText();
    void adopt(QWidget* w); // a widget made later: Escape and Ctrl+P, the scale
    void createPreviewPanel();
    void textChanged(); // refreshes once the present event is done
    void refresh();     // the preview, the faults, the marks
    void showMode();
    void showChangedMark();
    void placeChangedMark();
    void faultChosen(int row);
    scale::Scale skyScale_;
    bool showPreview_ = false;
    bool refreshPending_ = false;
    std::function<void()> onPlay_;
    std::vector<MazeFault> faults_;
    std::string preview_;
    bool changed_ = false;
    std::string loadedText_; // the file's text as loaded or saved, to tell a change
    bool escapeCloses_ = false;
    std::function<MazeTextRead(int)> textSource_;
    bool savesFiles_ = true;
    std::string folder_;
    bool askBeforeDiscard_ = false;
    bool overwriting_ = false; // a key of the overwrite mode on its way to the text
    // The open question: what follows each answer, and whether it showed the
    // window (Cancel hides it again).
    struct Asked {
        bool open = false;
        std::function<void()> then, cancelled;
        bool showedWindow = false;
        QPointer<QWidget> focus; // where the keyboard was
    } asked_;
    char paintLetter_ = 'X';
    // A stroke of the mouse: its letter, the undo steps before it, and the
    // cells that changed the text (for S only the last cell counts).
    struct Stroke {
        bool on = false;
        bool erase = false;
        char letter = 'X';
        int undoSteps = 0;
        std::vector<int> cells;
    } stroke_;

    // The file last loaded into Memo, which Save writes; empty until then.
    std::string MazeFileName;
    int openMaze_ = 0;   // its number, 1 to 50
    int chosenRow_ = -1; // the list's row chosen last
    bool choosing_ = false;
};

} // namespace tottle
