// The help windows: dialogs of their owner made when first opened, pages that
// fit at every key set and every scale, the keys following the set while
// open, and Escape and Close. TOTTLE_HELP_SHOTS names a folder to write every
// page to, at 1 and at 2, for a look.
#include "HowToPlayFacts.h"
#include "help/HelpForm.h"
#include "help/HelpWindows.h"
#include "toolkit/Keys.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/Button.h"
#include "toolkit/widgets/Scale.h"
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tottle;

namespace {

// Drives HelpWindows and its two HelpForm dialogs with clicks and key presses, and reads the
// outcome back from the forms. Each test gets a shown owner of 800 x 600 and a HelpWindows of its
// own, whose callback counts the closes. A window has to be shown before its form is used, since
// FormHelp and FormAbout give null until then. What a page says is read from the accessible
// description of its panel, so the words can be checked without looking at pixels.
KeySet ownKeys() {
    KeySet k;
    k.kind = KeySetKind::Own;
    k.own = {'I', 'J', 'K', 'L', VirtualKey::Return};
    return k;
}

const help::FilePlaces Places{"/home/wobbo/.local/share/tottle",
                              "/home/wobbo/.config/tottle/tottle.conf", "",
                              "/home/wobbo/.local/share/tottle/replays"};

class HelpWindowTest : public ::testing::Test {
protected:
    // Runs once, before the first test makes a form: the text heights measured below depend on the
    // fonts in use.
    static void SetUpTestSuite() { substituteGameFonts(); }
    void SetUp() override {
        owner.resize(800, 600);
        owner.show();
        // Counts the closes instead of setting a flag, so that a close reported twice fails a test
        // as surely as one not reported.
        windows = std::make_unique<HelpWindows>(owner, [this] { ++closed; });
    }
    // Drops the windows while the owner, the dialogs' parent, and the counter their callback
    // writes to are both still there. Left to the fixture's destructor, members would go in
    // reverse order, the counter before the windows.
    void TearDown() override { windows.reset(); }
    // The words the page shown tells the player.
    static QString shown(const HelpForm& f) { return f.Panelpage->accessibleDescription(); }

    QWidget owner;
    std::unique_ptr<HelpWindows> windows;
    int closed = 0;
};

TEST_F(HelpWindowTest, MadeWhenFirstOpenedAsDialogsOfTheirOwner) {
    EXPECT_EQ(windows->FormHelp(), nullptr);
    EXPECT_EQ(windows->FormAbout(), nullptr);
    windows->showHowToPlay({});
    ASSERT_NE(windows->FormHelp(), nullptr);
    EXPECT_EQ(windows->FormAbout(), nullptr);
    windows->showAbout(Places);
    for (HelpForm* f : {windows->FormHelp(), windows->FormAbout()}) {
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->parentWidget(), &owner);
        EXPECT_EQ(f->windowType(), Qt::Dialog); // framed and movable, above its owner
        EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(f->size(), HelpForm::Size);
        EXPECT_TRUE(inHelpWindow(f->Buttonclose));
        EXPECT_TRUE(inHelpWindow(f->Panelpage));
    }
    // The owner is the dialogs' parent, yet it must not count as part of a help window itself.
    EXPECT_FALSE(inHelpWindow(&owner));
    EXPECT_EQ(windows->FormHelp()->objectName(), "FormHelp");
    EXPECT_EQ(windows->FormHelp()->windowTitle(), "How to play - Wobbo the baby");
    EXPECT_EQ(windows->FormAbout()->objectName(), "FormAbout");
    EXPECT_EQ(windows->FormAbout()->Labeltitle->text(), "About Tottle");
    // Opened again, the same window.
    HelpForm* first = windows->FormHelp();
    windows->showHowToPlay({});
    EXPECT_EQ(windows->FormHelp(), first);
}

// On a screen of 800 x 600 the windows fit, and every page fits its plaque
// without scrolling, whatever the key set; the pages break their lines in
// the same places at every scale.
TEST_F(HelpWindowTest, EveryPageFitsAtEveryKeySetAndScale) {
    EXPECT_LE(HelpForm::Size.width(), 800);
    EXPECT_LE(HelpForm::Size.height(), 600);
    windows->showAbout(Places);
    HelpForm& about = *windows->FormAbout();
    for (const KeySet& set : {KeySet{}, KeySet{KeySetKind::Wasd}, ownKeys()}) {
        windows->showHowToPlay(set);
        HelpForm& help = *windows->FormHelp();
        for (HelpForm* f : {&help, &about})
            for (int p = 0; p < static_cast<int>(f->pages().size()); ++p) {
                SCOPED_TRACE(f->pages()[static_cast<std::size_t>(p)].name);
                // The height at scale 1 is the measure for the other scales. textHeight has to
                // give the same number at each factor although the window grows by s, so it is in
                // unscaled units, and a line that broke elsewhere and added a row would show as a
                // difference.
                const int atOne = f->textHeight(p);
                // A height of 0 would fit in any room, so a page with nothing laid out has to fail
                // here first.
                EXPECT_GT(atOne, 0);
                EXPECT_LE(atOne, HelpForm::textRoom());
                for (int s = 2; s <= scale::MaxFactor; ++s) {
                    f->applyScale(scale::Scale::whole(s));
                    EXPECT_EQ(f->textHeight(p), atOne);
                    EXPECT_EQ(f->size(), HelpForm::Size * s);
                    EXPECT_EQ(f->Panelpage->geometry(),
                              scale::px(scale::geometry(f->Panelpage), scale::Scale::whole(s)));
                }
                // Back to 1, because the same window goes on to the next page and key set, where
                // atOne is read before a scale is applied.
                f->applyScale(scale::Scale::whole(1));
            }
    }
}

TEST_F(HelpWindowTest, TheKeysFollowTheKeySetWhileOpen) {
    windows->showHowToPlay({});
    HelpForm& f = *windows->FormHelp();
    // The keys' page is the last, so its index follows from the count: 5 when there are six pages.
    const int keys = static_cast<int>(f.pages().size()) - 1;
    f.showPage(keys);
    EXPECT_TRUE(shown(f).contains(QStringLiteral("the arrows")));
    EXPECT_FALSE(shown(f).contains(QStringLiteral("I J K L")));
    windows->keysChanged(ownKeys());
    EXPECT_EQ(f.page(), keys); // the same page, its keys the new set's
    EXPECT_TRUE(shown(f).contains(QStringLiteral("I J K L or the arrows")));
    EXPECT_TRUE(shown(f).contains(QStringLiteral("Enter or SPACE")));
    windows->keysChanged(KeySet{KeySetKind::Wasd});
    EXPECT_TRUE(shown(f).contains(QStringLiteral("W A S D or the arrows")));
    // Closed, and opened again with another set.
    f.ButtonCloseClick();
    windows->showHowToPlay({});
    EXPECT_FALSE(shown(f).contains(QStringLiteral("W A S D or the arrows")));
}

TEST_F(HelpWindowTest, ThePageButtonsAndTheKeysTurnThePages) {
    windows->showHowToPlay({});
    HelpForm& f = *windows->FormHelp();
    const int pages = static_cast<int>(f.pages().size());
    ASSERT_EQ(pages, 6);
    for (int i = 0; i < pages; ++i) {
        TButton* b = f.Buttonpages[static_cast<std::size_t>(i)];
        EXPECT_EQ(b->objectName(), QStringLiteral("Buttonpage%1").arg(i + 1));
        EXPECT_EQ(b->text().toStdString(), f.pages()[static_cast<std::size_t>(i)].name);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f.page(), i);
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(shown(f).startsWith(b->text()));
    }
    // The turns form one chain, each starting where the one before it ended, so their order
    // matters. The clicks above leave the last page shown, index 5: Page Down goes round to 0,
    // Right goes on to 1, Page Up comes back to 0, and Left goes round to 5 again.
    const struct {
        Qt::Key key;
        int to;
    } turns[] = {
        {Qt::Key_PageDown, 0}, {Qt::Key_Right, 1}, {Qt::Key_PageUp, 0}, {Qt::Key_Left, pages - 1}};
    for (const auto& t : turns) {
        // The key goes to the widget that has the focus, as a player's would, or to the window
        // when no widget has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, t.key);
        EXPECT_EQ(f.page(), t.to) << t.key;
    }
}

TEST_F(HelpWindowTest, EscapeAndCloseHideTheWindowAndSaySo) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the form
        // as their argument.
        void (*close)(HelpForm&);
    } cases[] = {
        {"Escape on a page's button",
         [](HelpForm& f) { QTest::keyClick(f.Buttonpages[1], Qt::Key_Escape); }},
        {"Escape on Close", [](HelpForm& f) { QTest::keyClick(f.Buttonclose, Qt::Key_Escape); }},
        {"Escape on the window", [](HelpForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Close clicked", [](HelpForm& f) { QTest::mouseClick(f.Buttonclose, Qt::LeftButton); }},
        {"Close with the keyboard",
         [](HelpForm& f) { QTest::keyClick(f.Buttonclose, Qt::Key_Space); }},
        {"closed by the desktop", [](HelpForm& f) { f.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, so that the 1 expected below is this close alone.
        closed = 0;
        windows->showAbout(Places);
        HelpForm& f = *windows->FormAbout();
        ASSERT_TRUE(f.isVisible());
        c.close(f);
        EXPECT_TRUE(f.isHidden());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(windows->FormAbout(), &f); // kept for the next time
    }
    // Both windows are open together here, so one call to hideAll has to hide the pair.
    windows->showHowToPlay({});
    windows->showAbout(Places);
    windows->hideAll();
    EXPECT_TRUE(windows->FormHelp()->isHidden());
    EXPECT_TRUE(windows->FormAbout()->isHidden());
}

// A place longer than a page has room for scrolls, with Down and Up.
TEST_F(HelpWindowTest, APageTooLongScrolls) {
    help::FilePlaces deep = Places;
    // Adds 60 times 24 characters, 1440 in all, to the folder's path. The ASSERT below makes sure
    // that this really overflows the page before scrolling is tried.
    for (int i = 0; i < 60; ++i) deep.gameFolder += "/a-folder-inside-another";
    windows->showAbout(deep);
    HelpForm& f = *windows->FormAbout();
    f.showPage(1);
    ASSERT_GT(f.textHeight(1), HelpForm::textRoom());
    EXPECT_EQ(f.scrolled(), 0);
    // Far more presses than the page should need: the offset has to stop where the last of the
    // text reaches the bottom, at the text's height less the room, and not run on past it.
    for (int i = 0; i < 200; ++i) QTest::keyClick(f.Buttonpages[1], Qt::Key_Down);
    EXPECT_EQ(f.scrolled(), f.textHeight(1) - HelpForm::textRoom());
    QTest::keyClick(f.Buttonpages[1], Qt::Key_Up);
    EXPECT_LT(f.scrolled(), f.textHeight(1) - HelpForm::textRoom());
    // The page before was left scrolled down, so this shows that turning to another page starts it
    // at the top.
    f.showPage(0);
    EXPECT_EQ(f.scrolled(), 0);
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.Buttonpages[0], Qt::Key_Down);
    EXPECT_EQ(f.scrolled(), 0); // a page that fits stays
}

TEST_F(HelpWindowTest, PicturesForALook) {
    const QString folder = qEnvironmentVariable("TOTTLE_HELP_SHOTS");
    // Leaves the test at once, before a window is opened, so an ordinary run writes no pictures.
    if (folder.isEmpty()) GTEST_SKIP() << "TOTTLE_HELP_SHOTS names no folder";
    windows->showHowToPlay({});
    windows->showAbout(Places);
    for (int s : {1, 2}) {
        scale::scaleStyle(scale::Scale::whole(s));
        windows->applyScale(scale::Scale::whole(s));
        for (HelpForm* f : {windows->FormHelp(), windows->FormAbout()})
            for (int p = 0; p < static_cast<int>(f->pages().size()); ++p) {
                f->showPage(p);
                // The name is made of the folder, the form, the page counted from 1 and the
                // factor, such as FormAbout-2-1x.png for the second page at 1. The folder is not
                // made here: if it does not exist, save gives false and the test fails.
                EXPECT_TRUE(f->grab().save(QStringLiteral("%1/%2-%3-%4x.png")
                                               .arg(folder, f->objectName())
                                               .arg(p + 1)
                                               .arg(s),
                                           "PNG"));
            }
    }
}

} // namespace
