// The recording holds the settings that change what happens, as the run
// started with them and as they changed, and the entries of the main window's
// right-click menu that do something in the game; a replay runs them as lines.
#include "MainWindowFixture.h"
#include "replay/InputRecorder.h"
#include "settings/SettingsWindow.h"
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

namespace tottle::test {
namespace {

using RecorderMenu = MainWindowTest;

// The lines of the recording that are no comment and no wait.
std::vector<std::string> inputs(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#' && l.rfind("wait ", 0) != 0 && l.rfind("resize ", 0) != 0)
            out.push_back(l);
    return out;
}

TEST_F(RecorderMenu, TheSettingsAndTheMenusEntriesGoIn) {
    const std::filesystem::path replays = folder.path() / "replays";
    Settings started = form->settings();
    started.pauseOnFocusLoss = true; // the player's own, from the start
    form->changeSettings(started);
    {
        InputRecorder recorder(*form, scheduler, 7,
                               std::make_unique<ReplayFolder>(replays.string(), nullptr));
        const auto press = [&](int key) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            recorder.observe(form.get(), &e, [&] {
                QApplication::sendEvent(form.get(), &e);
                return true;
            });
        };
        form->setFocus();
        press(Qt::Key_F1);
        // Settings... chosen in the right-click menu.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("Settings..."))) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(400, 300),
                                form->mapToGlobal(QPoint(400, 300)));
        QApplication::sendEvent(form.get(), &click);
        ASSERT_TRUE(form->settingsWindow().isVisible());
        // A choice made there, then a key of the game's.
        Settings paused = form->settings();
        paused.pauseInEditor = true;
        form->changeSettings(paused, "play", "pauseInEditor");
        form->settingsWindow().hide();
        form->setFocus();
        press(Qt::Key_Right);
        recorder.finish();
    }
    const std::vector<std::string> lines = inputs(replays / "last.tts");
    const auto at = [&](const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) - lines.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(lines.size());
    // Each setting that changes play, at the start; the display's and the keys' not.
    for (const char* l : {"setting play pauseOnFocusLoss true", "setting play pauseInEditor false",
                          "setting play escapeCloses true", "setting editor showPreview true",
                          "setting sound music true"})
        EXPECT_LT(at(l), at("key F1")) << l;
    for (const std::string& l : lines) {
        EXPECT_NE(l.rfind("setting display ", 0), 0u) << l;
        EXPECT_NE(l.rfind("setting keys ", 0), 0u) << l;
    }
    // The menu's entry after F1, the setting changed before the key it came before.
    EXPECT_GT(at("menu settings"), at("key F1"));
    EXPECT_LT(at("menu settings"), end);
    EXPECT_GT(at("setting play pauseInEditor true"), at("menu settings"));
    EXPECT_LT(at("setting play pauseInEditor true"), at("key Right"));
    EXPECT_LT(at("key Right"), end);
}

} // namespace
} // namespace tottle::test
