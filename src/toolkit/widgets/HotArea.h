#pragma once
#include "toolkit/widgets/Button.h"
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

} // namespace tottle
