#pragma once
#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace tottle {

class TButton;
using EditorButton = TButton;
class MazeList;

// The "Edit Mazes" window: opens any of the 50 maze files as text, lets the
// user change it and saves it back. It does not check the maze.
class TFormMaze : public QWidget {
public:
    TFormMaze();

    // The user picks item i (1 to 50) of the maze list: the list takes the
    // focus and ListmClick runs, also when item i is already selected.
    void selectItem(int i);

    // What the window shows before a maze is chosen, for whoever asks before
    // the window is made: the heading and the text area's placeholder.
    static QString designLabelmaze();
    static QString designText();
    static std::string designMemoText(); // lines joined by CR LF, as memoText()

    // Brings the window to the scale the game is drawn at now.
    void applyScale();
    // Escape anywhere in the window closes it, as Close does.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }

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

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    void createWidgets();
    void createLegend();
    void loadMaze(int index);
    void showSky();
    int skyScale_ = 0;
    bool escapeCloses_ = false;

    // The file last loaded into Memo, which Save writes; empty until then.
    std::string MazeFileName;
    bool choosing_ = false;
};

} // namespace tottle
