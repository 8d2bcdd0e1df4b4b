// The Settings window's key chooser: the key set's list, and the five own
// keys pressed one after the other.
#include "SettingsWindow.h"
#include "bindings/Bindings.h"
#include "toolkit/Keys.h"
#include "toolkit/widgets/Button.h"
#include "toolkit/widgets/QtKeys.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace tottle {

namespace {

const SettingEntry& keySet() {
    return settingFor<&Settings::keys, &KeySet::kind>();
}
const SettingEntry& ownKeys() {
    return settingFor<&Settings::keys, &KeySet::own>();
}

} // namespace

void TFormSettings::connectKeyChooser() {
    connect(Combokeys, &QComboBox::currentIndexChanged, this, [this](int i) {
        // setSettings and stopChoosingKeys move the list from code; without this check that would
        // count as the player's choice.
        if (filling_) return;
        choosing_ = false; // another set chosen with the mouse while choosing
        // Picking the own keys stores nothing yet: settings_ keeps the former set until the last
        // key is accepted, so giving up needs no undo there.
        if (i == static_cast<int>(KeySetKind::Own)) {
            startChoosingKeys();
            return;
        }
        keySet().set(settings_, i);
        showKeys();
        changed(keySet());
    });
    // The list signals only a changed index, so with the own keys already in use this button is
    // the way to choose them anew.
    connect(Buttonkeys, &QPushButton::clicked, this, [this] { startChoosingKeys(); });
}

void TFormSettings::showKeys(const QString& refusal) {
    // While choosing, kind may still be the former set, hence the second condition.
    Buttonkeys->setVisible(settings_.keys.kind == KeySetKind::Own || choosing_);
    if (choosing_) {
        const auto action = static_cast<KeyAction>(chosen_);
        QString text = refusal.isEmpty() ? QString() : refusal + QStringLiteral(". ");
        text += QStringLiteral("Press the key for %1 (%2 of %3); Escape keeps the keys.")
                    .arg(QString::fromLatin1(actionName(action)))
                    .arg(chosen_ + 1)
                    .arg(KeyActionCount);
        Labelkeys->setText(text);
        return;
    }
    // "Walk: W A S D or the arrows", "Throw: SPACE", "Pause: P", a line each.
    QStringList lines;
    for (const KeyHint& h : keyHints(settings_.keys)) {
        const QString what = QString::fromStdString(h.what);
        lines << what.left(1).toUpper() + what.mid(1) + QStringLiteral(": ") +
                     QString::fromStdString(h.keys);
    }
    Labelkeys->setText(lines.join(QLatin1Char('\n')));
}

void TFormSettings::startChoosingKeys() {
    choosing_ = true;
    chosen_ = 0;
    choosingFor_ = settings_.keys.own;
    showKeys();
}

void TFormSettings::stopChoosingKeys() {
    if (!choosing_) return;
    choosing_ = false;
    // The list may stand on the own keys while settings_ still holds another set; moving it back
    // must not report a change.
    filling_ = true;
    Combokeys->setCurrentIndex(keySet().get(settings_));
    filling_ = false;
    showKeys();
}

void TFormSettings::chooseKey(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return; // on its way to another key
    }
    // A key held down would otherwise answer for the next action too.
    if (e->isAutoRepeat()) return;
    const int key = virtualKey(e);
    if (key == VirtualKey::Escape) {
        stopChoosingKeys();
        return;
    }
    const auto action = static_cast<KeyAction>(chosen_);
    // A refused key leaves chosen_ as it was, so the same action is asked for again with the
    // reason in front.
    const std::string refusal = keyRefusal(key, action, choosingFor_, chosen_);
    if (!refusal.empty()) {
        showKeys(QString::fromStdString(refusal));
        return;
    }
    choosingFor_[static_cast<std::size_t>(chosen_)] = key;
    // With five actions, the fourth key makes chosen_ 4 and the line asks for "5 of 5"; the fifth
    // makes it 5 and falls through to the storing.
    if (++chosen_ < KeyActionCount) {
        showKeys();
        return;
    }
    choosing_ = false;
    settings_.keys.own = choosingFor_;
    // Read before kind is overwritten, so that the set is reported only if it changed. Both values
    // are stored before the first report, because the callback receives the whole settings.
    const bool wasOwn = settings_.keys.kind == KeySetKind::Own;
    settings_.keys.kind = KeySetKind::Own;
    showKeys();
    Buttonkeys->setFocus(Qt::OtherFocusReason);
    changed(ownKeys());
    if (!wasOwn) changed(keySet());
}

} // namespace tottle
