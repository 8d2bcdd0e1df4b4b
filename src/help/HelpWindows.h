#pragma once
#include "toolkit/widgets/Scale.h"
// The help windows of the main window: How to play and About Tottle. Each is
// made the first time it opens, so start-up spends nothing on them.
#include "About.h"
#include "bindings/KeySet.h"
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace tottle {

class HelpForm;

class HelpWindows {
public:
    // owner: the main window they are dialogs of; onClosed: told when one has
    // closed, to give the keyboard back.
    HelpWindows(QWidget& owner, std::function<void()> onClosed);
    ~HelpWindows();
    HelpWindows(const HelpWindows&) = delete;
    HelpWindows& operator=(const HelpWindows&) = delete;

    // Opens How to play, its keys those of the key set; opens About with the
    // places the run keeps its files in.
    void showHowToPlay(const KeySet& keys);
    void showAbout(const help::FilePlaces& places);
    // The player chose another key set: How to play shows it.
    void keysChanged(const KeySet& keys);
    // The game is drawn at another scale.
    void applyScale(scale::Scale s);
    // The main window closes: so do they.
    void hideAll();

    // The windows (`FormHelp`, `FormAbout`), null until first opened.
    HelpForm* FormHelp() const { return help_.get(); }
    HelpForm* FormAbout() const { return about_.get(); }

private:
    HelpForm& made(std::unique_ptr<HelpForm>& form, const char* name, const char* title);

    QWidget& owner_;
    std::function<void()> onClosed_;
    KeySet keys_;
    std::unique_ptr<HelpForm> help_, about_;
};

// Whether an input's receiver lies in a help window: nothing there reaches
// the game (and a recording leaves it out).
bool inHelpWindow(const QObject* receiver);

} // namespace tottle
