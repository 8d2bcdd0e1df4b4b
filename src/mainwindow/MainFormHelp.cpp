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

// The places as the run found them at start-up: the game folder is the one it
// plays in (its working directory).
void TMainForm::openAbout() {
    helpWindows().showAbout({QDir::toNativeSeparators(QDir::currentPath()).toStdString(),
                             settingsPath_, ctx_.settingsRead, ctx_.recordings});
}

} // namespace tottle
