// The panel's widgets on their own, in an off-screen application: what the
// name box lets in, which keys the box and the OK button keep, and the panel
// at a game over that the play session brings.
#include "GameRig.h"
#include "scores/HighPanel.h"
#include "scores/HighPanelWidgets.h"
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace tottle {
namespace {

// A parent that records every key that comes up to it.
class KeyWitness : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        ++keys;
        e->accept();
    }
};

bool press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

TEST(HighPanelWidgets, NameBoxTakesNoLineBreaksAndAtMostSixCharacters) {
    THightext box(nullptr);
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString inserted, kept;
    } cases[] = {
        {"Pip", "Pip"},
        {"Pi\r\np\x1A", "Pip"},
        {QString("Zo") + QChar(0x2028) + QChar(0xEB), QString("Zo") + QChar(0xEB)},
        {"Wobbo the baby", "Wobbo "},
        {"\t\n", ""},
        // A character beyond the Basic Multilingual Plane is one of the six.
        {smile, smile},
        {smile + smile + smile + smile + smile + smile + smile, smile.repeated(6)},
        {"Pip" + smile + "abc", "Pip" + smile + "ab"},
        {QString(QChar(0xD83D)) + "Pip" + QChar(0xDE00), "Pip"}, // lone halves are no characters
    };
    for (const Case& c : cases) {
        box.clear();
        box.insert(c.inserted); // as a paste does
        EXPECT_EQ(box.text(), c.kept) << c.inserted.toStdString();
    }
}

// A full box takes no more keys, wherever its cursor stands; what is put in
// is cut, never what was there.
TEST(HighPanelWidgets, AFullNameBoxKeepsWhatItHolds) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString before;
        int cursor;
        QString typed, after;
        int cursorAfter;
    };
    const Case cases[] = {
        {"Wobbo!", 6, "x", "Wobbo!", 6},
        {"Wobbo!", 2, "x", "Wobbo!", 2},
        {"Wobbo!", 0, smile, "Wobbo!", 0},
        {"Wobbo", 2, "xy", "Woxbbo", 3},
        {"Wobbo", 2, smile, "Wo" + smile + "bbo", 4},
        {smile + smile + smile + smile + smile, 2, "xy", smile + "x" + smile.repeated(4), 3},
        {smile.repeated(6), 4, smile, smile.repeated(6), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.before + " + " + c.typed).toStdString());
        THightext box(nullptr);
        box.setText(c.before);
        box.setCursorPosition(c.cursor);
        press(&box, Qt::Key_unknown, c.typed);
        EXPECT_EQ(box.text(), c.after);
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter);
    }
}

TEST(HighPanelWidgets, NameBoxTypesKeysAndKeepsThemAll) {
    KeyWitness parent;
    auto* box = new THightext(&parent);
    std::vector<int> handled;
    box->setOnKeyDown([&](int key) { handled.push_back(key); });
    const int kept[] = {Qt::Key_F1,  Qt::Key_F2, Qt::Key_F5,   Qt::Key_Escape,
                        Qt::Key_Tab, Qt::Key_Up, Qt::Key_Space};
    for (int key : kept) EXPECT_TRUE(press(box, key, key == Qt::Key_Space ? " " : ""));
    EXPECT_TRUE(press(box, Qt::Key_unknown, "A"));
    EXPECT_EQ(box->text(), " A");
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(press(box, Qt::Key_Return));
    EXPECT_TRUE(press(box, Qt::Key_Enter));
    EXPECT_EQ(handled, (std::vector<int>{13, 13}));
    EXPECT_EQ(parent.keys, 0);
}

TEST(HighPanelWidgets, OkButtonClicksOnEnterAndSpaceAndKeepsTheRest) {
    KeyWitness parent;
    auto* button = new TButton("Buttonok", "OK", &parent, TButton::Tab::StaysHere);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    for (int key : {Qt::Key_F2, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_A})
        EXPECT_TRUE(press(button, key));
    EXPECT_EQ(clicks, 0);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) press(button, key);
    EXPECT_EQ(clicks, 3); // at the press, with no release
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(parent.keys, 0);
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
}

// A widget's Visible flag, as the play session reads and sets the panel's.
class WidgetView : public Showable {
public:
    explicit WidgetView(QWidget& w) : w_(w) {}
    bool isShown() const override { return !w_.isHidden(); }
    void setShown(bool on) override { w_.setVisible(on); }

private:
    QWidget& w_;
};

// The real panel in a game that the play session ends, as the tick ends it.
struct PanelAtGameOver : HighScoreHost {
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    Timer high{scheduler, "TimerHigh", 500, true};
    std::vector<bool> highAndQuit;
    THighPanel panel{nullptr, *this, high}; // no file read: the default table
    WidgetView panelView{panel};
    test::GameRig rig{test::RigScores{panel, panelView, panel.PanelOK()}};

    // A game under way, its score and level as the labels show them.
    void play(const char* level, const char* point) {
        rig.maze(1, test::openMaze());
        rig.start();
        rig.tick();
        rig.levelText.setCaption(level);
        rig.point.setCaption(point);
        rig.sounds.clear();
    }
    std::string PointCaption() const override { return rig.point.caption(); }
    std::int32_t LevelNo() const override { return rig.game.state.LevelNo; }
    void setHighAndQuitEnabled(bool on) override { highAndQuit.push_back(on); }
};

TEST(HighPanelGameOver, ResultEqualToEntryNineOnlyShowsTheTable) {
    PanelAtGameOver f;
    f.play("1", "0");
    ASSERT_TRUE(f.rig.timerSpel.enabled());
    f.rig.session.GameOver();
    EXPECT_EQ(f.rig.sounds, std::vector<std::string>{"loop 9"});
    EXPECT_EQ(f.rig.timerSpel.interval(), 1000);
    EXPECT_FALSE(f.rig.timerSpel.enabled());
    EXPECT_EQ(f.rig.s().LevelNo, 1);
    EXPECT_FALSE(f.panel.isHidden());
    EXPECT_TRUE(f.panel.panelOKVisible());
    EXPECT_FALSE(f.panel.nameEntryPending());
    EXPECT_FALSE(f.panel.hightextEnabled());
    EXPECT_TRUE(f.highAndQuit.empty());
    EXPECT_EQ(f.rig.session.state(), PlayState::Title);
}

TEST(HighPanelGameOver, BetterResultStartsTheNameEntry) {
    PanelAtGameOver f;
    f.play("1", "5");
    f.rig.session.GameOver();
    EXPECT_TRUE(f.panel.nameEntryPending());
    EXPECT_TRUE(f.panel.hightextEnabled());
    EXPECT_EQ(f.highAndQuit, std::vector<bool>{false});
    EXPECT_EQ(f.rig.session.state(), PlayState::NameEntry);
    f.panel.ImageHighClick(); // F2 leaves the entry alone
    EXPECT_FALSE(f.panel.isHidden());
    EXPECT_TRUE(f.panel.nameEntryPending());
    EXPECT_EQ(f.rig.session.handle(Command::Start), Outcome::Refused);
    // A replay's end closes the entry without a name.
    EXPECT_EQ(f.rig.session.replayEnd(), Outcome::Title);
    EXPECT_FALSE(f.panel.nameEntryPending());
    EXPECT_FALSE(f.panel.hightextEnabled());
    EXPECT_EQ(f.highAndQuit, (std::vector<bool>{false, true}));
    EXPECT_TRUE(f.panel.isHidden());
    EXPECT_EQ(f.rig.session.state(), PlayState::Title);
}

} // namespace
} // namespace tottle
