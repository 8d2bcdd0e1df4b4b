#pragma once
#include "Settings.h"
#include "toolkit/widgets/Scale.h"
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QKeyEvent;

namespace tottle {

class TButton;

// The Settings window: the player's settings, one control each, over the sky.
// It keeps no file: each change the player makes goes to the callback, which
// applies it and saves that key, and shows a failed save with setWriteError.
// Closed (Escape, Close, the window manager), it hides and is kept.
class TFormSettings : public QWidget {
public:
    // A dialog of owner's when it has one: framed, kept above it, closed with it.
    explicit TFormSettings(QWidget* owner = nullptr);

    // Fills the controls; the callback hears nothing of it.
    void setSettings(const Settings& s);
    const Settings& settings() const { return settings_; }

    // Called after the player changed one control: the settings as they are
    // now and the changed key's group and key, as the file names them
    // ("sound", "volume"). A slider dragged reports once, when let go.
    using OnChanged = std::function<void(const Settings&, const char* group, const char* key)>;
    void setOnChanged(OnChanged f) { onChanged_ = std::move(f); }
    // Called when the window has closed, to give the keyboard back.
    void setOnClosed(std::function<void()> f) { onClosed_ = std::move(f); }

    // Shows the last save's error under the controls; an empty text clears it.
    void setWriteError(const QString& text);
    QString writeError() const { return writeError_; }
    // Why the chosen scale is not the one in use (too large for the screen),
    // shown in the same place; an empty text clears it.
    void setScaleNote(const QString& text);
    QString scaleNote() const { return scaleNote_; }

    // The gamepads' status line ("None connected", "Connected: NAME"), cut
    // to its line with the whole text as its tool tip; and "Watch the last
    // game", which is greyed until it has something to do.
    void setGamepadStatus(const QString& text);
    QString gamepadStatus() const { return gamepadStatus_; }
    void setOnWatchLastGame(std::function<void()> f);
    // What "How to play" beside Close opens; without it the button is greyed.
    void setOnHowToPlay(std::function<void()> f);
    // Whether the game has a sound device: without one the sound box says so
    // on a line of its own (why, in its tool tip), and the boxes below it make
    // room. With one, as by default, the window is as it always was.
    void setSoundDevice(bool present, const QString& why = {});
    bool soundDevice() const { return soundDevice_; }

    // Handlers, named after the widget and the event.
    void ButtonCloseClick();
    // Brings the window to the scale the game is drawn at now.
    void applyScale(scale::Scale s);

    // Widgets, by the names the window gives them (`click FormSettings.NAME`).
    // Each setting's control is named by its entry in the schema (Settings.h):
    // Comboscale, Checkmusic, Slidervolume with its number Labelvolume, ...
    QLabel* Image1 = nullptr;       // the window's sky
    QLabel* Labelnosound = nullptr; // "No sound device: ...", only without one
    QComboBox* Combokeys = nullptr; // the key set: Arrows, WASD, Own keys
    TButton* Buttonkeys = nullptr;  // Choose: the own keys again
    QLabel* Labelkeys = nullptr;    // the set's keys, or what to press now
    QLabel* Labelgamepad = nullptr; // the gamepad's status line
    TButton* Buttonwatch = nullptr; // Watch the last game
    QLabel* Labelerror = nullptr;   // the last save's error
    TButton* Buttonhelp = nullptr;  // How to play
    TButton* Buttonclose = nullptr; // Close

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    // A setting's control, and the number beside a slider.
    struct Control {
        const SettingEntry* entry;
        QWidget* widget;
        QLabel* number = nullptr;
    };
    void createWidgets();
    void addColumn(int index);
    void placeColumns();
    int addRow(QWidget* box, const SettingEntry& e, int y, int width);
    int addKeyChooser(QWidget* box, int width);
    void connectKeyChooser();
    void showSky();
    scale::Scale skyScale_;
    // The player changed a control: keep its value and tell the callback.
    void take(const SettingEntry& e, int value);
    void changed(const SettingEntry& e);
    // Own keys: the player presses the key for each action in turn. Escape,
    // closing the window or choosing another set keeps the keys as they were.
    void startChoosingKeys();
    void stopChoosingKeys();
    void chooseKey(const QKeyEvent* e);
    bool takeKey(const QKeyEvent* e);
    void showKeys(const QString& refusal = {});
    bool choosing_ = false;
    int chosen_ = 0;                                // how many of the five are chosen
    std::array<int, KeyActionCount> choosingFor_{}; // the own keys chosen so far
    QString gamepadStatus_;

    Settings settings_;
    std::vector<Control> controls_;  // the rows' controls, the key chooser's apart
    std::vector<QWidget*> tabOrder_; // every control, in the order of the Tab key
    // Each column's pieces from the top, and how tall each is made.
    std::array<std::vector<std::pair<QWidget*, int>>, 2> pieces_;
    bool soundDevice_ = true;
    bool filling_ = false; // setSettings is at work: no control reports
    QString writeError_;
    QString scaleNote_;
    void showNotes();
    QWidget* errorPanel_ = nullptr;
    OnChanged onChanged_;
    std::function<void()> onClosed_;
    std::function<void()> onWatch_;
    std::function<void()> onHowToPlay_;
};

} // namespace tottle
