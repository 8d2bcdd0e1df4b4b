/*
 * Shows the kept games in a dialog, from which one can be watched or deleted. Each showing runs
 * refresh, which reads the folder, fills games_, broken_ and the table so that one index means one
 * copy in all three, and starts a measuring pass for a playable copy of unknown length. The
 * answers arrive later and find their row by file name and time. Selection changes go through
 * choose, which sets the buttons, and a delete goes from the question to deleteGame and back to
 * refresh.
 */
#include "KeptGamesWindow.h"
#include "Recording.h"
#include "ReplayWatch.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Scale.h"
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <unistd.h>

namespace tottle {

namespace {

// Columns comes last and so equals the number of columns; the table is built with it.
enum Column { Date, Level, Points, Length, Columns };

// Whether a copy plays at all, before the player chooses it: it is read
// through and checked as --replay reads it.
std::optional<std::string> whyNotPlayable(const KeptGame& g) {
    RecordingFile f = openRecording(g.path);
    // A recording that reads well comes back with its descriptor open. Only the verdict is wanted
    // here, so it is closed at once.
    if (f.fd >= 0) ::close(f.fd);
    // Asked before read.ok: a file can read well and still carry a fileError, as when it is over
    // the size limit.
    if (!f.fileError.empty()) return f.fileError;
    if (!f.read.ok) return "line " + std::to_string(f.read.line) + ": " + f.read.error;
    return std::nullopt;
}

} // namespace

KeptGamesWindow::KeptGamesWindow(QWidget* mainWindow, std::string folder,
                                 std::function<void(const QString&)> watch)
    : QDialog(mainWindow), folder_(std::move(folder)), watch_(std::move(watch)) {
    setObjectName(QStringLiteral("FormKept"));
    setProperty(OutsideTheGameKey, true);
    setWindowTitle(QStringLiteral("Kept games"));
    auto* box = new QVBoxLayout(this);
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("Tablekept"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Ended"), QStringLiteral("Level"),
                                       QStringLiteral("Points"), QStringLiteral("Length")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    box->addWidget(table_);
    place_ = new QLabel(this);
    place_->setObjectName(QStringLiteral("Labelplace"));
    place_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place_->setWordWrap(true);
    box->addWidget(place_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("Labelerror"));
    error_->setWordWrap(true);
    error_->hide();
    box->addWidget(error_);
    auto* row = new QHBoxLayout;
    watchButton_ = new QPushButton(QStringLiteral("&Watch"), this);
    watchButton_->setObjectName(QStringLiteral("Buttonwatch"));
    deleteButton_ = new QPushButton(QStringLiteral("&Delete"), this);
    deleteButton_->setObjectName(QStringLiteral("Buttondelete"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Buttonclose"));
    row->addWidget(watchButton_);
    row->addWidget(deleteButton_);
    row->addStretch();
    row->addWidget(close);
    box->addLayout(row);
    connect(watchButton_, &QPushButton::clicked, this, [this] { watchChosen(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteChosen(); });
    // Hiding keeps the object and its lengths_, so the next showing need not measure the same
    // files again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { choose(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { watchChosen(); });
}

// The passes still measuring end first, unheard: their answers would come to
// a list already gone.
KeptGamesWindow::~KeptGamesWindow() {
    // findChildren returns a list of its own, so deleting the children in the loop does not
    // disturb it.
    for (QProcess* pass : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        // Before the kill, since a killed process still reports that it finished.
        pass->disconnect();
        pass->kill();
        pass->waitForFinished(1000);
        delete pass;
    }
}

void KeptGamesWindow::showEvent(QShowEvent* e) {
    // Drawn at the game's scale, as its other windows are.
    const scale::Scale s = scale::of(this);
    // The scale is read at each showing, and the sizes below follow from it.
    setFont(pixelFont("MS Sans Serif", s.px(13)));
    table_->setMinimumSize(s.px(560), s.px(300));
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + s.px(8));
    layout()->setContentsMargins(s.px(9), s.px(9), s.px(9), s.px(9));
    layout()->setSpacing(s.px(6));
    QDialog::showEvent(e);
    // Filled before adjustSize, so that the size takes in the new rows and texts.
    refresh();
    // Over the middle of the game's window, at the size its scale gives it.
    adjustSize();
    // A spontaneous show comes from the window system, as when a minimized window is restored; the
    // dialog then stays where the player put it.
    if (const QWidget* game = parentWidget(); game && !e->spontaneous())
        move(game->geometry().center() - rect().center());
}

void KeptGamesWindow::refresh() {
    std::string error;
    games_ = folder_.empty() ? std::vector<KeptGame>{} : keptGames(folder_, &error);
    broken_.clear();
    table_->setRowCount(static_cast<int>(games_.size()));
    for (std::size_t i = 0; i < games_.size(); ++i) {
        const KeptGame& g = games_[i];
        const int r = static_cast<int>(i);
        table_->setItem(r, Date, new QTableWidgetItem(QString::fromStdString(g.date)));
        table_->setItem(r, Level, new QTableWidgetItem(QString::number(g.level)));
        table_->setItem(r, Points, new QTableWidgetItem(QString::number(g.points)));
        for (int c : {Level, Points})
            table_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Must be stored before note and measure below: note reads broken_ for the row's text, and
        // a copy with a fault is not measured.
        broken_.push_back(whyNotPlayable(g));
        table_->setItem(r, Length, new QTableWidgetItem(note(r)));
        if (!broken_.back()) measure(i);
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(Date, QHeaderView::Stretch);
    if (folder_.empty())
        place_->setText(QStringLiteral("No folder for the recordings: no games are kept."));
    else
        place_->setText(
            games_.empty()
                ? QStringLiteral("No game kept yet in %1").arg(QString::fromStdString(folder_))
                : QStringLiteral("The files are in %1").arg(QString::fromStdString(folder_)));
    error_->setVisible(!error.empty());
    error_->setText(QString::fromStdString(error));
    // The newest copy is chosen, as the list is sorted that way.
    if (!games_.empty()) table_->selectRow(0);
    // Called outright: an empty list, or a row that was selected already, may give no selection
    // signal, and the buttons must still match the new list.
    choose();
}

// Picks the text by what is known so far: a fault found on reading, then no answer yet (an
// ellipsis), then a pass that gave no times, then the length. A row outside the list gives an
// empty text.
QString KeptGamesWindow::note(int row) const {
    const auto i = static_cast<std::size_t>(row);
    if (i >= games_.size()) return {};
    if (i < broken_.size() && broken_[i])
        return QStringLiteral("cannot be played: %1").arg(QString::fromStdString(*broken_[i]));
    // The time is part of the key, so a file replaced under the same name is looked up as a new
    // one.
    const auto found = lengths_.find({games_[i].name, games_[i].keptAt});
    if (found == lengths_.end()) return QStringLiteral("\u2026");
    if (!found->second) return QStringLiteral("cannot be played to its end");
    const ShownPart p = shownPart(*found->second);
    return QString::fromStdString(clockText(p.to - p.from));
}

// Each copy's length takes a headless pass over it, in the background.
void KeptGamesWindow::measure(std::size_t row) {
    const KeptGame g = games_[row];
    // Captured by value for the answer: by the time it comes, a refresh may have put another copy
    // at this row.
    const auto key = std::make_pair(g.name, g.keptAt);
    // An entry without a value counts too: a copy whose pass failed is not tried again.
    if (lengths_.count(key)) return;
    findGameTimes(
        this, QString::fromStdString(g.path),
        [this, key](std::optional<GameTimes> t) {
            // Stored first, since note reads it from lengths_. It is kept even when no row shows
            // the copy any more.
            lengths_[key] = t;
            for (std::size_t i = 0; i < games_.size(); ++i)
                if (std::make_pair(games_[i].name, games_[i].keptAt) == key &&
                    table_->item(int(i), Length))
                    table_->item(static_cast<int>(i), Length)->setText(note(static_cast<int>(i)));
        },
        game_);
}

void KeptGamesWindow::choose() {
    const int r = table_->currentRow();
    // The table can have a current row with nothing selected, so both are asked.
    const bool any =
        r >= 0 && r < static_cast<int>(games_.size()) && table_->selectionModel()->hasSelection();
    // A copy that cannot be played can still be deleted.
    watchButton_->setEnabled(any && !broken_[static_cast<std::size_t>(r)]);
    deleteButton_->setEnabled(any);
}

void KeptGamesWindow::watchChosen() {
    // Tested here again because a double click comes straight to this method, whatever the Watch
    // button's state.
    const int r = table_->currentRow();
    if (r < 0 || r >= static_cast<int>(games_.size()) || broken_[static_cast<std::size_t>(r)])
        return;
    if (watch_) watch_(QString::fromStdString(games_[static_cast<std::size_t>(r)].path));
}

void KeptGamesWindow::deleteChosen() {
    const int r = table_->currentRow();
    // question_ becomes null by itself once the closed box is deleted, so one question at most is
    // open at a time.
    if (r < 0 || r >= static_cast<int>(games_.size()) || question_) return;
    // The question names one file; that file alone is deleted, whatever the
    // list shows by the time it is answered.
    const KeptGame g = games_[static_cast<std::size_t>(r)];
    question_ = new QMessageBox(
        QMessageBox::Question, QStringLiteral("Delete a kept game"),
        QStringLiteral("Delete the game that ended %1 on level %2 with %3 points?\n\n%4")
            .arg(QString::fromStdString(g.date))
            .arg(g.level)
            .arg(g.points)
            .arg(QString::fromStdString(g.path)),
        QMessageBox::Yes | QMessageBox::No, this);
    question_->setObjectName(QStringLiteral("MessageDelete"));
    question_->setProperty(OutsideTheGameKey, true);
    // Enter alone leaves the file in place.
    question_->setDefaultButton(QMessageBox::No);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    connect(question_, &QMessageBox::finished, this, [this, g](int answer) {
        if (answer == QMessageBox::Yes) deleteGame(g);
    });
    // Returns at once; the answer comes through finished, while the event loop runs on.
    question_->open();
}

void KeptGamesWindow::deleteGame(const KeptGame& g) {
    const std::string why = deleteKeptGame(g);
    // The row is looked up before refresh replaces the list. Selecting the same number afterwards
    // lands on the copy that moved up: with row 2 of five deleted, the old row 3 is chosen. After
    // deleting the last row the number is out of range, and refresh's choice of row 0 stands.
    int row = 0;
    for (std::size_t i = 0; i < games_.size(); ++i)
        if (games_[i].name == g.name) row = static_cast<int>(i);
    refresh();
    // Only after refresh, which sets error_ from its own reading of the folder and would wipe this
    // reason out.
    if (!why.empty()) {
        error_->setText(QString::fromStdString(why));
        error_->show();
    }
    if (row < table_->rowCount()) table_->selectRow(row);
}

} // namespace tottle
