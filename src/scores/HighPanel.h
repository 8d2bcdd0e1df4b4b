#pragma once
#include "HighScoreTable.h"
#include "play/PlaySession.h"
#include "toolkit/Clock.h"
#include "toolkit/Observers.h"
#include "toolkit/Widgets.h"
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tottle {

class Json;

// What the high-score panel needs of the main window.
class HighScoreHost {
public:
    virtual ~HighScoreHost() = default;
    virtual std::string PointCaption() const = 0;
    virtual std::int32_t LevelNo() const = 0;
    // Enables or disables the menu areas ImageHigh and ImageQuit.
    virtual void setHighAndQuitEnabled(bool on) = 0;
};

// HighPanel: the nine-entry table, its name entry and its running highlight.
// A game's end comes from the play session, which asks the table whether the
// result enters it and hides PanelOK for the name.
class THighPanel : public QWidget, public ScoreKeeper {
public:
    // The table's file is read from and saved into folder, the game folder
    // (empty: the working directory).
    THighPanel(QWidget* parent, HighScoreHost& host, Timer& timerHigh, std::string folder = {});
    ~THighPanel() override;

    // Handlers, named after the widget and the event.
    void ReadHighScores();
    void ImageHighClick();
    void HightextKeyDown(int key); // Hightext, the name box: acts on VirtualKey::Return alone
    void ButtonokClick();          // Buttonok, the panel's OK
    void TimerHighTimer();
    // The panel's background: a copy of the credits' picture, asked for when
    // the panel is first shown.
    void setBackgroundPicture(std::function<QPixmap()> picture);
    // Makes the panel's widgets now; they are made when it is first shown.
    void ensureWidgets();
    // Escape on the focused OK button clicks it.
    void setEscapeClicksOk(bool on);
    // After the game's scale changed: the list's lines and the background.
    void applyScale();
    void setVisible(bool visible) override;
    // Plays from this table instead of the file's, and never writes the file
    // (a replay plays from the table its recording started with).
    void playFromTable(const HighScoreTable& table);
    // Back to the file's table, read again, and saving to the file.
    void playFromFile();
    // While playing from a table: the table the n-th name entered (from 1)
    // wrote in the recorded run, when its save found another game's table;
    // none when it did not.
    void setSavedTables(std::function<std::optional<HighScoreTable>(int n)> tables);
    // Told when the n-th name's save found another game's table and sorted
    // the entry into it: the table written.
    Observers<int, const HighScoreTable&> tableMerged;

    // ScoreKeeper: the table's part in a game's end.
    bool enters(std::int32_t level, std::int32_t points) const override;
    void openNameEntry() override;
    void closeNameEntry() override;
    // PanelOK's visibility, as the play session reads and sets it.
    Showable& PanelOK();

    bool panelOKVisible() const;
    std::array<std::pair<std::int32_t, std::int32_t>, 9> highScores() const;
    std::vector<std::string> highList() const; // UTF-8
    int highWhite() const;                     // 1..9, 0 if none
    std::string hightext() const;              // UTF-8
    bool hightextEnabled() const;
    // The table as the panel shows it.
    const HighScoreTable& table() const;
    // The panel's parts of the dump (HighPanelDump.cpp), each a run of fields
    // in the dump's order: whether it and its OK strip show (highPanel,
    // panelOK); the name box (hightext, hightextEnabled); the table and its
    // white row (highScores, highList, highWhite).
    void dumpShown(Json& j) const;
    void dumpNameEntry(Json& j) const;
    void dumpTable(Json& j) const;
    // A result waits for its name: the OK strip is hidden and the name box is
    // open. Quitting or starting must wait until Enter ends the entry.
    bool nameEntryPending() const;

private:
    void createWidgets();
    void showLines();
    void showWhite();
    void endNameEntry();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace tottle
