#pragma once
#include "KeptGames.h"
#include "Viewing.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLabel;
class QMessageBox;
class QPushButton;
class QTableWidget;

namespace tottle {

// The kept games: the copies of finished games in the recordings' folder,
// newest first, with the date each ended, the level reached, the points and
// the game's length; Watch plays the chosen one, Delete asks, then removes
// that file and no other. A copy that cannot be played says why in its row. A
// dialog of the game's window: above it, and closed with it.
class KeptGamesWindow : public QDialog {
public:
    KeptGamesWindow(QWidget* mainWindow, std::string folder,
                    std::function<void(const QString&)> watch);
    ~KeptGamesWindow() override;
    // The game that measures each copy's length in a headless pass: this
    // program unless another is named (a test names the game's).
    void setGame(const QString& program) { game_ = program; }
    // Reads the folder again (each time the window opens).
    void refresh();
    // The games as listed, for a script's or a test's eye.
    const std::vector<KeptGame>& games() const { return games_; }
    QTableWidget* table() const { return table_; }
    // What a copy's row says in its last column: the length, or why it
    // cannot be played.
    QString note(int row) const;
    void watchChosen();
    // Asks whether to delete the chosen copy (the question, open until
    // answered, is question()); Yes deletes the file the question named, if
    // it is still the one listed.
    void deleteChosen();
    QMessageBox* question() const { return question_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void choose();
    void measure(std::size_t row);
    void deleteGame(const KeptGame& g);
    std::string folder_;
    QString game_;
    std::function<void(const QString&)> watch_;
    std::vector<KeptGame> games_;
    std::vector<std::optional<std::string>> broken_; // why a copy cannot be played
    // The lengths found, by file and time: a pass over a copy runs once.
    std::map<std::pair<std::string, std::int64_t>, std::optional<GameTimes>> lengths_;
    QTableWidget* table_;
    QPushButton *watchButton_, *deleteButton_;
    QLabel *place_, *error_;
    QPointer<QMessageBox> question_;
};

} // namespace tottle
