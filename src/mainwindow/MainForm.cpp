#include "MainForm.h"
#include "BackgroundPicture.h"
#include "art/Baked.h"
#include "art/Icon.h"
#include "art/Sky.h"
#include "bindings/Bindings.h"
#include "files/Files.h"
#include "files/Quote.h"
#include "help/HelpWindows.h"
#include "input/GamepadInput.h"
#include "toolkit/Memory.h"
#include "toolkit/Terminal.h"
#include "toolkit/WindowLayout.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/Scale.h"
#include "toolkit/widgets/TextLabel.h"
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <stdexcept>

namespace tottle {

namespace {
static_assert(layout::PanelSpel.w == FieldWidth && layout::PanelSpel.h == FieldHeight,
              "the field's frame fits the playing field");

QRect toRect(layout::Box b) {
    return QRect(b.x, b.y, b.w, b.h);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect r, QFont font,
                  QColor colour) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    scale::setGeometry(l, r);
    scale::setPixelFont(l, font, font.pixelSize());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setCursor(Qt::CrossCursor);
    return l;
}

// A label with its command's key, "Pause (P)", and a menu item's shortcut, "\tF6".
QString shortcutLabel(const char* text, Command c) {
    return QString::fromLatin1(text) + QStringLiteral(" (") +
           QString::fromStdString(keyCaption(c)) + QLatin1Char(')');
}
QString shortcut(Command c) {
    return QLatin1Char('\t') + QString::fromStdString(keyCaption(c));
}
} // namespace

TMainForm::TMainForm(AppContext& ctx)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      TimerSpel(ctx.scheduler, "TimerSpel", NoGameInterval, false),
      TimerScore(ctx.scheduler, "TimerScore", 100, false),
      TimerHigh(ctx.scheduler, "TimerHigh", 500, true),
      TimerCool(ctx.scheduler, "TimerCool", 100, true), DGCAudio1(!ctx.headless), ctx_(ctx),
      settings_(ctx.settings), settingsPath_(ctx.settingsPath), scale_(ctx.scale),
      savedPlace_(ctx.settings.place) {
    setObjectName(QStringLiteral("MainForm"));
    // The game's message boxes are dialogs of this window when none is active.
    if (TottleApplication* app = TottleApplication::running()) app->setDialogOwner(this);
    setWindowTitle(QStringLiteral("Wobbo - the baby"));
    setWindowIcon(art::windowIcon());
    scale::apply(this, scale_);
    scale::setPixelFont(this, pixelFont("MS Sans Serif", 11), 11);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The main window takes the keys itself, but is not a stop of the Tab chain.
    setFocusPolicy(Qt::ClickFocus);
    resize(scale_.px(792), scale_.px(545));
    createWidgets();

    TimerSpel.setHandler([this] { TimerSpelTimer(); });
    TimerScore.setHandler([this] { TimerScoreTimer(); });
    TimerCool.setHandler([this] { TimerCoolTimer(); });
    FormCreate();
    applySettings(settings_);
}

TMainForm::~TMainForm() = default;

GamepadInput& TMainForm::gamepads() {
    if (!gamepads_) gamepads_ = std::make_unique<GamepadInput>(*this);
    return *gamepads_;
}

TFormMaze& TMainForm::editor() {
    if (!formMaze_) {
        formMaze_ = std::make_unique<TFormMaze>(ctx_.gameFolder, scale_); // a window of its own
        FormMaze = formMaze_.get();
        FormMaze->setEscapeCloses(settings_.escapeCloses);
        FormMaze->setShowPreview(settings_.showMazePreview);
        FormMaze->setAskBeforeDiscard(settings_.askBeforeDiscard);
        FormMaze->setOnPlay([this] { playTestGame(); });
        FormMaze->setSavesFiles(editorSavesFiles_);
        FormMaze->setTextSource(editorTexts_);
        editorTextLoaded_ = FormMaze->textLoaded.add(
            [this](int level, const MazeTextRead& read) { editorText_.notify(level, read); });
    }
    return *formMaze_;
}

void TMainForm::setEditorTexts(std::function<MazeTextRead(int)> texts) {
    editorTexts_ = std::move(texts);
    if (FormMaze) FormMaze->setTextSource(editorTexts_);
}

void TMainForm::ensureAllWidgets() {
    HighPanel->ensureWidgets();
    if (FormMaze) FormMaze->ensureWidgets();
}

void TMainForm::padsChanged(const QString& status) {
    if (FormSettings) FormSettings->setGamepadStatus(status);
}

void TMainForm::setEditorSavesFiles(bool on) {
    editorSavesFiles_ = on;
    if (formMaze_) formMaze_->setSavesFiles(on);
}

void TMainForm::createWidgets() {
    auto* back = new BackgroundPicture(this);
    // The labels that stand on the background and repaint over it.
    back->keepUnder({toRect(layout::Labelpause), toRect(layout::Point), toRect(layout::LevelText),
                     toRect(layout::Labelsound)});
    Imageback = back;
    scale::move(Imageback, layout::Imageback.x, layout::Imageback.y);

    ImageStart = new HotArea(QStringLiteral("ImageStart"), this);
    scale::setGeometry(ImageStart, toRect(layout::ImageStart));
    ImageHigh = new HotArea(QStringLiteral("ImageHigh"), this);
    scale::setGeometry(ImageHigh, toRect(layout::ImageHigh));
    ImageQuit = new HotArea(QStringLiteral("ImageQuit"), this);
    scale::setGeometry(ImageQuit, toRect(layout::ImageQuit));
    ImageCredit = new HotArea(QStringLiteral("ImageCredit"), this);
    scale::setGeometry(ImageCredit, toRect(layout::ImageCredit));
    Labelpause = makeLabel(this, "Labelpause", shortcutLabel("Pause", Command::Pause),
                           toRect(layout::Labelpause), pixelFont("MS Sans Serif", 19, true, true),
                           Qt::white);
    Labelpause->hide();
    ImageMazes = new HotArea(QStringLiteral("ImageMazes"), this);
    scale::setGeometry(ImageMazes, toRect(layout::ImageMazes));
    Point = makeLabel(this, "Point", QStringLiteral("0"), toRect(layout::Point),
                      pixelFont("Comic Sans MS", 19, true, true), QColor(0, 0, 0x80));
    Point->setAlignment(Qt::AlignCenter);
    LevelText = makeLabel(this, "LevelText", QStringLiteral("1"), toRect(layout::LevelText),
                          pixelFont("Comic Sans MS", 16, true, true), QColor(0, 0, 0x80));
    LevelText->setAlignment(Qt::AlignCenter);
    Gauge = new BarGauge(Colour::Green, Colour::Red, this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    scale::setGeometry(Gauge, toRect(layout::Gauge));
    GaugeAm = new BarGauge(Colour::Blue, Colour::Navy, this);
    GaugeAm->setObjectName(QStringLiteral("GaugeAm"));
    scale::setGeometry(GaugeAm, toRect(layout::GaugeAm));
    PanelSpel = new PlayingField(field_, this, ctx_.headless);
    PanelSpel->setObjectName(QStringLiteral("PanelSpel"));
    scale::move(PanelSpel, layout::PanelSpelMadeAt.x, layout::PanelSpelMadeAt.y);
    panelbilder = new QWidget(this);
    panelbilder->setObjectName(QStringLiteral("panelbilder"));
    scale::setGeometry(panelbilder, toRect(layout::panelbilder));
    panelbilder->hide();
    createCredits();
    HighPanel = new THighPanel(this, *this, TimerHigh, ctx_.gameFolder);
    scale::move(HighPanel, layout::HighPanel.x, layout::HighPanel.y);
    HighPanel->hide();

    ImageStart->setOnClick([this] { ImageStartClick(); });
    ImageHigh->setOnClick([this] { ImageHighClick(); });
    ImageMazes->setOnClick([this] { ImageMazesClick(); });
    ImageCredit->setOnClick([this] { ImageCreditClick(); });
    ImageQuit->setOnClick([this] { ImageQuitClick(); });

    pauseView_ = std::make_unique<WidgetShowable>(Labelpause);
    highPanelView_ = std::make_unique<WidgetShowable>(HighPanel);
    creditView_ = std::make_unique<WidgetShowable>(PanelCredit);
    pointView_ = std::make_unique<LabelCaption>(Point);
    levelView_ = std::make_unique<LabelCaption>(LevelText);
    session_ = std::make_unique<PlaySession>(
        GameWidgets{field_, Gauge->model(), GaugeAm->model(), *pointView_, *levelView_, *pauseView_,
                    TimerSpel, TimerScore},
        PlayWidgets{TimerCool, *highPanelView_, *creditView_, HighPanel->PanelOK()}, *this,
        *HighPanel, *this, ctx_.rng);
    game().mazeFolder = ctx_.gameFolder;
}

void TMainForm::createCredits() {
    PanelCredit = new QWidget(this);
    PanelCredit->setObjectName(QStringLiteral("PanelCredit"));
    scale::setGeometry(PanelCredit, toRect(layout::PanelCredit));
    PanelCredit->setAutoFillBackground(true);
    QPalette p = PanelCredit->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 0x80));
    PanelCredit->setPalette(p);
    Imageinfo = new QLabel(PanelCredit);
    Imageinfo->setObjectName(QStringLiteral("Imageinfo"));
    scale::setGeometry(Imageinfo, 0, 0, layout::PanelCredit.w, layout::PanelCredit.h);
    Imageinfo->setScaledContents(true);
    PanelCredit->installEventFilter(this); // its picture is made when it is first shown
    // The credit lines, each as tall as its text.
    const struct {
        const char *name, *text;
        QPoint at;
        int width, pixels;
        bool bold;
    } lines[] = {
        {"Label7", "Tottle - Wobbo the baby, 2026", {124, 74}, 260, 11, true},
        {"Label8", "Made with love by the Tottle team", {81, 101}, 300, 13, false},
        {"Label9", "Home: the Tottle project page", {89, 124}, 300, 13, false},
    };
    for (const auto& c : lines)
        makeTextLabel(PanelCredit, c.name, QString::fromLatin1(c.text), c.at, c.width,
                      pixelFont("MS Sans Serif", c.pixels, c.bold), Qt::black)
            ->setCursor(Qt::CrossCursor);
    auto* panel1 = new QWidget(PanelCredit);
    panel1->setObjectName(QStringLiteral("Panel1"));
    scale::setGeometry(panel1, 62, 194, 266, 38);
    panel1->setAutoFillBackground(true);
    QPalette bp = panel1->palette();
    bp.setColor(QPalette::Window, Qt::black);
    panel1->setPalette(bp);
    Button1 = new TButton(QStringLiteral("Button1"), QStringLiteral("OK"), panel1,
                          TButton::Tab::StaysHere);
    scale::setGeometry(Button1, 71, 7, 123, 25);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    PanelCredit->hide();
}

void TMainForm::FormCreate() {
    Activated = 0;
    HighPanel->ReadHighScores();
    std::uint64_t seed = ctx_.seed
                             ? *ctx_.seed
                             : static_cast<std::uint64_t>(
                                   std::chrono::system_clock::now().time_since_epoch().count());
    ctx_.rng.seed(seed);
    field_.VisaPoint().setTop(-40);
    // PlayerSprite is the widget f1 (Game::PlayerSprite()).
    HighPanel->setBackgroundPicture([this] {
        ensureCreditsPicture();
        return Imageinfo->pixmap();
    });
    game().buildBoard();
}

// The sky of the credits (and, copied, of the high-score panel) is made when
// one of them is first shown, not at start-up.
void TMainForm::ensureCreditsPicture() {
    if (!Imageinfo->pixmap().isNull() && creditsPictureScale_ == scale_) return;
    // Painted at the scale the game is drawn at, not enlarged.
    const QSize size(layout::PanelCredit.w, layout::PanelCredit.h);
    creditsPictureScale_ = scale_;
    creditsPainted_ = true;
    Imageinfo->setPixmap(art::skyPictureAt(size, scale_.value()));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == PanelCredit && e->type() == QEvent::Show) ensureCreditsPicture();
    return QWidget::eventFilter(watched, e);
}

void TMainForm::FormActivate() {
    if (Activated != 0) return;
    if (!soundTried_) {
        // One report at most: without a library the game plays on silently.
        soundTried_ = true;
        try {
            if (!ctx_.noSoundLibrary.empty()) throw std::runtime_error(ctx_.noSoundLibrary);
            const FilePath library = ctx_.soundLibrary.empty()
                                         ? fileIn(ctx_.gameFolder, "sndfx.sdl")
                                         : FilePath(ctx_.soundLibrary);
            DGCSoundLib1.LoadFromFile(library.path, library.shownAs);
            DGCAudio1.setSoundLibrary(&DGCSoundLib1);
            // The player keeps what it plays (packed) and the file's bytes go.
            DGCSoundLib1 = TDGCSoundLib();
        } catch (const std::exception& e) {
            reportError(e.what());
        }
    }
    showAsSet();
    session_->begin();
    Activated = 1;
    // A window that is never drawn still gets its sound.
    QTimer::singleShot(500, this, [this] { DGCAudio1.openDevice(); });
}

void TMainForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        runGuarded([this] { FormActivate(); });
    else
        runGuarded([this] { FormDeactivate(); });
}

void TMainForm::FormDeactivate() {
    if (settings_.pauseOnFocusLoss) session_->pauseIfRunning();
}

void TMainForm::changeSettings(const Settings& s, const char* group, const char* key) {
    const Settings before = settings_;
    settings_ = s;
    settings_.place = before.place; // the window's own, whatever copy s came from
    applySettings(before);
    if (FormSettings) FormSettings->setSettings(settings_);
    if (help_) help_->keysChanged(settings_.keys);
    if (!group || !key || settingsPath_.empty()) return;
    const std::string error = saveSetting(settingsPath_, settings_, group, key);
    // A window not made yet has no error to clear.
    if (FormSettings || !error.empty())
        settingsWindow().setWriteError(QString::fromStdString(error));
}

// What is heard: every sound call still happens, only its gain changes (the
// music's place moves on while it is muted, as a radio's would).
void TMainForm::applySound() {
    const float level = static_cast<float>(settings_.volume) / 100.0f;
    const float gain = level * level; // heard loudness goes roughly with its square
    for (int n = 0; n < static_cast<int>(TDGCSoundLib::kMaxSounds); ++n) {
        const bool music = n == soundNumber(Sound::Music);
        const bool on = !muted_ && !silenced_ && (music ? settings_.music : settings_.effects);
        DGCAudio1.setGain(n, on ? gain : 0.0f);
    }
}

// While M has muted the sound the window says so, small, where the
// background leaves room. The label is made the first time: until then the
// window is as it always was.
void TMainForm::showMuted() {
    if (!Labelsound) {
        if (!muted_) return;
        Labelsound =
            makeTextLabel(this, "Labelsound", shortcutLabel("Sound off", Command::Mute),
                          {layout::Labelsound.x, layout::Labelsound.y}, layout::Labelsound.w,
                          pixelFont("Comic Sans MS", 13, true), QColor(0, 0, 0x80));
        Labelsound->setCursor(Qt::CrossCursor);
        FormResize(); // over the background, where it stands now
    }
    Labelsound->setVisible(muted_);
}

void TMainForm::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    scale::enlargeFont(&menu, scale_);
    QAction* settings = menu.addAction(QStringLiteral("Settings...") + shortcut(Command::Settings));
    // F11 switches to the other way of showing the window, named as in Settings.
    const SettingEntry& mode = settingFor<&Settings::window>();
    const WindowMode other =
        settings_.window == WindowMode::Fullscreen ? WindowMode::Window : WindowMode::Fullscreen;
    QAction* window =
        menu.addAction(QString::fromUtf8(mode.choices[static_cast<std::size_t>(other)].label) +
                       shortcut(Command::FullScreen));
    QAction* sound =
        menu.addAction((muted_ ? QStringLiteral("Sound on") : QStringLiteral("Sound off")) +
                       shortcut(Command::Mute));
    menu.addSeparator();
    QAction* howToPlay = menu.addAction(QStringLiteral("How to play"));
    QAction* about = menu.addAction(QStringLiteral("About Tottle"));
    QAction* kept = nullptr;
    if (keptGames_) {
        menu.addSeparator();
        kept = menu.addAction(QStringLiteral("Kept games..."));
    }
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == howToPlay) runGuarded([this] { openHowToPlay(); });
    if (chosen == about) runGuarded([this] { openAbout(); });
    if (kept && chosen == kept) {
        runGuarded([this] { keptGames_(); });
        return;
    }
    const char* entry = chosen == settings ? "settings"
                        : chosen == window ? "window"
                        : chosen == sound  ? "sound"
                                           : nullptr;
    if (!entry) return;
    menuChosen_.notify(entry); // a recording notes it before it runs
    runGuarded([&] { chooseInMenu(entry); });
}

void TMainForm::chooseInMenu(const std::string& entry) {
    if (entry == "settings") showOutcome(session_->handle(Command::Settings));
    if (entry == "window") FormKeyDown(keyOf(Command::FullScreen));
    if (entry == "sound") FormKeyDown(keyOf(Command::Mute));
}

void TMainForm::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // A rectangle of the region at a time: round the opaque background the
    // region is many rectangles, and a fill through such a clip goes by
    // spans, which Qt hands a pool of eight new threads at this size; each
    // rectangle is one plain fill on this thread.
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.fillRect(r, Qt::black);
    }
    // The sound device opens once the first frame is out (see TDGCAudio).
    if (!deviceAsked_) {
        deviceAsked_ = true;
        QTimer::singleShot(0, this, [this] {
            art::releaseBakedPages();
            DGCAudio1.openDevice();
            if (ctx_.gamepads) gamepads().start();
        });
    }
}

// Once the window at its new scale or size is painted (the sharp background
// follows the first frame), the old scale's pictures are gone: what they
// held goes back to the system, and the baked pictures read again with them.
void TMainForm::memoryAfterChange() {
    QTimer::singleShot(1000, Qt::CoarseTimer, this, [] {
        art::releaseBakedPages();
        returnFreeMemory();
    });
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // A change in the editor is asked about first: the window stays until
    // the question is answered, and Cancel keeps the game going.
    if (FormMaze && !FormMaze->mayDiscard([this] { close(); })) {
        e->ignore();
        return;
    }
    e->accept();
    savePlaceNow();
    if (FormSettings) FormSettings->hide();
    if (FormMaze) FormMaze->hide();
    if (help_) help_->hideAll();
    closed_.notify();
}

void TMainForm::PlaySound(Sound s) {
    const int n = soundNumber(s);
    soundCalls_.notify("play", n);
    DGCAudio1.Play(n);
}

void TMainForm::LoopSound(Sound s) {
    const int n = soundNumber(s);
    soundCalls_.notify("loop", n);
    DGCAudio1.Loop(n);
}

void TMainForm::StopSound(Sound s) {
    const int n = soundNumber(s);
    soundCalls_.notify("stop", n);
    DGCAudio1.Stop(n);
}

// After a game over the recording keeps the game.
void TMainForm::gameEnded(Outcome how) {
    if (how == Outcome::TestGameCleared || how == Outcome::TestGameLost)
        TestGameOver(how == Outcome::TestGameCleared);
    else
        gameOver_.notify();
}

void TMainForm::setWatchLastGame(std::function<void()> f) {
    watchLastGame_ = std::move(f);
    if (FormSettings) FormSettings->setOnWatchLastGame(watchLastGame_);
}

void TMainForm::focusMainWindow() {
    if (!isActiveWindow() && isVisible() && !ctx_.headless) activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TMainForm::mazeFileError(const std::string& detail) {
    // The player sees the game's own words; the file and the reason go to
    // stderr, as the bytes of a file are quoted (a recording carries the reason).
    writeErr("tottle: " + excerpt(detail, std::string::npos) + "\n");
    showMessage("File error. Run setup-file again");
    close();
}

void TMainForm::setHighAndQuitEnabled(bool on) {
    ImageHigh->setEnabled(on);
    ImageQuit->setEnabled(on);
}

} // namespace tottle
