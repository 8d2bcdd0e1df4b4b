// The list of kept games: newest first with the date, the level, the points
// and the length a headless pass of the game finds; a copy that cannot be
// played says why and cannot be watched; Watch names the chosen file; Delete
// asks, and Yes deletes the file it asked about and no other.
#include "replay/KeptGamesWindow.h"
#include "TempFolder.h"
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tottle;
using tottle::test::TempFolder;

namespace {

// A game started at 2 s that ran 3 s more, on a maze of its own.
const char* const Playable = "# tottle replay 1\n# seed 3\n# settings none\nwait 2000\nkey F1\n"
                             "# maze 1 3\n#| A maze\n#| XXXXX\n#| XSOFX\nwait 3000\n";

void keep(const TempFolder& tmp, const std::string& name, const std::string& text, int hoursAgo) {
    tmp.write(name, text);
    fs::last_write_time(tmp.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

struct Listed {
    TempFolder tmp;
    std::vector<QString> watched;
    std::unique_ptr<KeptGamesWindow> window;
    Listed() {
        keep(tmp, "2027-05-06-070809-L12-3456.tts", Playable, 1);
        keep(tmp, "2027-05-05-100000-L2-80.tts", "# tottle replay 1\n# seed x\n", 3);
        keep(tmp, "2027-05-04-100000-L1-0.tts", Playable, 5);
        tmp.write("last.tts", Playable);
        window = std::make_unique<KeptGamesWindow>(
            nullptr, tmp.path().string(), [this](const QString& f) { watched.push_back(f); });
        window->setGame(QStringLiteral(TOTTLE_BINARY));
        window->show();
        QApplication::processEvents();
    }
    QString cell(int row, int column) const {
        const QTableWidgetItem* i = window->table()->item(row, column);
        return i ? i->text() : QString();
    }
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST(KeptGamesWindow, ListsNewestFirstWithTheirLengthAndWhereTheyAre) {
    Listed l;
    QTableWidget* t = l.window->table();
    ASSERT_EQ(t->rowCount(), 3); // last.tts is the run, not a kept game
    const char* rows[][3] = {{"2027-05-06 07:08:09", "12", "3456"},
                             {"2027-05-05 10:00:00", "2", "80"},
                             {"2027-05-04 10:00:00", "1", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(l.cell(r, c), QString::fromLatin1(rows[r][c]));
    // The game's own pass measures the copies it can play: the game shown,
    // from its start to the recording's end.
    QTRY_COMPARE_WITH_TIMEOUT(l.cell(0, 3), QStringLiteral("0:03"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(l.cell(2, 3), QStringLiteral("0:03"), 20000);
    EXPECT_TRUE(l.cell(1, 3).startsWith(QStringLiteral("cannot be played: line 2")))
        << l.cell(1, 3).toStdString();
    const auto* place = l.window->findChild<QLabel*>(QStringLiteral("Labelplace"));
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->text().contains(QString::fromStdString(l.tmp.path().string())));

    // Watch plays the chosen copy; one that cannot be played cannot be watched.
    t->selectRow(2);
    l.button("Buttonwatch")->click();
    t->selectRow(1);
    EXPECT_FALSE(l.button("Buttonwatch")->isEnabled());
    l.window->watchChosen();
    ASSERT_EQ(l.watched.size(), 1u);
    EXPECT_EQ(l.watched[0].toStdString(), l.tmp.file("2027-05-04-100000-L1-0.tts"));
}

TEST(KeptGamesWindow, DeleteAsksAndDeletesTheFileItAskedAboutAlone) {
    Listed l;
    const std::vector<std::string> all = l.tmp.names();
    l.window->table()->selectRow(1);
    l.button("Buttondelete")->click();
    QMessageBox* q = l.window->question();
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->text().contains(QStringLiteral("2027-05-05 10:00:00")))
        << q->text().toStdString();
    EXPECT_TRUE(q->text().contains(QStringLiteral("level 2 with 80 points")));
    // No, or closing the question, deletes nothing.
    q->button(QMessageBox::No)->click();
    QApplication::processEvents();
    EXPECT_EQ(l.tmp.names(), all);

    // The list moves on while the question is open (another row chosen, the
    // folder read again with a new game kept): Yes deletes the file named.
    l.button("Buttondelete")->click();
    ASSERT_TRUE(l.window->question());
    keep(l.tmp, "2027-05-07-090000-L4-500.tts", Playable, 0);
    l.window->refresh();
    l.window->table()->selectRow(0);
    l.window->question()->button(QMessageBox::Yes)->click();
    QApplication::processEvents();
    EXPECT_EQ(l.tmp.names(), (std::vector<std::string>{
                                 "2027-05-04-100000-L1-0.tts", "2027-05-06-070809-L12-3456.tts",
                                 "2027-05-07-090000-L4-500.tts", "last.tts"}));
    ASSERT_EQ(l.window->table()->rowCount(), 3);
    EXPECT_EQ(l.cell(0, 0), QStringLiteral("2027-05-07 09:00:00"));
}
