#pragma once
#include <QWidget>
#include <string>

namespace tottle {

// The "Edit Mazes" window: opens any of the 50 maze files as text, lets the
// user change it and saves it back.
class TFormMaze : public QWidget {
public:
    TFormMaze();

    // The user picks item i (1 to 50) of the maze list.
    void selectItem(int i);

    std::string labelmaze() const;      // UTF-8
    std::string memoText() const;       // lines joined by CR LF, UTF-8
    std::string mazeFileName() const;
    bool buttonsaveEnabled() const;
};

} // namespace tottle
