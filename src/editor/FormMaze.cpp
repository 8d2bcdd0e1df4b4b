#include "FormMaze.h"

namespace tottle {
TFormMaze::TFormMaze() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormMaze"));
    setWindowTitle(QStringLiteral("Edit Mazes"));
    resize(533, 476);
}
} // namespace tottle
