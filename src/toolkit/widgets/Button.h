#pragma once
#include <QPushButton>

namespace tottle {

// A push button as the game's windows use it: Enter and SPACE click it at the
// key press, and every other key stops here, so none reaches the window's own
// key handler. Tab moves the focus on, unless the button keeps Tab too (the
// panels over the playing field, where there is nowhere to move it).
class TButton : public QPushButton {
public:
    enum class Tab { MovesFocus, StaysHere };
    TButton(const QString& name, const QString& caption, QWidget* parent,
            Tab tab = Tab::MovesFocus);
    // Escape clicks it too (the OK of a panel, when the player wants that).
    void setClickOnEscape(bool on) { clickOnEscape_ = on; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    Tab tab_;
    bool clickOnEscape_ = false;
};

} // namespace tottle
