/*
 * Opens the two help windows, keeping each one once made and filling it with new pages at every
 * opening, so the text follows the keys or file places passed in. Scale changes and hiding go to
 * whichever windows exist.
 */
#include "HelpWindows.h"
#include "HelpForm.h"
#include "HowToPlay.h"

namespace tottle {

HelpWindows::HelpWindows(QWidget& owner, std::function<void()> onClosed)
    : owner_(owner), onClosed_(std::move(onClosed)) {}

// Defined here, where HelpForm is a complete type, because unique_ptr needs that to delete the
// windows.
HelpWindows::~HelpWindows() = default;

HelpForm& HelpWindows::made(std::unique_ptr<HelpForm>& form, const char* name, const char* title) {
    if (!form) {
        form = std::make_unique<HelpForm>(&owner_, name, QString::fromUtf8(title));
        form->setOnClosed([this] {
            if (onClosed_) onClosed_();
        });
    }
    return *form;
}

void HelpWindows::showHowToPlay(const KeySet& keys) {
    keys_ = keys;
    HelpForm& form = made(help_, "FormHelp", "How to play");
    form.setPages(help::howToPlay(keys_));
    form.open();
}

void HelpWindows::showAbout(const help::FilePlaces& places) {
    HelpForm& form = made(about_, "FormAbout", "About Tottle");
    form.setPages(help::about(places));
    form.open();
}

// The set is remembered even while How to play is unmade; an equal one rebuilds nothing.
void HelpWindows::keysChanged(const KeySet& keys) {
    if (keys == keys_) return;
    keys_ = keys;
    if (help_) help_->setPages(help::howToPlay(keys_));
}

void HelpWindows::applyScale(scale::Scale s) {
    for (HelpForm* f : {help_.get(), about_.get()})
        if (f) f->applyScale(s);
}

void HelpWindows::hideAll() {
    for (HelpForm* f : {help_.get(), about_.get()})
        if (f) f->hide();
}

} // namespace tottle
