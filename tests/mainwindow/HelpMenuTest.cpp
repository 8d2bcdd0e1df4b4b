// How to play and About Tottle from the main window: its menu and the
// Settings window open them, they follow the key set and the scale, close
// with the main window, and tell the places the run keeps its files in; a
// key pressed in them, or in the menu, is no key of the game's recording.
#include "MainWindowFixture.h"
#include "help/HelpForm.h"
#include "help/HelpWindows.h"
#include "replay/InputRecorder.h"
#include "toolkit/widgets/Button.h"
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

namespace tottle::test {
namespace {

using HelpMenu = MainWindowTest;

// Right-clicks the main window and chooses the menu's entry `caption`; the
// captions the menu held.
QStringList chooseInMenu(TMainForm& form, const QString& caption) {
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) captions << a->text();
            if (a->text() == caption) menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(400, 300),
                            form.mapToGlobal(QPoint(400, 300)));
    QApplication::sendEvent(&form, &click);
    return captions;
}

// The words of the page shown.
QString shown(const HelpForm& f) {
    return f.Panelpage->accessibleDescription();
}

TEST_F(HelpMenu, TheMenuOpensHowToPlayAndAbout) {
    const QStringList captions = chooseInMenu(*form, QStringLiteral("How to play"));
    EXPECT_TRUE(captions.contains(QStringLiteral("How to play")));
    EXPECT_TRUE(captions.contains(QStringLiteral("About Tottle")));
    EXPECT_EQ(captions.indexOf(QStringLiteral("How to play")),
              captions.indexOf(QStringLiteral("About Tottle")) - 1);
    HelpForm* help = form->helpWindows().FormHelp();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), form.get());
    EXPECT_EQ(form->helpWindows().FormAbout(), nullptr); // made when first opened

    chooseInMenu(*form, QStringLiteral("About Tottle"));
    HelpForm* about = form->helpWindows().FormAbout();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->parentWidget(), form.get());
    // The game changed nothing.
    EXPECT_FALSE(form->session().underWay());
}

TEST_F(HelpMenu, AboutTellsThePlacesOfTheRunsFiles) {
    const auto files = [&] {
        form->openAbout();
        HelpForm& about = *form->helpWindows().FormAbout();
        about.showPage(1);
        return shown(about);
    };
    // A headless run: the game folder it was handed, no settings file, no recording.
    QString words = files();
    EXPECT_TRUE(words.contains(QDir::toNativeSeparators(QString::fromStdString(ctx.gameFolder))));
    EXPECT_FALSE(ctx.gameFolder.empty());
    EXPECT_TRUE(words.contains(QStringLiteral("reads and writes no settings file")));
    EXPECT_TRUE(words.contains(QStringLiteral("not recorded")));
    // A run that reads --settings and is recorded.
    ctx.settingsRead = "/tmp/own/tottle.conf";
    ctx.recordings = "/home/wobbo/.local/share/tottle/replays";
    words = files();
    EXPECT_TRUE(words.contains(QStringLiteral("/tmp/own/tottle.conf")));
    EXPECT_TRUE(words.contains(QStringLiteral("never written")));
    EXPECT_TRUE(words.contains(QStringLiteral("/home/wobbo/.local/share/tottle/replays")));
}

TEST_F(HelpMenu, TheSettingsWindowOpensHowToPlayWithTheKeysAsSet) {
    TFormSettings& settings = form->settingsWindow();
    ASSERT_TRUE(settings.Buttonhelp->isEnabled());
    EXPECT_EQ(settings.Buttonhelp->text(), "How to play");
    QTest::mouseClick(settings.Buttonhelp, Qt::LeftButton);
    HelpForm* help = form->helpWindows().FormHelp();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    help->showPage(static_cast<int>(help->pages().size()) - 1);
    EXPECT_FALSE(shown(*help).contains(QStringLiteral("W A S D or the arrows")));
    // The key set changed while it is open: its keys follow.
    Settings wasd = form->settings();
    wasd.keys.kind = KeySetKind::Wasd;
    form->changeSettings(wasd, "keys", "set");
    EXPECT_TRUE(shown(*help).contains(QStringLiteral("W A S D or the arrows")));
}

TEST_F(HelpMenu, TheyFollowTheScaleAndCloseWithTheMainWindow) {
    form->openHowToPlay();
    form->openAbout();
    drawAt(2);
    for (HelpForm* f : {form->helpWindows().FormHelp(), form->helpWindows().FormAbout()}) {
        EXPECT_EQ(f->size(), HelpForm::Size * 2);
        EXPECT_EQ(f->Buttonclose->geometry(),
                  scale::px(scale::geometry(f->Buttonclose), scale::Scale::whole(2)));
    }
    drawAt(1);
    form->close();
    EXPECT_TRUE(form->helpWindows().FormHelp()->isHidden());
    EXPECT_TRUE(form->helpWindows().FormAbout()->isHidden());
}

// A game recorded while How to play is open: the keys pressed there, in the
// window's menu and on the Settings window's How to play, and a click on that,
// are not the game's and stay out of the recording.
TEST_F(HelpMenu, KeysInTheHelpWindowsAndTheMenuAreNotRecorded) {
    const std::filesystem::path replays = folder.path() / "replays";
    {
        InputRecorder recorder(*form, scheduler, 7,
                               std::make_unique<ReplayFolder>(replays.string(), nullptr));
        form->openHowToPlay();
        QMenu menu;
        const auto press = [&](QObject* to, int key) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            recorder.observe(to, &e, [&] {
                QApplication::sendEvent(to, &e);
                return true;
            });
        };
        form->setFocus();
        press(form.get(), Qt::Key_F1); // a game starts: the recording is written
        ASSERT_TRUE(form->session().underWay());
        HelpForm& help = *form->helpWindows().FormHelp();
        press(help.Buttonpages[0], Qt::Key_Left);
        press(help.Buttonclose, Qt::Key_Up);
        press(&menu, Qt::Key_Down);
        // How to play from the Settings window, with the mouse and with SPACE.
        TFormSettings& settings = form->settingsWindow();
        settings.show();
        TButton* button = settings.Buttonhelp;
        QTest::mousePress(button, Qt::LeftButton);
        ASSERT_TRUE(button->isDown());
        const QPointF at(button->rect().center());
        QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        recorder.observe(button, &up, [&] {
            QApplication::sendEvent(button, &up);
            return true;
        });
        press(button, Qt::Key_Space);
        settings.hide();
        form->setFocus();
        press(form.get(), Qt::Key_Right);
        recorder.finish();
    }
    std::ifstream in(replays / "last.tts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> keys;
    for (std::string line; std::getline(text, line);)
        if (line.rfind("key ", 0) == 0 || line.rfind("click ", 0) == 0) keys.push_back(line);
    EXPECT_EQ(keys, (std::vector<std::string>{"key F1", "key Right"})) << text.str();
}

} // namespace
} // namespace tottle::test
