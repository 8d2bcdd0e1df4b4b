#pragma once
#include "toolkit/DrawScale.h"
#include "toolkit/Observers.h"
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tottle {

class Json;
class PlaySession;
class TDGCAudio;
class TFormMaze;
struct HighScoreTable;
struct MazeRead;
struct MazeTextRead;
struct Settings;

// The main window (TMainForm) as the script driver, its dump, the recorder
// and the replay know it: the game's life, the settings, the Edit Mazes
// window, the widgets by the names a script gives them, the window's parts of
// the dump and the news it tells. They need no more of it than this.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The window as the toolkit shows it: where a key goes when no widget
    // has the keyboard focus, what a shot takes and a resize sizes.
    virtual QWidget& widget() = 0;
    virtual PlaySession& session() = 0;
    virtual const Settings& settings() const = 0;
    // Takes new settings at once; saves the one key named, when a settings
    // file is in use (a script's `setting` line names none: nothing is saved).
    virtual void changeSettings(const Settings& s, const char* group = nullptr,
                                const char* key = nullptr) = 0;
    // Edit Mazes, made the first time anything needs it; null until then.
    virtual TFormMaze& editor() = 0;
    virtual TFormMaze* editorIfMade() const = 0;

    // The widgets of the game's windows by the names a script gives them:
    // their own in the main window, "FormMaze.NAME" and "FormSettings.NAME"
    // in the others. scriptName is empty for a widget of any other window;
    // scriptWidget makes the window and the widget when they are not made
    // yet, and is null for a name none of the windows has.
    virtual std::string scriptName(const QWidget* w) const = 0;
    virtual QWidget* scriptWidget(const std::string& name) = 0;
    // The name of the widget with the keyboard focus, as the dump gives it:
    // a window's own name ("MainForm") when the window itself has it.
    virtual std::string focusName() const = 0;

    // An entry of the window's right-click menu that does something in the
    // game, by the name a `menu` line gives it ("settings", "window", "sound"),
    // run as the menu runs it; the news tells of each as the menu chose it,
    // before it runs.
    virtual void chooseInMenu(const std::string& entry) = 0;
    [[nodiscard]] virtual Subscription onMenuChoice(std::function<void(const std::string&)> f) = 0;

    // The window gains and loses the keyboard.
    virtual void FormActivate() = 0;
    virtual void FormDeactivate() = 0;

    // The high-score table as the panel shows it.
    virtual const HighScoreTable& highScoreTable() const = 0;
    // A replay plays from this table (never written back) and these mazes,
    // not the player's files; the Edit Mazes window's Save writes no file.
    virtual void startReplay(const HighScoreTable& table,
                             std::function<MazeRead(int level)> mazes) = 0;
    // The replay is over: the title screen, and the player's files again.
    virtual void endReplay() = 0;
    // Every sound unheard for now (a replay's part that nobody watches); each
    // sound call still happens.
    virtual void setSilenced(bool on) = 0;
    // In a replay, the table the n-th name entered (from 1) wrote in the
    // recorded run when its save found another game's table (none: the
    // replay's own stays); and the news of each such save, as it wrote.
    virtual void setSavedTables(std::function<std::optional<HighScoreTable>(int n)> tables) = 0;
    [[nodiscard]] virtual Subscription
    onTableMerged(std::function<void(int n, const HighScoreTable&)> f) = 0;
    // Where Edit Mazes takes a chosen maze's text from (null: its file), and
    // the news of each text it loads, as it loads it.
    virtual void setEditorTexts(std::function<MazeTextRead(int level)> texts) = 0;
    [[nodiscard]] virtual Subscription
    onEditorText(std::function<void(int level, const MazeTextRead&)> f) = 0;

    // The dump's parts the main window writes, each a run of its fields in
    // the dump's order: the game on the window (score .. balloons), the
    // panels and the menu's areas (highPanel .. highWhite) and the layout.
    virtual void dumpGame(Json& j) const = 0;
    virtual void dumpPanels(Json& j) const = 0;
    virtual void dumpLayout(Json& j) const = 0;
    // The scale the game is drawn at, and the sound player (its gains).
    virtual DrawScale scaleInEffect() const = 0;
    virtual const TDGCAudio& audio() const = 0;

    // The news: after each game over; when the window has closed; when a
    // game or a test game has started.
    [[nodiscard]] virtual Subscription onGameOver(std::function<void()> f) = 0;
    [[nodiscard]] virtual Subscription onGameStarted(std::function<void()> f) = 0;
    [[nodiscard]] virtual Subscription onClosed(std::function<void()> f) = 0;
};

} // namespace tottle
