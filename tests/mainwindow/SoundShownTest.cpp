// What the windows say about the sound: "Sound off (M)" in the main window
// while M has muted it, and only then, on the background clear of every other
// widget at every scale; and the Settings window's line when the game has no
// sound device, and only then.
#include "MainWindowFixture.h"
#include "toolkit/Keys.h"
#include <QFontMetrics>
#include <QLabel>
#include <cstdlib>
#include <string>

namespace tottle::test {
namespace {

using SoundShown = MainWindowTest;

TEST_F(SoundShown, SoundOffStandsInTheWindowOnlyWhileMuted) {
    const QImage unmuted = form->grab().toImage();
    EXPECT_FALSE(form->Labelsound); // not even made while the sound is on
    form->FormKeyDown(VirtualKey::M);
    ASSERT_TRUE(form->muted());
    ASSERT_TRUE(form->Labelsound);
    EXPECT_EQ(form->Labelsound->text(), "Sound off (M)");
    EXPECT_TRUE(form->Labelsound->isVisible());

    // Muted, the window differs from before in the label's box alone.
    const QImage muted = form->grab().toImage();
    const QRect box = form->Labelsound->geometry();
    int inside = 0, outside = 0;
    for (int y = 0; y < muted.height(); ++y)
        for (int x = 0; x < muted.width(); ++x)
            if (muted.pixel(x, y) != unmuted.pixel(x, y)) ++(box.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    form->FormKeyDown(VirtualKey::M);
    EXPECT_FALSE(form->muted());
    EXPECT_FALSE(form->Labelsound->isVisible());
    EXPECT_EQ(form->grab().toImage(), unmuted); // every pixel as it was
}

TEST_F(SoundShown, SoundOffLiesOnTheBackgroundClearOfEveryOtherWidget) {
    form->FormKeyDown(VirtualKey::M);
    // The panels over the field stand shown, as they may be while muted.
    form->ImageHighClick();
    form->ImageCreditClick();
    for (const QSize units : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)})
        for (int s = 1; s <= scale::MaxFactor; ++s) {
            drawAt(s);
            form->resize(units * s);
            QApplication::processEvents();
            SCOPED_TRACE(std::to_string(units.width()) + "x" + std::to_string(units.height()) +
                         " at " + std::to_string(s) + "x");
            const QLabel* l = form->Labelsound;
            ASSERT_TRUE(l->isVisible());
            EXPECT_TRUE(form->Imageback->geometry().contains(l->geometry()));
            const QFontMetrics fm(l->font());
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->width());
            EXPECT_EQ(l->height(), fm.height());
            for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The background it lies on, and the panel that is never shown.
                if (w == l || w == form->Imageback || w == form->panelbilder) continue;
                EXPECT_FALSE(w->geometry().intersects(l->geometry()))
                    << "over " << w->objectName().toStdString();
            }
        }
}

// Headless there is no sound device; the game in a window opens one (here
// SDL's dummy device).
TEST_F(SoundShown, TheSettingsWindowSaysSoWhenThereIsNoSoundDevice) {
    TFormSettings& headless = form->settingsWindow();
    EXPECT_FALSE(headless.soundDevice());
    ASSERT_TRUE(headless.Labelnosound);
    EXPECT_TRUE(headless.Labelnosound->isVisibleTo(&headless));
    EXPECT_EQ(headless.Labelnosound->text(), "No sound device: the game is silent");
    EXPECT_FALSE(headless.Labelnosound->toolTip().isEmpty()); // why

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppContext inWindow{scheduler, rng, 7, false, Settings{}, std::string()};
    TMainForm withDevice(inWindow);
    ASSERT_TRUE(withDevice.DGCAudio1.deviceOpen());
    TFormSettings& settings = withDevice.settingsWindow();
    EXPECT_TRUE(settings.soundDevice());
    EXPECT_FALSE(settings.Labelnosound->isVisibleTo(&settings));
}

} // namespace
} // namespace tottle::test
