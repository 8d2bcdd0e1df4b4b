#include "SettingsWindow.h"
#include "art/Sky.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Button.h"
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
#include <utility>

namespace tottle {

namespace {

// The window's size is the editor's: the same sky, baked once for both.
constexpr QSize WindowSize(layout::FormMaze.w, layout::FormMaze.h); // the editor's size

// The window's two columns, each a list of pieces from the top, 8 apart. A
// box of settings holds a row for each of the schema's entries of that box,
// in their order, under its heading (the Keys box its key chooser first), and
// is as tall as they are and `below`.
enum class Piece { Settings, Gamepad, Watch };
struct BoxPlace {
    Piece piece;
    SettingsBox box = {};
    const char* name = "";
    const char* heading = "";
    int below = 0;
};
struct Column {
    int x, width;
    int controlWidth; // a check box's width in its boxes
    std::span<const BoxPlace> places;
};
constexpr BoxPlace LeftPlaces[] = {
    {Piece::Settings, SettingsBox::Display, "Paneldisplay", "Display", 4},
    {Piece::Settings, SettingsBox::Sound, "Panelsound", "Sound", 6},
    {Piece::Settings, SettingsBox::Play, "Panelplay", "Play", 8}};
constexpr BoxPlace RightPlaces[] = {
    {Piece::Settings, SettingsBox::Keys, "Panelkeys", "Keys", 6},
    {Piece::Gamepad},
    {Piece::Watch},
    {Piece::Settings, SettingsBox::Editor, "Paneleditor", "Edit Mazes", 2}};
// The right column is as wide as its longest caption, the Edit Mazes box's.
constexpr Column Columns[] = {{24, 248, 226, LeftPlaces}, {280, 239, 224, RightPlaces}};
constexpr int ColumnsTop = 50, BoxGap = 8, RowsTop = 28;
constexpr int ChoiceX = 60;     // a list's left edge in its row
constexpr int NoSoundLine = 22; // the sound box's line without a sound device

// The key chooser shows the key set's list and the own keys; every other
// setting has a row of its own.
static_assert(settingFor<&Settings::keys, &KeySet::kind>().shown.box == SettingsBox::Keys);
static_assert(settingFor<&Settings::keys, &KeySet::own>().shown.box == SettingsBox::Keys);
static_assert(std::count_if(std::begin(schema::Entries), std::end(schema::Entries),
                            [](const SettingEntry& e) { return e.type == SettingType::Keys; }) ==
              1);
bool inKeyChooser(const SettingEntry& e) {
    return &e == &settingFor<&Settings::keys, &KeySet::kind>() ||
           &e == &settingFor<&Settings::keys, &KeySet::own>();
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QColor Ink(0x2b, 0x23, 0x66);      // the headings: the frame's deep violet
const QColor ErrorInk(0xa0, 0x1c, 0x28); // the error line

void setInk(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A section of the window: a rounded, nearly white plaque over the sky with
// its heading, so that every label reads on the clouds and on the hill alike.
class Plaque : public QWidget {
public:
    Plaque(QWidget* parent, const char* name, QRect r, const QString& heading,
           QColor fill = QColor(255, 255, 255, 215))
        : QWidget(parent), fill_(fill) {
        setObjectName(QString::fromLatin1(name));
        scale::setGeometry(this, r);
        if (heading.isEmpty()) return;
        heading_ = new QLabel(heading, this);
        heading_->setObjectName(objectName() + QStringLiteral("Heading"));
        scale::setPixelFont(heading_, pixelFont("MS Sans Serif", 13, true), 13);
        setInk(heading_, Ink);
        scale::setGeometry(heading_, 10, 5, r.width() - 20, 18);
    }
    QLabel* heading() const { return heading_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        scale::paintRoundedBox(p, this, QSizeF(scale::geometry(this).size()),
                               QPen(QColor(0x8f, 0x9b, 0xf2), 1.5), fill_);
    }

private:
    QColor fill_;
    QLabel* heading_ = nullptr;
};

QLabel* label(QWidget* parent, const QString& name, QRect r, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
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
    return out.replace(u'/', QStringLiteral("/\u200b"));
}

} // namespace

TFormSettings::TFormSettings(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Settings - Wobbo the baby"));
    scale::setPixelFont(this, pixelFont("MS Sans Serif", 11), 11);
    scale::setFixedSize(this, WindowSize.width(), WindowSize.height());
    createWidgets();
    setSettings(Settings{});
    setGamepadStatus(QStringLiteral("None connected"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

void TFormSettings::createWidgets() {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    scale::setGeometry(Image1, QRect(QPoint(0, 0), WindowSize));
    // The sky is set when the window is first polished (event).

    auto* title = new QLabel(QStringLiteral("Settings"), this);
    title->setObjectName(QStringLiteral("Labeltitle"));
    scale::setPixelFont(title, pixelFont("MS Sans Serif", 18, true), 18);
    setInk(title, Ink);
    scale::setGeometry(title, 26, 17, 240, 26);

    // The left column: what the player sees and hears, and when play stops;
    // the right: the keys, the gamepad, the replay and the editor. Close
    // stands under the right, the last save's error under both (placeColumns).
    addColumn(0);
    addColumn(1);
    Buttonhelp = new TButton(QStringLiteral("Buttonhelp"), QStringLiteral("How to play"), this);
    scale::setPixelFont(Buttonhelp, pixelFont("MS Sans Serif", 13, true), 13);
    Buttonhelp->setEnabled(false);
    connect(Buttonhelp, &QPushButton::clicked, this, [this] {
        if (onHowToPlay_) onHowToPlay_();
    });
    tabOrder_.push_back(Buttonhelp);
    Buttonclose = new TButton(QStringLiteral("Buttonclose"), QStringLiteral("Close"), this);
    scale::setPixelFont(Buttonclose, pixelFont("MS Sans Serif", 13, true), 13);
    connect(Buttonclose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    tabOrder_.push_back(Buttonclose);

    // The error's plaque is rosy, and shown only while there is one.
    const int errorWidth = Columns[1].x + Columns[1].width - Columns[0].x;
    errorPanel_ = new Plaque(this, "Panelerror", {0, 0, errorWidth, 44}, QString(),
                             QColor(0xff, 0xee, 0xf0, 235));
    Labelerror = label(errorPanel_, "Labelerror", {12, 4, errorWidth - 24, 36}, QString());
    Labelerror->setWordWrap(true);
    setInk(Labelerror, ErrorInk);
    errorPanel_->hide();
    placeColumns();

    for (std::size_t i = 0; i + 1 < tabOrder_.size(); ++i)
        setTabOrder(tabOrder_[i], tabOrder_[i + 1]);
    // Escape closes the window from every control, the buttons too, which
    // keep every key.
    for (QWidget* w : tabOrder_) w->installEventFilter(this);
    tabOrder_.front()->setFocus(Qt::OtherFocusReason);
}

// A column's pieces, each as tall as it is made; placeColumns puts them in
// their places.
void TFormSettings::addColumn(int index) {
    const Column& column = Columns[index];
    for (const BoxPlace& place : column.places) {
        const QRect r(0, 0, column.width, 0);
        QWidget* piece = nullptr;
        switch (place.piece) {
        case Piece::Settings: {
            auto* box = new Plaque(this, place.name, r, text(place.heading));
            int row = RowsTop;
            if (place.box == SettingsBox::Keys) {
                row += addKeyChooser(box, column.controlWidth);
                box->heading()->setBuddy(Combokeys); // the heading names the list
            }
            for (const SettingEntry& e : settingsSchema())
                if (e.shown.box == place.box && !inKeyChooser(e))
                    row += addRow(box, e, row, column.controlWidth);
            if (place.box == SettingsBox::Sound) {
                // Shown only without a sound device, when the box grows by it.
                Labelnosound = label(box, "Labelnosound", {12, row + 2, column.controlWidth, 16},
                                     QStringLiteral("No sound device: the game is silent"));
                setInk(Labelnosound, ErrorInk);
                Labelnosound->hide();
            }
            scale::resize(box, r.width(), row + place.below);
            piece = box;
            break;
        }
        case Piece::Gamepad:
            piece = new Plaque(this, "Panelgamepad", r.adjusted(0, 0, 0, 46),
                               QStringLiteral("Gamepad"));
            Labelgamepad = label(piece, "Labelgamepad", {12, 25, column.controlWidth, 16}, {});
            break;
        case Piece::Watch:
            piece = Buttonwatch = new TButton(QStringLiteral("Buttonwatch"),
                                              QStringLiteral("Watch the last game"), this);
            scale::setGeometry(Buttonwatch, r.adjusted(0, 0, 0, 32));
            scale::setPixelFont(Buttonwatch, pixelFont("MS Sans Serif", 13, true), 13);
            Buttonwatch->setEnabled(false);
            connect(Buttonwatch, &QPushButton::clicked, this, [this] {
                if (onWatch_) onWatch_();
            });
            tabOrder_.push_back(Buttonwatch);
            break;
        }
        pieces_[static_cast<std::size_t>(index)].push_back(
            {piece, scale::geometry(piece).height()});
    }
}

// Each column's pieces one under the other, 8 apart, the sound box a line
// taller without a sound device; Close and the error under them.
void TFormSettings::placeColumns() {
    int bottoms[std::size(Columns)] = {};
    for (std::size_t c = 0; c < std::size(Columns); ++c) {
        int y = ColumnsTop;
        for (const auto& [piece, height] : pieces_[c]) {
            const bool grows = !soundDevice_ && piece == Labelnosound->parentWidget();
            const int h = height + (grows ? NoSoundLine : 0);
            scale::setGeometry(piece, Columns[c].x, y, Columns[c].width, h);
            y += h + BoxGap;
        }
        bottoms[c] = y - BoxGap;
    }
    const Column& right = Columns[1];
    const QRect close(right.x + right.width - 100, bottoms[1] + 14, 100, 34);
    scale::setGeometry(Buttonclose, close);
    scale::setGeometry(Buttonhelp, right.x, close.y(), 120, close.height());
    scale::move(errorPanel_, Columns[0].x, std::max(bottoms[0], close.y() + close.height()) + 12);
}

// The key chooser: the key set's list with Choose beside it, and the keys
// under them; how far down it goes.
int TFormSettings::addKeyChooser(QWidget* box, int width) {
    const SettingEntry& set = settingFor<&Settings::keys, &KeySet::kind>();
    const SettingEntry& own = settingFor<&Settings::keys, &KeySet::own>();
    QStringList sets;
    for (const SettingChoice& c : set.choices) sets << text(c.label);
    Combokeys = comboBox(box, set.shown.control, {12, RowsTop, 120, 22}, sets);
    Buttonkeys = new TButton(QString::fromLatin1(own.shown.control), text(own.shown.label), box);
    scale::setGeometry(Buttonkeys, 12 + width - 79, RowsTop, 79, 22);
    Labelkeys = label(box, "Labelkeys", {12, RowsTop + 26, width, 44}, QString());
    Labelkeys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Labelkeys->setWordWrap(true);
    tabOrder_.insert(tabOrder_.end(), {Combokeys, Buttonkeys});
    connectKeyChooser();
    return 70;
}

// One setting's row in its box, at y: its control, which keeps its setting
// and reports each change; how far down the row goes.
int TFormSettings::addRow(QWidget* box, const SettingEntry& e, int y, int width) {
    const char* name = e.shown.control;
    const QString caption = text(e.shown.label);
    const QString stem =
        QString::fromLatin1(name).mid(qsizetype(schema::controlPrefix(e.type).size()));
    Control c{&e, nullptr};
    switch (e.type) {
    case SettingType::Switch: {
        auto* check = checkBox(box, name, {12, y, width, 20}, caption);
        connect(check, &QCheckBox::toggled, this, [this, &e](bool on) { take(e, on); });
        c.widget = check;
        break;
    }
    case SettingType::Choice: {
        // The lists' captions are one short word: the list takes the rest,
        // wide enough for "Auto (whole numbers only)".
        QLabel* l = label(box, "Label" + stem, {12, y + 3, ChoiceX - 14, 16}, caption);
        QStringList items;
        for (const SettingChoice& choice : e.choices) items << text(choice.label);
        auto* list = comboBox(box, name, {ChoiceX, y, width + 16 - ChoiceX, 22}, items);
        connect(list, &QComboBox::currentIndexChanged, this, [this, &e](int i) { take(e, i); });
        l->setBuddy(list);
        c.widget = list;
        break;
    }
    case SettingType::Range: {
        QLabel* l = label(box, "Label" + stem + "caption", {12, y + 6, 64, 16}, caption);
        auto* slider = new QSlider(Qt::Horizontal, box);
        slider->setObjectName(QString::fromLatin1(name));
        scale::setGeometry(slider, 84, y + 4, width - 110, 20);
        slider->setRange(e.lo, e.hi);
        slider->setSingleStep(std::max(1, (e.hi - e.lo) / 20));
        slider->setPageStep(std::max(1, (e.hi - e.lo) / 4));
        slider->setFocusPolicy(Qt::StrongFocus);
        l->setBuddy(slider);
        c.widget = slider;
        c.number = label(box, "Label" + stem, {width - 22, y + 6, 32, 16}, {});
        c.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A drag reports once, when the slider is let go; the keys and the
        // wheel report each step.
        connect(slider, &QSlider::valueChanged, this, [this, &e, slider, number = c.number](int v) {
            number->setText(QString::number(v));
            if (!slider->isSliderDown()) take(e, v);
        });
        connect(slider, &QSlider::sliderReleased, this, [this, &e, slider] {
            if (slider->value() != e.get(settings_)) take(e, slider->value());
        });
        break;
    }
    case SettingType::Keys: return 0; // in the key chooser alone
    }
    controls_.push_back(c);
    tabOrder_.push_back(c.widget);
    return e.type == SettingType::Switch ? 22 : 26;
}

void TFormSettings::take(const SettingEntry& e, int value) {
    e.set(settings_, value);
    changed(e);
}

void TFormSettings::changed(const SettingEntry& e) {
    if (filling_) return;
    if (onChanged_) onChanged_(settings_, e.group, e.key);
}

void TFormSettings::setSettings(const Settings& s) {
    filling_ = true;
    settings_ = s;
    for (const Control& c : controls_) {
        const int v = std::clamp(c.entry->get(s), c.entry->lo, c.entry->hi);
        if (auto* check = qobject_cast<QCheckBox*>(c.widget)) check->setChecked(v != 0);
        if (auto* list = qobject_cast<QComboBox*>(c.widget)) list->setCurrentIndex(v);
        if (auto* slider = qobject_cast<QSlider*>(c.widget)) {
            slider->setValue(v);
            c.number->setText(QString::number(slider->value()));
        }
    }
    if (!choosing_) Combokeys->setCurrentIndex(settingFor<&Settings::keys, &KeySet::kind>().get(s));
    showKeys();
    filling_ = false;
}

void TFormSettings::setWriteError(const QString& text) {
    writeError_ = text;
    showNotes();
}

void TFormSettings::setScaleNote(const QString& text) {
    scaleNote_ = text;
    showNotes();
}

void TFormSettings::showNotes() {
    QStringList notes;
    for (const QString& n : {scaleNote_, writeError_})
        if (!n.isEmpty()) notes << n;
    const QString all = notes.join(u'\n');
    Labelerror->setText(breakable(all));
    Labelerror->setToolTip(all);
    errorPanel_->setVisible(!all.isEmpty());
}

void TFormSettings::setGamepadStatus(const QString& text) {
    gamepadStatus_ = text;
    Labelgamepad->setText(
        Labelgamepad->fontMetrics().elidedText(text, Qt::ElideRight, Labelgamepad->width()));
    Labelgamepad->setToolTip(text);
}

void TFormSettings::setSoundDevice(bool present, const QString& why) {
    soundDevice_ = present;
    Labelnosound->setToolTip(why);
    Labelnosound->setVisible(!present);
    placeColumns();
}

void TFormSettings::setOnWatchLastGame(std::function<void()> f) {
    onWatch_ = std::move(f);
    Buttonwatch->setEnabled(bool(onWatch_));
}

void TFormSettings::setOnHowToPlay(std::function<void()> f) {
    onHowToPlay_ = std::move(f);
    Buttonhelp->setEnabled(bool(onHowToPlay_));
}

void TFormSettings::ButtonCloseClick() {
    stopChoosingKeys();
    hide();
    if (onClosed_) onClosed_();
}

// While the own keys are chosen every key is the player's answer, Tab too;
// else Escape closes the window. True when the key was taken.
bool TFormSettings::takeKey(const QKeyEvent* e) {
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
    if (e->type() == QEvent::KeyPress && takeKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}

// The sky, painted at the scale the game is drawn at rather than enlarged.
void TFormSettings::showSky() {
    skyScale_ = scale::of(this);
    Image1->setPixmap(art::skyPictureAt(WindowSize, skyScale_.value()));
}

void TFormSettings::applyScale(scale::Scale s) {
    scale::apply(this, s);
    setGamepadStatus(gamepadStatus_);
    if (!Image1->pixmap().isNull() && skyScale_ != s) showSky();
}

void TFormSettings::keyPressEvent(QKeyEvent* e) {
    if (!takeKey(e)) QWidget::keyPressEvent(e);
}

void TFormSettings::closeEvent(QCloseEvent* e) {
    // Closed by the window manager: the same as Close, never destroyed.
    e->ignore();
    ButtonCloseClick();
}

// The sky costs memory and time: painted when the window is first polished,
// not at start-up.
bool TFormSettings::event(QEvent* e) {
    if (e->type() == QEvent::Polish && Image1 && Image1->pixmap().isNull()) showSky();
    return QWidget::event(e);
}

} // namespace tottle
