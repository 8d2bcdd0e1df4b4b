// The Settings window's key chooser: the key set's list, and the five own
// keys pressed one after the other.
#include "SettingsWindow.h"
#include "toolkit/KeyNames.h"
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

QString keyText(int key) {
    const std::string name = keyName(key);
    return name == "Space" ? QStringLiteral("SPACE") : QString::fromStdString(name);
}

} // namespace

void TFormSettings::connectKeyChooser() {
    connect(Combokeys, &QComboBox::currentIndexChanged, this, [this](int i) {
        // stopChoosingKeys sets filling_ while it moves the selection itself; without this return,
        // putting the selection back on Own would start the choosing all over again.
        if (filling_) return;
        choosing_ = false; // another set chosen with the mouse while choosing
        // The kind is not stored here: chooseKey sets it to Own only once the last key is
        // accepted, so Escape can still fall back to the earlier set.
        if (i == static_cast<int>(KeySetKind::Own)) {
            startChoosingKeys();
            return;
        }
        keySet().set(settings_, i);
        showKeys();
        changed(keySet());
    });
    connect(Buttonkeys, &QPushButton::clicked, this, [this] { startChoosingKeys(); });
}

void TFormSettings::showKeys(const QString& refusal) {
    // While keys are being chosen the stored kind may still be Arrows or Wasd, so choosing_ has to
    // keep the button visible.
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
    QString walk;
    QString throwKey = QStringLiteral("SPACE");
    switch (settings_.keys.kind) {
    case KeySetKind::Arrows: walk = QStringLiteral("the arrows"); break;
    case KeySetKind::Wasd: walk = QStringLiteral("W A S D or the arrows"); break;
    case KeySetKind::Own: {
        const auto& k = settings_.keys.own;
        // One arg call with all four texts fills the markers in a single pass, so a percent sign
        // in a key's text is not taken for a marker.
        walk = QStringLiteral("%1 %2 %3 %4 or the arrows")
                   .arg(keyText(k[0]), keyText(k[1]), keyText(k[2]), keyText(k[3]));
        if (k[4] != VirtualKey::Space) throwKey = keyText(k[4]) + QStringLiteral(" or SPACE");
        break;
    }
    }
    Labelkeys->setText(QStringLiteral("Walk: %1\nThrow: %2\nPause: P").arg(walk, throwKey));
}

void TFormSettings::startChoosingKeys() {
    choosing_ = true;
    chosen_ = 0;
    // Keys gather in this copy and settings_.keys.own stays untouched until the last one, so
    // Escape has nothing to undo.
    choosingFor_ = settings_.keys.own;
    showKeys();
}

void TFormSettings::stopChoosingKeys() {
    if (!choosing_) return;
    choosing_ = false;
    filling_ = true;
    Combokeys->setCurrentIndex(keySet().get(settings_));
    filling_ = false;
    showKeys();
}

// Takes one key press for the action at chosen_. A refused key leaves chosen_ where it is, so the
// same action is asked for again. Call it only while choosing_ is true: after the last key chosen_
// equals KeyActionCount, which is no valid index.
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
    if (e->isAutoRepeat()) return;
    const int key = virtualKey(e);
    if (key == VirtualKey::Escape) {
        stopChoosingKeys();
        return;
    }
    const auto action = static_cast<KeyAction>(chosen_);
    const std::string refusal = keyRefusal(key, action, choosingFor_, chosen_);
    if (!refusal.empty()) {
        showKeys(QString::fromStdString(refusal));
        return;
    }
    choosingFor_[static_cast<std::size_t>(chosen_)] = key;
    // With five actions, the fourth key takes chosen_ from 3 to 4 and the next is asked for; the
    // fifth makes it 5 and goes on to the storing below.
    if (++chosen_ < KeyActionCount) {
        showKeys();
        return;
    }
    choosing_ = false;
    settings_.keys.own = choosingFor_;
    // Read before the kind is overwritten, so that the key set's entry is reported as changed only
    // when it was not Own already.
    const bool wasOwn = settings_.keys.kind == KeySetKind::Own;
    settings_.keys.kind = KeySetKind::Own;
    showKeys();
    Buttonkeys->setFocus(Qt::OtherFocusReason);
    changed(ownKeys());
    if (!wasOwn) changed(keySet());
}

} // namespace tottle
