/*
 * Builds the settings window and turns each change the player makes into a call of onChanged_ with
 * the whole settings and the group and key that changed. settings_ holds the current values:
 * setSettings copies them into the controls, and the handlers from connectControls write back to
 * it before they report through changed(). While filling_ is set the controls move without a
 * report. Choosing own keys is a mode of its own: choosing_ is on, takeKey sends key presses to
 * chooseKey, and the draft in choosingFor_ reaches settings_ only once its last key is accepted.
 */
#include "SettingsWindow.h"
#include "art/Sky.h"
#include "toolkit/KeyNames.h"
#include "toolkit/Keys.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/widgets/Button.h"
#include "toolkit/widgets/Fonts.h"
#include "toolkit/widgets/QtKeys.h"
#include "toolkit/widgets/Scale.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <algorithm>

namespace tottle {

namespace {

// A key set's row in the Keys list: Arrows, WASD, Own keys.
int keySetIndex(KeySetKind k) {
    // The numbers are the rows of Combokeys as createWidgets fills it; the Combokeys handler maps
    // them back, so the three places must agree.
    return k == KeySetKind::Wasd ? 1 : k == KeySetKind::Own ? 2 : 0;
}

// The window's size is the editor's: the same sky, baked once for both.
constexpr QSize WindowSize(layout::FormMaze.w, layout::FormMaze.h); // the editor's size

const QColor Ink(0x2b, 0x23, 0x66);      // the headings: the frame's deep violet
const QColor ErrorInk(0xa0, 0x1c, 0x28); // the error line

// The sound box, and the boxes below it in the left column: without a sound
// device the box grows by a line, and they move down by as much.
constexpr QRect SoundBox(24, 142, 248, 104);
// Both are the places with a sound device. The sound box ends at 142 + 104 = 246, 8 above the play
// box; with NoSoundLine added it ends at 268 and the play box starts at 276, so the gap stays.
constexpr QPoint PlayBoxAt(24, 254), ErrorBoxAt(24, 368);
constexpr int NoSoundLine = 22;

QFont msSans(int pixels, bool bold = false) {
    return pixelFont("MS Sans Serif", pixels, bold);
}

// Changes only the text colour and leaves the rest of the palette. Without a colour group,
// setColor sets the active, inactive and disabled colours alike.
void setInk(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A section of the window: a rounded, nearly white plaque over the sky with
// its heading, so that every label reads on the clouds and on the hill alike.
class Plaque : public QWidget {
public:
    // The rectangle is in unscaled pixels of the parent. Controls made with the plaque as parent
    // are placed from its corner, so they move along when setSoundDevice moves it. An empty
    // heading makes no label, as the error plaque wants.
    Plaque(QWidget* parent, const char* name, QRect r, const QString& heading,
           QColor fill = QColor(255, 255, 255, 215))
        : QWidget(parent), fill_(fill) {
        setObjectName(QString::fromLatin1(name));
        scale::setGeometry(this, r);
        if (heading.isEmpty()) return;
        auto* h = new QLabel(heading, this);
        h->setObjectName(objectName() + QStringLiteral("Heading"));
        scale::setPixelFont(h, msSans(13, true), 13);
        setInk(h, Ink);
        scale::setGeometry(h, 10, 5, r.width() - 20, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int k = scale::factor();
        // From here on the painter works in unscaled pixels, which is why the size below comes
        // from scale::geometry and not from the widget's own rect.
        p.scale(k, k);
        p.setPen(QPen(QColor(0x8f, 0x9b, 0xf2), 1.5));
        p.setBrush(fill_);
        // The inset of 0.75 is half the pen's 1.5, so the whole outline falls inside the widget
        // and is not cut at its edges.
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(scale::geometry(this).size()))
                              .adjusted(0.75, 0.75, -0.75, -0.75),
                          8, 8);
    }

private:
    QColor fill_;
};

QLabel* label(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(l, r);
    setInk(l, Qt::black);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(c, r);
    c->setFocusPolicy(Qt::StrongFocus);
    setInk(c, Qt::black);
    return c;
}

// Adding the first item moves the index from -1 to 0. The boxes are filled before connectControls
// runs, so that move reports no change.
QComboBox* comboBox(QWidget* parent, const char* name, QRect r, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(c, r);
    c->setFocusPolicy(Qt::StrongFocus);
    c->addItems(items);
    return c;
}

// A long path breaks at its slashes rather than running off the line.
QString breakable(const QString& text) {
    QString out = text;
    // Adds a zero-width space after each slash, where word wrap may break the line without
    // anything showing. The text is then no longer a usable path, so setWriteError gives the
    // tooltip the plain one.
    return out.replace(u'/', QStringLiteral("/\u200b"));
}

} // namespace

// The order matters: the controls must exist before setSettings fills them, and they are connected
// last, so that the defaults put in here do not run the handlers.
TFormSettings::TFormSettings() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Settings - Wobbo the baby"));
    scale::setPixelFont(this, msSans(11), 11);
    scale::setFixedSize(this, WindowSize.width(), WindowSize.height());
    createWidgets();
    setSettings(Settings{});
    setGamepadStatus(QStringLiteral("None connected"));
    connectControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

// Each widget has the window or a plaque as its parent, which deletes it. Image1 is made first
// because later siblings are stacked above earlier ones; made later, the sky would cover the
// controls.
void TFormSettings::createWidgets() {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    scale::setGeometry(Image1, QRect(QPoint(0, 0), WindowSize));
    // The sky is set when the window is first polished (event).

    auto* title = new QLabel(QStringLiteral("Settings"), this);
    title->setObjectName(QStringLiteral("Labeltitle"));
    scale::setPixelFont(title, msSans(18, true), 18);
    setInk(title, Ink);
    scale::setGeometry(title, 26, 17, 240, 26);

    // The left column: what the player sees and hears, and when play stops.
    auto* display = new Plaque(this, "Paneldisplay", {24, 50, 248, 84}, QStringLiteral("Display"));
    label(display, "Labelscale", {12, 31, 64, 16}, QStringLiteral("Scale"));
    // The row number is the value of Settings::scale itself: row 0 is auto and row 3 is a scale of
    // 3. The handler stores the index as it is, so the rows cannot be reordered on their own.
    Comboscale =
        comboBox(display, "Comboscale", {84, 28, 150, 22},
                 {QStringLiteral("Auto"), QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7"),
                  QStringLiteral("3\u00d7"), QStringLiteral("4\u00d7")});
    label(display, "Labelwindow", {12, 57, 64, 16}, QStringLiteral("Window"));
    Combowindow = comboBox(display, "Combowindow", {84, 54, 150, 22},
                           {QStringLiteral("Full screen"), QStringLiteral("Window")});

    auto* sound = new Plaque(this, "Panelsound", SoundBox, QStringLiteral("Sound"));
    soundPanel_ = sound;
    Checkmusic = checkBox(sound, "Checkmusic", {12, 28, 226, 20}, QStringLiteral("Music"));
    Checkeffects = checkBox(sound, "Checkeffects", {12, 50, 226, 20}, QStringLiteral("Effects"));
    label(sound, "Labelvolumecaption", {12, 78, 64, 16}, QStringLiteral("Volume"));
    Slidervolume = new QSlider(Qt::Horizontal, sound);
    Slidervolume->setObjectName(QStringLiteral("Slidervolume"));
    scale::setGeometry(Slidervolume, 84, 76, 116, 20);
    // A slider's own range ends at 99, so without this a volume of 100 would be cut to 99.
    Slidervolume->setRange(0, 100);
    Slidervolume->setSingleStep(5);
    Slidervolume->setPageStep(25);
    Slidervolume->setFocusPolicy(Qt::StrongFocus);
    Labelvolume = label(sound, "Labelvolume", {204, 78, 32, 16}, QString());
    Labelvolume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This line ends at 100 + 16 = 116, below the plaque's normal height of 104. It fits only
    // after setSoundDevice has made the plaque 126 high, and stays hidden until then.
    Labelnosound = label(sound, "Labelnosound", {12, 100, 226, 16},
                         QStringLiteral("No sound device: the game is silent"));
    setInk(Labelnosound, ErrorInk);
    Labelnosound->hide();

    auto* play =
        new Plaque(this, "Panelplay", {PlayBoxAt, QSize(248, 102)}, QStringLiteral("Play"));
    playPanel_ = play;
    Checkpausefocus = checkBox(play, "Checkpausefocus", {12, 28, 226, 20},
                               QStringLiteral("Pause when the window loses focus"));
    Checkpauseeditor = checkBox(play, "Checkpauseeditor", {12, 50, 226, 20},
                                QStringLiteral("Pause while Edit Mazes is open"));
    Checkescape = checkBox(play, "Checkescape", {12, 72, 226, 20}, QStringLiteral("Escape closes"));

    // The right column: the keys, the gamepad, the replay and the editor.
    auto* keys = new Plaque(this, "Panelkeys", {280, 50, 229, 104}, QStringLiteral("Keys"));
    Combokeys =
        comboBox(keys, "Combokeys", {12, 28, 120, 22},
                 {QStringLiteral("Arrows"), QStringLiteral("WASD"), QStringLiteral("Own keys")});
    Buttonkeys = new TButton(QStringLiteral("Buttonkeys"), QStringLiteral("Choose"), keys);
    scale::setGeometry(Buttonkeys, 138, 28, 79, 22);
    Labelkeys = label(keys, "Labelkeys", {12, 54, 205, 44}, QString());
    Labelkeys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Labelkeys->setWordWrap(true);

    auto* pad = new Plaque(this, "Panelgamepad", {280, 162, 229, 46}, QStringLiteral("Gamepad"));
    Labelgamepad = label(pad, "Labelgamepad", {12, 25, 205, 16}, QString());

    Buttonwatch =
        new TButton(QStringLiteral("Buttonwatch"), QStringLiteral("Watch the last game"), this);
    scale::setGeometry(Buttonwatch, 280, 216, 229, 32);
    scale::setPixelFont(Buttonwatch, msSans(13, true), 13);
    // Stays off until setOnWatchLastGame is given something to call.
    Buttonwatch->setEnabled(false);

    auto* editor =
        new Plaque(this, "Paneleditor", {280, 256, 229, 52}, QStringLiteral("Edit Mazes"));
    Checkpreview = checkBox(editor, "Checkpreview", {12, 28, 205, 20},
                            QStringLiteral("Show the maze beside its text"));

    Buttonclose = new TButton(QStringLiteral("Buttonclose"), QStringLiteral("Close"), this);
    scale::setGeometry(Buttonclose, 409, 322, 100, 34);
    scale::setPixelFont(Buttonclose, msSans(13, true), 13);

    // The last save's error, on a rosy plaque shown only while there is one.
    errorPanel_ = new Plaque(this, "Panelerror", {ErrorBoxAt, QSize(485, 44)}, QString(),
                             QColor(0xff, 0xee, 0xf0, 235));
    Labelerror = label(errorPanel_, "Labelerror", {12, 4, 461, 36}, QString());
    Labelerror->setWordWrap(true);
    setInk(Labelerror, ErrorInk);
    errorPanel_->hide();

    // The Tab order, left column first, linked pair by pair. The same list gets the event filter,
    // so a new control belongs here: otherwise it would handle its keys before takeKey sees them.
    QWidget* order[] = {Comboscale,      Combowindow,      Checkmusic,  Checkeffects, Slidervolume,
                        Checkpausefocus, Checkpauseeditor, Checkescape, Combokeys,    Buttonkeys,
                        Buttonwatch,     Checkpreview,     Buttonclose};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    // Escape closes the window from every control, the buttons too, which
    // keep every key.
    for (QWidget* w : order) w->installEventFilter(this);
    Comboscale->setFocus(Qt::OtherFocusReason);
}

// Each handler stores the new value in settings_ first and then calls changed(), which passes
// settings_ on. They run during setSettings too, where changed() keeps silent.
void TFormSettings::connectControls() {
    connect(Comboscale, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings_.scale = i;
        changed("display", "scale");
    });
    connect(Combowindow, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings_.window = i == 1 ? WindowMode::Window : WindowMode::Fullscreen;
        changed("display", "window");
    });
    // Ties a check box to its field and its key in the file, so that one handler serves all the
    // switches.
    struct Switch {
        QCheckBox* box;
        bool Settings::*member;
        const char* group;
        const char* key;
    };
    const Switch switches[] = {
        {Checkmusic, &Settings::music, "sound", "music"},
        {Checkeffects, &Settings::effects, "sound", "effects"},
        {Checkpausefocus, &Settings::pauseOnFocusLoss, "play", "pauseOnFocusLoss"},
        {Checkpauseeditor, &Settings::pauseInEditor, "play", "pauseInEditor"},
        {Checkescape, &Settings::escapeCloses, "play", "escapeCloses"},
        {Checkpreview, &Settings::showMazePreview, "editor", "showPreview"},
    };
    // The handler captures s by value because the array is gone when this method returns; a
    // reference would dangle at the first click.
    for (const Switch& s : switches)
        connect(s.box, &QCheckBox::toggled, this, [this, s](bool on) {
            settings_.*s.member = on;
            changed(s.group, s.key);
        });
    // A drag reports once, when the slider is let go; the keys and the wheel
    // report each step.
    connect(Slidervolume, &QSlider::valueChanged, this, [this](int v) {
        // The number follows the slider during a drag too, while settings_.volume keeps the value
        // from before the drag until the release.
        Labelvolume->setText(QString::number(v));
        if (Slidervolume->isSliderDown()) return;
        settings_.volume = v;
        changed("sound", "volume");
    });
    connect(Slidervolume, &QSlider::sliderReleased, this, [this] {
        // A drag from 100 to 40 and back to 100, or a press without a move, changes nothing and so
        // reports nothing.
        if (Slidervolume->value() == settings_.volume) return;
        settings_.volume = Slidervolume->value();
        changed("sound", "volume");
    });
    connect(Combokeys, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Needed here as well as in changed(): when setSettings selects the row for own keys, the
        // code below would start asking the player for keys.
        if (filling_) return;
        choosing_ = false; // another set chosen with the mouse while choosing
        // The kind is not stored yet. It becomes Own only when the last key is chosen, so Escape
        // can still return to the set in use.
        if (i == 2) {
            startChoosingKeys();
            return;
        }
        settings_.keys.kind = i == 1 ? KeySetKind::Wasd : KeySetKind::Arrows;
        showKeys();
        changed("keys", "set");
    });
    // Selecting the row that is already current sends no index change, so this button is the way
    // to choose own keys again. Pressed while choosing, it starts over at the first action.
    connect(Buttonkeys, &QPushButton::clicked, this, [this] { startChoosingKeys(); });
    connect(Buttonclose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(Buttonwatch, &QPushButton::clicked, this, [this] {
        if (onWatch_) onWatch_();
    });
}

// The one way out to onChanged_. Call it after settings_ holds the new value, as the receiver is
// handed the whole of settings_.
void TFormSettings::changed(const char* group, const char* key) {
    if (filling_) return;
    if (onChanged_) onChanged_(settings_, group, key);
}

// Shows settings that come from outside, without reporting them back as the player's changes.
// filling_ must cover all the setters, since each may send its signal at once.
void TFormSettings::setSettings(const Settings& s) {
    filling_ = true;
    settings_ = s;
    Comboscale->setCurrentIndex(std::clamp(s.scale, 0, 4));
    Combowindow->setCurrentIndex(s.window == WindowMode::Window ? 1 : 0);
    Checkmusic->setChecked(s.music);
    Checkeffects->setChecked(s.effects);
    Slidervolume->setValue(std::clamp(s.volume, 0, 100));
    // Set by hand because valueChanged is not sent when the value stays the same, nor heard in the
    // constructor, where nothing is connected yet.
    Labelvolume->setText(QString::number(Slidervolume->value()));
    Checkpausefocus->setChecked(s.pauseOnFocusLoss);
    Checkpauseeditor->setChecked(s.pauseInEditor);
    Checkescape->setChecked(s.escapeCloses);
    Checkpreview->setChecked(s.showMazePreview);
    // While the player is choosing keys the box keeps its row; stopChoosingKeys later selects the
    // row of the kind stored here.
    if (!choosing_) Combokeys->setCurrentIndex(keySetIndex(s.keys.kind));
    showKeys();
    filling_ = false;
}

namespace {
QString keyText(int key) {
    const std::string name = keyName(key);
    // Matches the capitals of the SPACE that showKeys writes itself.
    return name == "Space" ? QStringLiteral("SPACE") : QString::fromStdString(name);
}
} // namespace

// Shows either the question for the next key, with the reason the last one was refused in front,
// or a summary of the set in use. It reads choosing_, chosen_ and settings_.keys, so callers
// update those first.
void TFormSettings::showKeys(const QString& refusal) {
    // While choosing, the kind may still be Arrows or WASD, so the kind alone would hide the
    // button.
    Buttonkeys->setVisible(settings_.keys.kind == KeySetKind::Own || choosing_);
    if (choosing_) {
        const auto action = static_cast<KeyAction>(chosen_);
        QString text = refusal.isEmpty() ? QString() : refusal + QStringLiteral(". ");
        // chosen_ counts from 0, so 2 reads as the third key. The refusal is put in front outside
        // the arg() calls, so a percent sign in it is not taken for a place to fill.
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
        walk = QStringLiteral("%1 %2 %3 %4 or the arrows")
                   .arg(keyText(k[0]), keyText(k[1]), keyText(k[2]), keyText(k[3]));
        // SPACE throws with own keys too. With Space as the fifth key the line reads "SPACE"; with
        // F it reads "F or SPACE".
        if (k[4] != VirtualKey::Space) throwKey = keyText(k[4]) + QStringLiteral(" or SPACE");
        break;
    }
    }
    Labelkeys->setText(QStringLiteral("Walk: %1\nThrow: %2\nPause: P").arg(walk, throwKey));
}

// Works on a copy of the own keys, so that breaking off at any point leaves settings_ untouched.
// Calling it again drops the answers so far.
void TFormSettings::startChoosingKeys() {
    choosing_ = true;
    chosen_ = 0;
    choosingFor_ = settings_.keys.own;
    showKeys();
}

// Drops the draft and puts the box back on the stored set. Without filling_, going back from the
// own keys row to Arrows would be reported as a change of set. Does nothing when no choice is
// under way, so ButtonCloseClick can call it every time.
void TFormSettings::stopChoosingKeys() {
    if (!choosing_) return;
    choosing_ = false;
    filling_ = true;
    Combokeys->setCurrentIndex(keySetIndex(settings_.keys.kind));
    filling_ = false;
    showKeys();
}

// Takes one key press as the answer for action chosen_: it is ignored, ends the choice, is
// refused, or is stored and moves on to the next action.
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
    // A key held down after being accepted would otherwise count as the answer for the next action
    // as well.
    if (e->isAutoRepeat()) return;
    const int key = virtualKey(e);
    if (key == VirtualKey::Escape) {
        stopChoosingKeys();
        return;
    }
    const auto action = static_cast<KeyAction>(chosen_);
    // The check gets the draft and not the stored keys, so it sees the answers already given in
    // this round. A refused key leaves chosen_ as it is, and the same action is asked for again.
    const std::string refusal = keyRefusal(key, action, choosingFor_, chosen_);
    if (!refusal.empty()) {
        showKeys(QString::fromStdString(refusal));
        return;
    }
    choosingFor_[static_cast<std::size_t>(chosen_)] = key;
    if (++chosen_ < KeyActionCount) {
        showKeys();
        return;
    }
    // The last key is in: only now does the draft replace the stored keys. choosing_ must be off
    // before showKeys, or it would ask for a key past the last action.
    choosing_ = false;
    settings_.keys.own = choosingFor_;
    // Read before the next line overwrites the kind; it decides whether the set is reported too.
    const bool wasOwn = settings_.keys.kind == KeySetKind::Own;
    settings_.keys.kind = KeySetKind::Own;
    showKeys();
    // Comes after showKeys, which makes the button visible.
    Buttonkeys->setFocus(Qt::OtherFocusReason);
    // Coming from Arrows, both keys are reported, own and then set; coming from Own, just the
    // first. settings_ already holds both values at the first call.
    changed("keys", "own");
    if (!wasOwn) changed("keys", "set");
}

// An empty text clears the error and hides its plaque.
void TFormSettings::setWriteError(const QString& text) {
    writeError_ = text;
    Labelerror->setText(breakable(text));
    Labelerror->setToolTip(text);
    errorPanel_->setVisible(!text.isEmpty());
}

void TFormSettings::setGamepadStatus(const QString& text) {
    // The full text is kept because the label may show it cut short; applyScale calls this again
    // with it to cut it to the new width.
    gamepadStatus_ = text;
    Labelgamepad->setText(
        Labelgamepad->fontMetrics().elidedText(text, Qt::ElideRight, Labelgamepad->width()));
    Labelgamepad->setToolTip(text);
}

void TFormSettings::setSoundDevice(bool present, const QString& why) {
    soundDevice_ = present;
    // Places are worked out from the constants and not from where the boxes are now, so repeated
    // calls do not add up and a device that comes back restores the first layout.
    const int extra = present ? 0 : NoSoundLine;
    scale::setGeometry(soundPanel_, SoundBox.adjusted(0, 0, 0, extra));
    scale::move(playPanel_, PlayBoxAt.x(), PlayBoxAt.y() + extra);
    scale::move(errorPanel_, ErrorBoxAt.x(), ErrorBoxAt.y() + extra);
    Labelnosound->setToolTip(why);
    Labelnosound->setVisible(!present);
}

void TFormSettings::setOnWatchLastGame(std::function<void()> f) {
    onWatch_ = std::move(f);
    // Tests the member, since f has been moved from. An empty function switches the button off
    // again.
    Buttonwatch->setEnabled(bool(onWatch_));
}

void TFormSettings::ButtonCloseClick() {
    // Before hiding, so that a half-made choice of keys is not still waiting when the window is
    // shown again.
    stopChoosingKeys();
    hide();
    if (onClosed_) onClosed_();
}

// While the own keys are chosen every key is the player's answer, Tab too;
// else Escape closes the window. True when the key was taken.
bool TFormSettings::takeKey(const QKeyEvent* e) {
    // The key counts as taken even when chooseKey ignores or refuses it, so that Space, for one,
    // does not also press the button that has the focus.
    if (choosing_) {
        chooseKey(e);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        ButtonCloseClick();
        return true;
    }
    return false;
}

bool TFormSettings::eventFilter(QObject* watched, QEvent* e) {
    // Runs before the control gets the key; returning true keeps the key from it. Other events go
    // on as usual.
    if (e->type() == QEvent::KeyPress && takeKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}

// The sky, painted at the scale the game is drawn at rather than enlarged.
void TFormSettings::showSky() {
    // Remembered so that applyScale can tell whether the picture still fits the scale.
    skyScale_ = scale::factor();
    Image1->setPixmap(skyScale_ == 1 ? art::skyPicture(WindowSize)
                                     : art::paintSkyPicture(WindowSize, skyScale_));
}

void TFormSettings::applyScale() {
    scale::apply(this);
    // The label's width and font may have changed with the scale, so the text is cut anew from the
    // full status.
    setGamepadStatus(gamepadStatus_);
    // A sky not yet painted is left to the Polish event, which uses the scale in force by then.
    // One painted at the same scale is kept.
    if (!Image1->pixmap().isNull() && skyScale_ != scale::factor()) showSky();
}

void TFormSettings::keyPressEvent(QKeyEvent* e) {
    // Gets the keys pressed while the window itself has the focus, and those a control passes up
    // to it unused.
    if (!takeKey(e)) QWidget::keyPressEvent(e);
}

void TFormSettings::closeEvent(QCloseEvent* e) {
    // Closed by the window manager: the same as Close, never destroyed.
    e->ignore();
    // The ignored event leaves the window open, so this call is what hides it and tells onClosed_.
    ButtonCloseClick();
}

// The sky costs memory and time: painted when the window is first polished,
// not at start-up.
bool TFormSettings::event(QEvent* e) {
    // The null pixmap limits the painting to the first polish. Image1 is tested because the
    // constructor can cause events before createWidgets has made it.
    if (e->type() == QEvent::Polish && Image1 && Image1->pixmap().isNull()) showSky();
    return QWidget::event(e);
}

} // namespace tottle
