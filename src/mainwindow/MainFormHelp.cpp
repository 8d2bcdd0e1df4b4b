#include "MainForm.h"
#include "help/HelpWindows.h"
#include <QDir>

namespace tottle {

HelpWindows& TMainForm::helpWindows() {
    if (!help_) help_ = std::make_unique<HelpWindows>(*this, [this] { focusMainWindow(); });
    return *help_;
}

// From the window's menu and the Settings window, whatever the game is doing:
// they change nothing in it.
void TMainForm::openHowToPlay() {
    helpWindows().showHowToPlay(settings_.keys);
}

// The places as the run found them at start-up.
void TMainForm::openAbout() {
    const QString folder =
        ctx_.gameFolder.empty() ? QDir::currentPath() : QString::fromStdString(ctx_.gameFolder);
    helpWindows().showAbout({QDir::toNativeSeparators(folder).toStdString(), settingsPath_,
                             ctx_.settingsRead, ctx_.recordings});
}

} // namespace tottle
