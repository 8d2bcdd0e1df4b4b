#include "MainForm.h"
#include <QApplication>

// The widgets of the game's windows by the names a script gives them: the one
// place that makes those names and reads them back (the driver's `click`, the
// recorder's lines, the dump's focus).
namespace tottle {

namespace {
// The windows besides the main one: a script names a widget of one
// "WINDOW.NAME", WINDOW being the window's own name.
struct OtherWindow {
    const char* name;
    QWidget* (*made)(const TMainForm&); // null until the window is made
    QWidget& (*make)(TMainForm&);
};
const OtherWindow otherWindows[] = {
    {"FormMaze", [](const TMainForm& f) -> QWidget* { return f.FormMaze; },
     [](TMainForm& f) -> QWidget& { return f.editor(); }},
    {"FormSettings", [](const TMainForm& f) -> QWidget* { return f.FormSettings; },
     [](TMainForm& f) -> QWidget& { return f.settingsWindow(); }},
};
} // namespace

std::string TMainForm::scriptName(const QWidget* w) const {
    const std::string name = w->objectName().toStdString();
    const QWidget* window = w->window();
    for (const OtherWindow& o : otherWindows)
        if (const QWidget* made = o.made(*this); made && window == made)
            return std::string(o.name) + "." + name;
    return window == this ? name : std::string();
}

QWidget* TMainForm::scriptWidget(const std::string& name) {
    QWidget* root = this;
    std::string local = name;
    for (const OtherWindow& o : otherWindows) {
        const std::string prefix = std::string(o.name) + ".";
        if (name.rfind(prefix, 0) == 0) {
            root = &o.make(*this);
            local = name.substr(prefix.size());
            break;
        }
    }
    const QString objectName = QString::fromStdString(local);
    QWidget* w = root->findChild<QWidget*>(objectName);
    if (!w) {
        // Some widgets are made when first shown; a script may name one before.
        ensureAllWidgets();
        w = root->findChild<QWidget*>(objectName);
    }
    return w;
}

std::string TMainForm::focusName() const {
    const QWidget* f = QApplication::focusWidget();
    if (!f || f == this) return "MainForm";
    for (const OtherWindow& o : otherWindows)
        if (const QWidget* made = o.made(*this); made && f == made) return o.name;
    const std::string name = scriptName(f);
    return name.empty() ? f->objectName().toStdString() : name;
}

} // namespace tottle
