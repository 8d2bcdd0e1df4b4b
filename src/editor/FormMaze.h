#pragma once
#include <QWidget>

namespace tottle {

// The "Edit Mazes" window.
class TFormMaze : public QWidget {
public:
    TFormMaze();
};

} // namespace tottle
