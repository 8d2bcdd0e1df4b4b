#pragma once
#include "toolkit/widgets/Button.h"
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <functional>

// The small widgets of the high-score panel. Both keep every key they get, so
// nothing typed into the panel reaches the main window's game keys.
namespace tottle {

// Takes out of a name what the file's lines cannot hold (line breaks, byte 26
// and the other control characters), whether typed or pasted.
class NameFilter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    static bool allowed(QChar c);
};

// The name box: Enter goes to its key-down handler, the other keys are typed.
class THightext : public QLineEdit {
public:
    explicit THightext(QWidget* parent);
    void setOnKeyDown(std::function<void(int)> f) { onKeyDown_ = std::move(f); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    std::function<void(int)> onKeyDown_;
};

} // namespace tottle
