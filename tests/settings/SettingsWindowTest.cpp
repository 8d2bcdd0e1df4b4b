/*
 * Drives a real TFormSettings with key presses, mouse clicks and direct calls, then checks what
 * its controls show and what it reports. The fixture makes the window before each test and hooks
 * two callbacks: one adds each reported change to a list, the other counts closings. A user's
 * change is checked on both sides, in the recorded report and in what settings() returns, while
 * setSettings must fill the controls without a report. Tests that depend on the focus or on
 * visible controls call showActive first, since a new window starts hidden.
 */
#include "settings/SettingsWindow.h"
#include "AllChanged.h"
#include "toolkit/Keys.h"
#include "toolkit/widgets/Button.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tottle;

namespace {

// A control of the window, by its name.
template <class W> W* named(const QWidget& window, const char* name) {
    // The search goes down through the boxes and matches the class as well as the name, so a
    // control turned into another kind of widget fails here too. The check is an EXPECT because an
    // ASSERT can't be used in a function that returns a value; after a failure the caller gets
    // null.
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// One report, copied when it arrives, so later changes in the window don't alter it. The callback
// fills it by position, so the fields must stay in the order settings, group, key.
struct Change {
    Settings settings;
    std::string group, key;
};

// Every setting away from its default, with the W A S D keys.
Settings allChanged() {
    // The key set is replaced whole, not just its kind, so no own keys from the shared helper
    // remain. The test that uses this expects the list to read either WASD or Arrows.
    Settings s = test::allChanged();
    s.keys = KeySet{};
    s.keys.kind = KeySetKind::Wasd;
    return s;
}

// A fresh window that records what it reports.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Also called by hand inside a test's loop, to start each case with a new window. That is why
    // the list and the counter are emptied here, although googletest makes a new fixture for each
    // test.
    void SetUp() override {
        changes.clear();
        closed = 0;
        form = std::make_unique<TFormSettings>();
        form->setOnChanged([this](const Settings& s, const char* group, const char* key) {
            changes.push_back({s, group, key});
        });
        form->setOnClosed([this] { ++closed; });
    }
    // Showing and activating take effect through events, so they are processed before returning.
    // Without an active window QApplication::focusWidget() may be null, and the tests send keys to
    // the widget it returns.
    void showActive() {
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<TFormSettings> form;
    std::vector<Change> changes;
    int closed = 0;
};

// The state before anyone calls a setter, apart from the two callbacks of the fixture. Buttonwatch
// is disabled because no action for watching has been set.
TEST_F(SettingsWindowTest, TheWindowAsItIsMade) {
    EXPECT_EQ(form->objectName(), "FormSettings");
    EXPECT_EQ(form->windowTitle(), "Settings - Wobbo the baby");
    EXPECT_EQ(form->size(), QSize(533, 476));
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(form->settings(), Settings{});
    EXPECT_EQ(named<QComboBox>(*form, "Comboscale")->currentText(), "Auto (fill)");
    EXPECT_EQ(form->writeError(), "");
    EXPECT_FALSE(form->Buttonwatch->isEnabled());
}

// The order of the two rounds matters. A new window already shows the defaults, so starting with
// them would prove little; the changed settings come first, then the defaults must bring each
// control back. The list of changes is checked once at the end and covers both rounds.
TEST_F(SettingsWindowTest, SetSettingsFillsEveryControlAndReportsNothing) {
    for (const Settings& s : {allChanged(), Settings{}}) {
        form->setSettings(s);
        EXPECT_EQ(form->settings(), s);
        // The rows of the list must stand in the order of ScaleChoice's values, because the value
        // itself is taken as the row. Reordering one without the other fails here.
        EXPECT_EQ(named<QComboBox>(*form, "Comboscale")->currentIndex(), static_cast<int>(s.scale));
        EXPECT_EQ(named<QComboBox>(*form, "Combowindow")->currentText(),
                  s.window == WindowMode::Window ? "Window" : "Full screen");
        EXPECT_EQ(named<QCheckBox>(*form, "Checkmusic")->isChecked(), s.music);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkeffects")->isChecked(), s.effects);
        EXPECT_EQ(named<QSlider>(*form, "Slidervolume")->value(), s.volume);
        EXPECT_EQ(named<QLabel>(*form, "Labelvolume")->text(), QString::number(s.volume));
        EXPECT_EQ(named<QCheckBox>(*form, "Checkpausefocus")->isChecked(), s.pauseOnFocusLoss);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkpauseeditor")->isChecked(), s.pauseInEditor);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkpausesettings")->isChecked(), s.pauseInSettings);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkescape")->isChecked(), s.escapeCloses);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkpreview")->isChecked(), s.showMazePreview);
        EXPECT_EQ(named<QCheckBox>(*form, "Checkaskdiscard")->isChecked(), s.askBeforeDiscard);
        EXPECT_EQ(form->Combokeys->currentText(),
                  s.keys.kind == KeySetKind::Wasd ? "WASD" : "Arrows");
    }
    // The caption uses the multiplication sign, not the letter x, so it is written as an escape
    // and decoded from UTF-8.
    EXPECT_EQ(named<QComboBox>(*form, "Comboscale")->itemText(3), QString::fromUtf8("2\u00d7"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SettingsWindowTest, EachControlTheKeyboardChangesReportsItsKey) {
    // One key press on one control and the single report it must cause. The function changes only
    // the expected setting on a default Settings, and the whole struct is then compared, so a
    // control that also disturbs another setting fails.
    struct Case {
        const char* control;
        Qt::Key key;
        const char* group;
        const char* name;
        void (*expect)(Settings&); // from the defaults
    };
    // Each row starts from the defaults, so it also pins them: Space must turn music off but
    // pauseOnFocusLoss on. The volume has two rows: Left must land on 95, and Home, from the
    // default again and not from 95, on 0.
    const Case cases[] = {
        {"Comboscale", Qt::Key_Down, "display", "scale",
         [](Settings& s) { s.scale = ScaleChoice::Whole; }},
        {"Combowindow", Qt::Key_Down, "display", "window",
         [](Settings& s) { s.window = WindowMode::Window; }},
        {"Checkmusic", Qt::Key_Space, "sound", "music", [](Settings& s) { s.music = false; }},
        {"Checkeffects", Qt::Key_Space, "sound", "effects", [](Settings& s) { s.effects = false; }},
        {"Slidervolume", Qt::Key_Left, "sound", "volume", [](Settings& s) { s.volume = 95; }},
        {"Slidervolume", Qt::Key_Home, "sound", "volume", [](Settings& s) { s.volume = 0; }},
        {"Checkpausefocus", Qt::Key_Space, "play", "pauseOnFocusLoss",
         [](Settings& s) { s.pauseOnFocusLoss = true; }},
        {"Checkpauseeditor", Qt::Key_Space, "play", "pauseInEditor",
         [](Settings& s) { s.pauseInEditor = true; }},
        {"Checkpausesettings", Qt::Key_Space, "play", "pauseInSettings",
         [](Settings& s) { s.pauseInSettings = false; }},
        {"Checkescape", Qt::Key_Space, "play", "escapeCloses",
         [](Settings& s) { s.escapeCloses = false; }},
        {"Checkpreview", Qt::Key_Space, "editor", "showPreview",
         [](Settings& s) { s.showMazePreview = false; }},
        {"Checkaskdiscard", Qt::Key_Space, "editor", "askBeforeDiscard",
         [](Settings& s) { s.askBeforeDiscard = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A new window for each row, otherwise the changes of earlier rows would still be in the
        // settings and in the list, and neither the expected struct nor the count of one would
        // match.
        SetUp();
        showActive();
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_TRUE(w);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, c.key);
        Settings expected;
        c.expect(expected);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].group, c.group);
        EXPECT_EQ(changes[0].key, c.name);
        EXPECT_EQ(changes[0].settings, expected);
        EXPECT_EQ(form->settings(), expected);
    }
}

// Setting the slider down stands for holding its handle with the mouse. The number beside it
// follows at once, but the report waits for the release: moving over 90, 70 and 40 gives one
// report, with 40.
TEST_F(SettingsWindowTest, ADraggedSliderReportsOnceWhenLetGo) {
    named<QSlider>(*form, "Slidervolume")->setSliderDown(true);
    for (int v : {90, 70, 40}) named<QSlider>(*form, "Slidervolume")->setValue(v);
    EXPECT_EQ(named<QLabel>(*form, "Labelvolume")->text(), "40");
    EXPECT_TRUE(changes.empty());
    named<QSlider>(*form, "Slidervolume")->setSliderDown(false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].key, "volume");
    EXPECT_EQ(changes[0].settings.volume, 40);
}

TEST_F(SettingsWindowTest, TabGoesThroughTheControlsInTurn) {
    showActive();
    ASSERT_EQ(QApplication::focusWidget(), named<QComboBox>(*form, "Comboscale"));
    // The names reached by each press, starting from Comboscale, which has the focus when the
    // window is shown. The last press must come back there, so the thirteen names close the
    // circle. Buttonwatch, Buttonhelp and Buttonkeys are not in it, as with the defaults and no
    // actions set they can't take the focus.
    const char* const order[] = {
        "Combowindow",      "Checkmusic",         "Checkeffects", "Slidervolume", "Checkpausefocus",
        "Checkpauseeditor", "Checkpausesettings", "Checkescape",  "Combokeys",    "Checkpreview",
        "Checkaskdiscard",  "Buttonclose",        "Comboscale"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
    // With something to watch, the replay's button takes its turn too.
    form->setOnWatchLastGame([] {});
    // In the round above, Tab went from this list straight to Checkpreview; now Buttonwatch must
    // come between them.
    form->Combokeys->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Combokeys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Buttonwatch);
    // With own keys, their Choose button too.
    Settings own;
    // Buttonkeys must come before Buttonwatch, which is still enabled from the step above.
    own.keys.kind = KeySetKind::Own;
    form->setSettings(own);
    form->Combokeys->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Combokeys, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Buttonkeys);
}

TEST_F(SettingsWindowTest, TheErrorLineShowsTheLastSavesErrorAndClears) {
    showActive();
    const QString error = QStringLiteral(
        "/home/wobbo/.config/tottle/tottle.conf: cannot save: No space left on device");
    form->setWriteError(error);
    EXPECT_EQ(form->writeError(), error);
    EXPECT_TRUE(form->Labelerror->isVisible());
    // Zero width spaces in the label give a long path places to wrap without being seen. They are
    // taken out of a copy of the text before comparing, while writeError() must return the message
    // without them.
    EXPECT_EQ(form->Labelerror->text().remove(QChar(0x200b)), error);
    form->setWriteError(QString());
    EXPECT_EQ(form->writeError(), "");
    EXPECT_FALSE(form->Labelerror->isVisible());
}

// A refused scale is told in the same place, above a save's error, and each
// clears on its own.
TEST_F(SettingsWindowTest, TheRefusedScaleIsToldBesideTheSavesError) {
    showActive();
    const QString note = QString::fromUtf8(
        "2\u00d7 does not fit the screen's 1920 \u00d7 1040 free pixels: the game is drawn at "
        "1\u00d7");
    const QString error = QStringLiteral("tottle.conf: cannot save: No space left on device");
    form->setScaleNote(note);
    EXPECT_TRUE(form->Labelerror->isVisible());
    EXPECT_EQ(form->Labelerror->text().remove(QChar(0x200b)), note);
    form->setWriteError(error);
    // Both messages share one label, the note first and the error on the next line. Clearing the
    // note must leave the error alone, and the label hides only when both are empty.
    EXPECT_EQ(form->Labelerror->text().remove(QChar(0x200b)), note + u'\n' + error);
    form->setScaleNote(QString());
    EXPECT_EQ(form->Labelerror->text().remove(QChar(0x200b)), error);
    form->setWriteError(QString());
    EXPECT_FALSE(form->Labelerror->isVisible());
}

TEST_F(SettingsWindowTest, EscapeAndCloseHideTheWindowAndSaySo) {
    // A name for the failure message and one way to close the window. The keys go to different
    // widgets on purpose: a check box, a list and a button each handle keys themselves, and Escape
    // must still get through to the window.
    struct Case {
        const char* what;
        void (*close)(TFormSettings&);
    };
    const Case cases[] = {
        {"Escape on a control",
         [](TFormSettings& f) {
             QTest::keyClick(named<QCheckBox>(f, "Checkmusic"), Qt::Key_Escape);
         }},
        {"Escape on the scale",
         [](TFormSettings& f) {
             QTest::keyClick(named<QComboBox>(f, "Comboscale"), Qt::Key_Escape);
         }},
        {"Escape on the Close button",
         [](TFormSettings& f) { QTest::keyClick(f.Buttonclose, Qt::Key_Escape); }},
        {"Escape on the window", [](TFormSettings& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Close clicked",
         [](TFormSettings& f) { QTest::mouseClick(f.Buttonclose, Qt::LeftButton); }},
        {"Close with the keyboard",
         [](TFormSettings& f) { QTest::keyClick(f.Buttonclose, Qt::Key_Space); }},
        {"closed by the window manager", [](TFormSettings& f) { f.close(); }},
    };
    // The same window is shown again for each way, so closing must hide it and leave it usable.
    // The counter starts from 0 each time and must reach exactly 1: a close that is told twice
    // fails as well as one that isn't told.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed = 0;
        showActive();
        c.close(*form);
        EXPECT_TRUE(form->isHidden());
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(SettingsWindowTest, WatchTheLastGameIsGreyedUntilThereIsOne) {
    int watched = 0;
    form->setOnWatchLastGame([&] { ++watched; });
    EXPECT_TRUE(form->Buttonwatch->isEnabled());
    QTest::mouseClick(form->Buttonwatch, Qt::LeftButton);
    EXPECT_EQ(watched, 1);
    // Taking the action away must grey the button again, not just leave it without effect.
    form->setOnWatchLastGame(nullptr);
    EXPECT_FALSE(form->Buttonwatch->isEnabled());
}

TEST_F(SettingsWindowTest, HowToPlayIsGreyedUntilItOpensSomething) {
    showActive();
    EXPECT_FALSE(form->Buttonhelp->isEnabled());
    EXPECT_EQ(form->Buttonhelp->text(), "How to play");
    int opened = 0;
    form->setOnHowToPlay([&] { ++opened; });
    EXPECT_TRUE(form->Buttonhelp->isEnabled());
    // One click and one press of Space, so two openings: the button must work with the mouse and
    // with the keyboard.
    QTest::mouseClick(form->Buttonhelp, Qt::LeftButton);
    QTest::keyClick(form->Buttonhelp, Qt::Key_Space);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(form->isVisible()); // the Settings window stays
    EXPECT_TRUE(changes.empty());
    // It takes its turn before Close, beside it on the same line.
    form->Buttonhelp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Buttonhelp, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Buttonclose);
    EXPECT_EQ(form->Buttonhelp->geometry().top(), form->Buttonclose->geometry().top());
    EXPECT_LT(form->Buttonhelp->geometry().right(), form->Buttonclose->geometry().left());
    form->setOnHowToPlay(nullptr);
    EXPECT_FALSE(form->Buttonhelp->isEnabled());
}

// Every control is inside the sky's frame, apart from the others, and shows
// its whole caption in the fonts the machine has, with a sound device and
// without one. TOTTLE_SETTINGS_SHOT names a PNG file to write the window to
// (and, without a device, one beside it ending in -nosound.png), for a look.
TEST_F(SettingsWindowTest, EveryControlFitsAndShowsItsWholeCaption) {
    // A long message, so that the error's panel is measured while in use.
    form->setWriteError(QStringLiteral("/home/wobbo/.config/tottle/tottle.conf: cannot save: "
                                       "cannot make the folder /home/wobbo/.config/tottle: "
                                       "Not a directory"));
    showActive();
    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "with a sound device" : "without a sound device");
        form->setSoundDevice(device);
        // The window's area less 12 pixels on each side. At the size it is made with, 533 by 476,
        // that leaves x from 12 to 520 and y from 12 to 463.
        const QRect inside = form->rect().adjusted(12, 12, -12, -12);
        std::vector<std::pair<QString, QRect>> sections;
        // The direct children are each compared with those already seen, so each pair is checked
        // once. Hidden ones count too: their places must be free for when they appear.
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == form->Image1) continue;
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_FALSE(w->objectName().isEmpty());
            EXPECT_TRUE(inside.contains(w->geometry()))
                << w->geometry().x() << "," << w->geometry().y();
            for (const auto& [name, r] : sections)
                EXPECT_FALSE(r.intersects(w->geometry())) << "overlaps " << name.toStdString();
            sections.emplace_back(w->objectName(), w->geometry());
        }
        // Now the controls at any depth, but only visible ones. A widget's geometry is in its
        // parent's coordinates, so it is compared with the parent's own rect. The size hint is the
        // room the caption needs in the current font; if it is larger than the widget, the text
        // would be cut. Labelerror is left out of this measure.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || w == form->Image1 || w == form->Labelerror) continue;
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_LE(l->sizeHint().width(), l->width());
                EXPECT_LE(l->sizeHint().height(), l->height());
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QPushButton*>(w)) {
                EXPECT_LE(w->sizeHint().width(), w->width());
            }
        }
        if (QString shot = qEnvironmentVariable("TOTTLE_SETTINGS_SHOT"); !shot.isEmpty()) {
            if (!device) shot.replace(QStringLiteral(".png"), QStringLiteral("-nosound.png"));
            EXPECT_TRUE(form->grab().save(shot, "PNG"));
        }
    }
}

// Without a sound device the sound box says so on a line of its own, the
// reason in its tool tip, and the boxes below make room; with one the
// window is as it was made.
TEST_F(SettingsWindowTest, NoSoundDeviceIsALineOfTheSoundBox) {
    showActive();
    QWidget* sound = form->findChild<QWidget*>(QStringLiteral("Panelsound"));
    ASSERT_TRUE(sound);
    // The places are listed in the order of the children, so the same index means the same widget
    // in two lists as long as no direct child is added or removed between them.
    const auto places = [&] {
        std::vector<QRect> r;
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            r.push_back(w->geometry());
        return r;
    };
    const std::vector<QRect> made = places();
    // The picture is kept so the return to a sound device can be compared pixel by pixel, which
    // also catches changes inside the boxes that the places don't show.
    const QImage madeLooks = form->grab().toImage();
    EXPECT_TRUE(form->soundDevice());
    EXPECT_FALSE(form->Labelnosound->isVisible());

    form->setSoundDevice(false, QStringLiteral("dsp: No such audio device"));
    EXPECT_FALSE(form->soundDevice());
    EXPECT_TRUE(form->Labelnosound->isVisible());
    EXPECT_EQ(form->Labelnosound->text(), "No sound device: the game is silent");
    EXPECT_EQ(form->Labelnosound->toolTip(), "dsp: No such audio device");
    EXPECT_EQ(form->Labelnosound->parentWidget(), sound);
    EXPECT_GT(form->Labelnosound->y(), named<QSlider>(*form, "Slidervolume")->geometry().bottom());
    const std::vector<QRect> moved = places();
    const QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QString name = children[i]->objectName();
        SCOPED_TRACE(name.toStdString());
        const QRect& was = made[static_cast<std::size_t>(i)];
        const QRect& now = moved[static_cast<std::size_t>(i)];
        if (name == "Panelsound") {
            // The sound box grows by 22 pixels at its lower edge, and the play box moves down by
            // the same 22 without growing, so the gap between them stays as it was.
            EXPECT_EQ(now, was.adjusted(0, 0, 0, 22));
        } else if (name == "Panelplay") {
            EXPECT_EQ(now, was.translated(0, 22));
        } else if (name == "Panelerror") {
            // Under both columns and Close, 12 below the lower of them.
            const QRect play = form->findChild<QWidget*>(QStringLiteral("Panelplay"))->geometry();
            EXPECT_EQ(now.size(), was.size());
            EXPECT_EQ(now.x(), was.x());
            // QRect::bottom() is the last row inside the rectangle, so adding 13 leaves 12 rows
            // free. If the lower of the two ends at 400, rows 401 to 412 are free and the panel
            // starts at 413.
            EXPECT_EQ(now.top(),
                      std::max(play.bottom(), form->Buttonclose->geometry().bottom()) + 13);
        } else {
            EXPECT_EQ(now, was);
        }
    }

    form->setSoundDevice(true);
    EXPECT_FALSE(form->Labelnosound->isVisible());
    EXPECT_EQ(places(), made);
    EXPECT_EQ(form->grab().toImage(), madeLooks);
}

} // namespace

// The key sets from the list: Arrows and WASD at once; Own keys once the
// five are pressed in turn, each refused key saying why.
TEST_F(SettingsWindowTest, KeySetsAndTheOwnKeysPressedInTurn) {
    showActive();
    form->Combokeys->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->Labelkeys->text(), "Walk: the arrows\nThrow: SPACE\nPause: P");
    EXPECT_FALSE(form->Buttonkeys->isVisible());
    QTest::keyClick(form->Combokeys, Qt::Key_Down);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].group + "/" + changes[0].key, "keys/set");
    EXPECT_EQ(changes[0].settings.keys.kind, KeySetKind::Wasd);
    EXPECT_EQ(form->Labelkeys->text(), "Walk: W A S D or the arrows\nThrow: SPACE\nPause: P");
    changes.clear();

    QTest::keyClick(form->Combokeys, Qt::Key_Down); // Own keys: nothing yet
    EXPECT_TRUE(changes.empty());
    const struct {
        Qt::Key key;
        const char* says; // the start of the line, then "Press the key for ..."
        const char* next;
    } presses[] = {
        {Qt::Key_F1, "F1 is a key of the game's own. ", "Up (1 of 5)"},
        {Qt::Key_F6, "F6 is a key of the game's own. ", "Up (1 of 5)"},
        {Qt::Key_F11, "F11 is a key of the game's own. ", "Up (1 of 5)"},
        {Qt::Key_P, "P is a key of the game's own. ", "Up (1 of 5)"},
        {Qt::Key_M, "M is a key of the game's own. ", "Up (1 of 5)"},
        {Qt::Key_Tab, "Tab moves between the controls. ", "Up (1 of 5)"},
        // A modifier, on its way to a key: the line stays as it was.
        {Qt::Key_Shift, "Tab moves between the controls. ", "Up (1 of 5)"},
        {Qt::Key_Down, "Down is always Down. ", "Up (1 of 5)"},
        {Qt::Key_I, "", "Left (2 of 5)"},
        {Qt::Key_I, "I is Up already. ", "Left (2 of 5)"},
        {Qt::Key_J, "", "Down (3 of 5)"},
        {Qt::Key_Space, "Space is always Throw. ", "Down (3 of 5)"},
        {Qt::Key_K, "", "Right (4 of 5)"},
        {Qt::Key_Right, "", "Throw (5 of 5)"}, // an arrow in its own place
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key).toString().toStdString());
        // Sent to whatever has the focus, so a press that let the focus slip away, as Tab normally
        // would, makes the rows after it fail.
        QTest::keyClick(QApplication::focusWidget(), p.key);
        EXPECT_EQ(form->Labelkeys->text().toStdString(),
                  std::string(p.says) + "Press the key for " + p.next + "; Escape keeps the keys.");
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(form->isVisible());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    // The fifth key completes the set, and only now is anything reported: first the keys, then the
    // change of set. The second report must hold both.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].group + "/" + changes[0].key, "keys/own");
    EXPECT_EQ(changes[1].group + "/" + changes[1].key, "keys/set");
    // In the order asked for: Up, Left, Down, Right, Throw. Letters and digits are kept as their
    // character codes, the letters as capitals, and the arrow as its VirtualKey value.
    const std::array<int, KeyActionCount> chosen = {'I', 'J', 'K', VirtualKey::Right, '0'};
    EXPECT_EQ(changes[1].settings.keys, (KeySet{KeySetKind::Own, chosen}));
    EXPECT_EQ(form->Labelkeys->text(),
              "Walk: I J K Right or the arrows\nThrow: 0 or SPACE\nPause: P");
    EXPECT_TRUE(form->Buttonkeys->isVisible());
    changes.clear();

    // Choose again: Escape half way keeps them, and the window stays open.
    QTest::mouseClick(form->Buttonkeys, Qt::LeftButton);
    // Z is taken for Up but must be dropped by the Escape, which here ends the choosing and
    // doesn't close the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(form->settings().keys, (KeySet{KeySetKind::Own, chosen}));
    EXPECT_EQ(form->Combokeys->currentText(), "Own keys");
    // All five again: the keys alone change, the set is own already.
    QTest::mouseClick(form->Buttonkeys, Qt::LeftButton);
    for (Qt::Key k : {Qt::Key_8, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), k);
    // One report where the first choosing gave two, because the kind was Own before and stays so.
    // Space, refused earlier for Down, is accepted for Throw, and the text then names it once
    // instead of "SPACE or SPACE".
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].group + "/" + changes[0].key, "keys/own");
    EXPECT_EQ(ownKeysText(form->settings().keys.own), "8 4 5 6 Space");
    EXPECT_EQ(form->Labelkeys->text(), "Walk: 8 4 5 6 or the arrows\nThrow: SPACE\nPause: P");
}

// Own keys begun from WASD and left half way, by Escape or by closing the
// window: WASD stays, in the list too.
TEST_F(SettingsWindowTest, OwnKeysLeftHalfWayKeepTheSetAsItWas) {
    Settings wasd;
    wasd.keys.kind = KeySetKind::Wasd;
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the window closed");
        // Puts the window back to WASD for each round. It reports nothing, so the list of changes
        // can stay empty through both.
        form->setSettings(wasd);
        showActive();
        form->Combokeys->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Combokeys, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            form->close();
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(form->settings().keys, wasd.keys);
        EXPECT_EQ(form->Combokeys->currentText(), "WASD");
        EXPECT_EQ(form->Labelkeys->text(), "Walk: W A S D or the arrows\nThrow: SPACE\nPause: P");
        // Escape ends only the choosing, so the window is still visible in the first round; in the
        // second it was closed and is hidden, yet its list and text must have gone back to WASD
        // too.
        EXPECT_EQ(form->isVisible(), escape);
    }
}

// The gamepads' line: a long name is cut to the line, whole in its tool tip.
TEST_F(SettingsWindowTest, TheGamepadLine) {
    EXPECT_EQ(form->Labelgamepad->text(), "None connected");
    const QString longName = QStringLiteral(
        "Connected: Sony Interactive Entertainment Wireless Controller for PlayStation");
    // The whole name must survive in gamepadStatus() and the tool tip, while the label's text is
    // shortened until its size hint fits its width. The beginning of the name has to remain
    // readable.
    form->setGamepadStatus(longName);
    EXPECT_EQ(form->gamepadStatus(), longName);
    EXPECT_EQ(form->Labelgamepad->toolTip(), longName);
    EXPECT_LE(form->Labelgamepad->sizeHint().width(), form->Labelgamepad->width());
    EXPECT_TRUE(form->Labelgamepad->text().startsWith(QStringLiteral("Connected: Sony")));
}
