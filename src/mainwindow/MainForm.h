#pragma once
#include "GameWindow.h"
#include "PlayingField.h"
#include "editor/FormMaze.h"
#include "game/Game.h"
#include "input/GamepadInput.h"
#include "play/PlaySession.h"
#include "scores/HighPanel.h"
#include "settings/Settings.h"
#include "settings/SettingsWindow.h"
#include "sound/Sound.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"
#include "toolkit/widgets/BarGauge.h"
#include "toolkit/widgets/HotArea.h"
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace tottle {

// What the program's entry hands to the main window.
struct AppContext {
    TimerScheduler& scheduler;
    SplitMix64& rng;
    std::optional<std::uint64_t> seed; // else seeded from the clock
    bool headless = false;
    Settings settings;             // in effect from the start
    std::string settingsPath;      // where a change is saved; empty: never saved
    bool gamepads = false;         // the gamepads are heard (never in a script or headless run)
    std::string settingsRead = {}; // the settings file --settings named, read only
    std::string recordings = {};   // the recordings' folder; empty: the run is not recorded
    DrawScale scale = {};          // the scale the windows are first made at
    // The game folder: the mazes, the sound library and the high-score table
    // are its files (empty: the working directory).
    std::string gameFolder = {};
    // A replay's sound library where the game found it (empty: the game
    // folder's), or why there is none.
    std::string soundLibrary = {};
    std::string noSoundLibrary = {};
};

class HelpWindows;

// A widget's own Visible flag, as the rules read and write it.
class WidgetShowable : public Showable {
public:
    explicit WidgetShowable(QWidget* w) : w_(w) {}
    bool isShown() const override { return !w_->isHidden(); }
    void setShown(bool on) override { w_->setVisible(on); }

private:
    QWidget* w_;
};

class LabelCaption : public CaptionHolder {
public:
    explicit LabelCaption(QLabel* l) : l_(l) {}
    std::string caption() const override { return l_->text().toStdString(); }
    void setCaption(const std::string& text) override { l_->setText(QString::fromStdString(text)); }

private:
    QLabel* l_;
};

// MainForm: the game window "Wobbo - the baby". What the driver, the
// recorder and the replay use of it is its GameWindow face.
class TMainForm : public QWidget,
                  public GameWindow,
                  public PadWindow,
                  public GameHost,
                  public PlayListener,
                  public HighScoreHost {
public:
    explicit TMainForm(AppContext& ctx);
    ~TMainForm() override;

    QWidget& widget() override { return *this; }
    // The Edit Mazes window, made the first time anything needs it (F3, or a
    // script that names it): it costs time and memory that start-up need not
    // spend. FormMaze stays null until then.
    TFormMaze& editor() override;
    TFormMaze* editorIfMade() const override { return FormMaze; }
    // The widgets by script name, the focus's name (MainFormScript.cpp).
    std::string scriptName(const QWidget* w) const override;
    QWidget* scriptWidget(const std::string& name) override;
    std::string focusName() const override;
    // A replay in the window (MainFormReplay.cpp).
    const HighScoreTable& highScoreTable() const override;
    void startReplay(const HighScoreTable& table,
                     std::function<MazeRead(int level)> mazes) override;
    void endReplay() override;
    // The window's parts of the dump (MainFormDump.cpp).
    void dumpGame(Json& j) const override;
    void dumpPanels(Json& j) const override;
    void dumpLayout(Json& j) const override;
    const TDGCAudio& audio() const override { return DGCAudio1; }

    // Told when the window has closed.
    void chooseInMenu(const std::string& entry) override;
    void setEditorTexts(std::function<MazeTextRead(int level)> texts) override;
    void setSavedTables(std::function<std::optional<HighScoreTable>(int n)> tables) override;
    [[nodiscard]] Subscription
    onTableMerged(std::function<void(int n, const HighScoreTable&)> f) override;
    [[nodiscard]] Subscription
    onEditorText(std::function<void(int level, const MazeTextRead&)> f) override {
        return editorText_.add(std::move(f));
    }
    [[nodiscard]] Subscription onMenuChoice(std::function<void(const std::string&)> f) override {
        return menuChosen_.add(std::move(f));
    }
    [[nodiscard]] Subscription onClosed(std::function<void()> f) override {
        return closed_.add(std::move(f));
    }
    // Told after each game over (the recording keeps the game).
    [[nodiscard]] Subscription onGameOver(std::function<void()> f) override {
        return gameOver_.add(std::move(f));
    }
    [[nodiscard]] Subscription onGameStarted(std::function<void()> f) override {
        return gameStarted_.add(std::move(f));
    }
    void setSilenced(bool on) override;
    // Told of each sound call before the player hears it: "play", "loop" or
    // "stop", and the sound's number (a script's output shows them).
    [[nodiscard]] Subscription onSound(std::function<void(const char* op, int n)> f) {
        return soundCalls_.add(std::move(f));
    }
    // What "Watch the last game" in the Settings window does; without it the
    // button is greyed.
    void setWatchLastGame(std::function<void()> f);
    // What "Kept games..." in the right-click menu opens; without it the menu
    // has no such line.
    void setKeptGames(std::function<void()> f) { keptGames_ = std::move(f); }
    // The player's settings (docs/settings.md), their window (F6), and what
    // they change: the scale, the window, the sound, the pauses, Escape.
    const Settings& settings() const override { return settings_; }
    TFormSettings& settingsWindow();
    TFormSettings* FormSettings = nullptr; // the Settings window, once made
    // Takes new settings at once; saves the one key named (when a settings
    // file is in use), and shows a failed save in the Settings window.
    void changeSettings(const Settings& s, const char* group = nullptr,
                        const char* key = nullptr) override;
    DrawScale scaleInEffect() const override { return scale_; }
    // How to play and About Tottle (help/HelpWindows.h): made the first time
    // anything needs them, each window when it first opens.
    HelpWindows& helpWindows();
    void openHowToPlay();
    void openAbout();
    // The gamepads (GamepadInput.h), made the first time anything needs them;
    // started after the first frame when the context says so.
    GamepadInput& gamepads();
    bool muted() const { return muted_; }
    // The window loses the keyboard to another program.
    void FormDeactivate() override;
    // Places and shows the window as the settings say: full screen, or a
    // window of 800 x 600 times the scale.
    void showAsSet();

    // Handlers, named after the widget and the event.
    void FormCreate();
    void FormActivate() override;
    void FormResize();
    void FormKeyDown(int key); // key: a virtual key code (toolkit/Keys.h)
    // What the windows do of an outcome of the session, beyond the widgets
    // the session has set.
    void showOutcome(Outcome o);
    void ImageStartClick();
    void ImageHighClick();
    void ImageMazesClick();
    void ImageCreditClick();
    void ImageQuitClick();
    void Button1Click();
    void TimerCoolTimer();
    // The editor's Play (MainFormTestGame.cpp): a test game of its text.
    void playTestGame();
    void TimerSpelTimer() { game().TimerSpelTimer(); } // the game tick
    void TimerScoreTimer() { game().TimerScoreTimer(); }

    // Widgets, by the names the game gives them, which a script uses too
    // (MainFormScript.cpp).
    QWidget* Imageback = nullptr;      // the background picture, the menu drawn on it
    HotArea* ImageStart = nullptr;     // the menu's areas over it: Start (F1),
    HotArea* ImageHigh = nullptr;      // High-Score (F2),
    HotArea* ImageQuit = nullptr;      // Quit (F5),
    HotArea* ImageCredit = nullptr;    // Credits (F4)
    QLabel* Labelpause = nullptr;      // "Pause (P)", shown while the game is paused
    HotArea* ImageMazes = nullptr;     // Edit Mazes (F3)
    QLabel* Point = nullptr;           // the score
    QLabel* LevelText = nullptr;       // the level number
    QLabel* Labelsound = nullptr;      // "Sound off (M)" while M has muted it; made then
    BarGauge* Gauge = nullptr;         // the energy
    BarGauge* GaugeAm = nullptr;       // GaugeAm: the balloons in stock (Am, ammunition)
    PlayingField* PanelSpel = nullptr; // PanelSpel: the playing field (Swedish spel, game)
    QWidget* panelbilder = nullptr;    // panelbilder: empty and hidden (Swedish bilder, pictures)
    QWidget* PanelCredit = nullptr;    // the credits
    QLabel* Imageinfo = nullptr;       // Imageinfo: the credits' sky, also behind the high scores
    TButton* Button1 = nullptr;        // the credits' OK
    THighPanel* HighPanel = nullptr;
    TFormMaze* FormMaze = nullptr; // the Edit Mazes window, once made (editor())

    Timer TimerSpel;           // TimerSpel: the game tick (Swedish spel, game)
    Timer TimerScore;          // the floating points rising from the player
    Timer TimerHigh;           // the white row running down the high-score table
    Timer TimerCool;           // the idle animation on the field before the first game
    TDGCSoundLib DGCSoundLib1; // the sound library sndfx.sdl
    TDGCAudio DGCAudio1;       // the sound player

    // The game's life: under way, paused, a name entry, a test game, a replay.
    PlaySession& session() override { return *session_; }
    const PlaySession& session() const { return *session_; }
    Game& game() { return session_->game(); }
    int activated() const { return Activated; }

    // The sound operations: the sound's number goes to its observers and the
    // player.
    void PlaySound(Sound s) override;
    void LoopSound(Sound s) override;
    void StopSound(Sound s) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The window shows nothing of its focus: taking or losing it repaints
    // nothing (a widget's own would repaint the whole window, margins and all).
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // GameHost
    void focusMainWindow() override;
    void mazeFileError(const std::string& detail) override;
    // PadWindow
    QWidget& padKeyWindow() override { return *this; }
    bool padGameRunning() const override { return session_->underWay(); }
    void padsChanged(const QString& status) override;
    // PlayListener: a game's end, from the tick.
    void gameEnded(Outcome how) override;
    void TestGameOver(bool cleared);
    // HighScoreHost
    std::string PointCaption() const override { return Point->text().toStdString(); }
    std::int32_t LevelNo() const override { return session_->game().state.LevelNo; }
    void setHighAndQuitEnabled(bool on) override;

    void createWidgets();
    // Whether the Edit Mazes window's Save writes the maze file (a replay's
    // does not).
    void setEditorSavesFiles(bool on);
    // Makes the widgets that are otherwise made when first shown.
    void ensureAllWidgets();
    void createCredits();
    void applySettings(const Settings& before);
    void memoryAfterChange();
    void applySound();
    void showMuted();
    void openEditor();
    void toggleCredits();
    void openSettings();
    void settingsClosed();
    void ensureCreditsPicture();
    // The scale and the window's place (MainFormWindow.cpp).
    QSize freeRoom() const;
    ScaleFit fittingScale() const;
    void rescale(DrawScale s);
    void resizeToScale();
    void onScreen(const QRect& area);
    void notePlace();
    void savePlaceNow();

    AppContext& ctx_;
    Field field_;
    std::unique_ptr<WidgetShowable> pauseView_, highPanelView_, creditView_;
    std::unique_ptr<LabelCaption> pointView_, levelView_;
    std::unique_ptr<PlaySession> session_;
    int Activated = 0;
    bool soundTried_ = false;
    bool deviceAsked_ = false;
    DrawScale creditsPictureScale_; // the scale the credits' sky was painted at
    bool creditsPainted_ = false;
    Observers<> closed_;
    Observers<const std::string&> menuChosen_;
    Observers<int, const MazeTextRead&> editorText_;
    std::function<MazeTextRead(int)> editorTexts_;
    Subscription editorTextLoaded_;
    Observers<> gameOver_;
    Observers<> gameStarted_;
    bool silenced_ = false; // a replay's unwatched part
    std::function<void()> keptGames_;
    Observers<const char*, int> soundCalls_;
    std::function<void()> watchLastGame_;
    std::unique_ptr<TFormMaze> formMaze_;
    bool editorSavesFiles_ = true;
    std::unique_ptr<TFormSettings> formSettings_;
    std::unique_ptr<GamepadInput> gamepads_;
    std::unique_ptr<HelpWindows> help_;
    Settings settings_;
    std::string settingsPath_;
    DrawScale scale_;
    QString scaleRefusal_;     // why a chosen scale is not used, for the Settings window
    bool windowShown_ = false; // the window mode's window is shown: its moves are the player's
    QTimer* placeSaver_ = nullptr;
    WindowPlace savedPlace_;      // the place the settings file holds
    bool settingsPaused_ = false; // the game was paused by opening Settings
    bool muted_ = false;
};

} // namespace tottle
