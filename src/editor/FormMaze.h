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

    // Widgets, by the names the window gives them, in creation order.
    QLabel* Image1 = nullptr;
    QLabel* Labelmaze = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* b42 = nullptr;
    QLabel* b22 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* b12 = nullptr;
    QLabel* Image617 = nullptr;
    QLabel* Image618 = nullptr;
    QLabel* Image619 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo = nullptr;
    MazeList* Listm = nullptr;
    EditorButton* Buttonsave = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    EditorButton* Button1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    void createWidgets();
    void createLegend();
    void loadMaze(int index);

    // The file last loaded into Memo, which Save writes; empty until then.
    std::string MazeFileName;
    bool choosing_ = false;
};

} // namespace tottle
