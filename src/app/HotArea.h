#pragma once
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace tottle {

// A picture without content laid over a drawn menu button: it answers a left
// click while enabled and never takes the keyboard focus.
class HotArea : public QWidget {
public:
    HotArea(const QString& name, QWidget* parent);
    void setOnClick(std::function<void()> f) { onClick_ = std::move(f); }
    void click() {
        if (onClick_) onClick_();
    }

protected:
    void mousePressEvent(class QMouseEvent* e) override;

private:
    std::function<void()> onClick_;
};

// A push button as the game's panels use it: Enter and SPACE click it at the
// key press; every other key stops here and goes nowhere else.
class TButton : public QPushButton {
public:
    TButton(const QString& name, const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(class QKeyEvent* e) override;
    void keyReleaseEvent(class QKeyEvent* e) override;
};

} // namespace tottle
