#include "FormMaze.h"

// The window's first form: the list, the text and the buttons come with the
// editor work.
namespace tottle {
TFormMaze::TFormMaze() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormMaze"));
    setWindowTitle(QStringLiteral("Edit Mazes"));
    resize(533, 476);
}
void TFormMaze::selectItem(int) {}
std::string TFormMaze::labelmaze() const { return "..."; }
std::string TFormMaze::memoText() const { return {}; }
std::string TFormMaze::mazeFileName() const { return {}; }
bool TFormMaze::buttonsaveEnabled() const { return false; }
} // namespace tottle
