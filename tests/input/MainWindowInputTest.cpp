// The gamepads and the key sets in the main window: a press of a pad goes
// where the keyboard's key goes and does what the key does; each key set's
// keys walk and throw through the main window's key handler.
#include "TempFolder.h"
#include "VirtualPad.h"
#include "input/GamepadInput.h"
#include "mainwindow/MainForm.h"
#include "toolkit/KeyNames.h"
#include "toolkit/Keys.h"
#include "toolkit/widgets/Button.h"
#include "toolkit/widgets/QtKeys.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tottle::test {
namespace {

// The key presses widgets received, as "Receiver Key" ("MainForm Up").
class KeyRecorder : public QObject {
public:
    std::vector<std::string> presses;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && o->isWidgetType())
            presses.push_back(o->objectName().toStdString() + " " +
                              keyName(virtualKey(static_cast<QKeyEvent*>(e))));
        return false;
    }
};

// The main window over a game folder of the shipped mazes, activated as the
// game activates it, with no game running yet.
class MainWindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& f : fs::directory_iterator(TOTTLE_DATA_DIR))
            fs::copy(f.path(), folder.path() / f.path().filename());
        before = fs::current_path();
        fs::current_path(folder.path());
        form = std::make_unique<TMainForm>(ctx);
        form->show();
        form->FormActivate();
        QApplication::processEvents();
        form->setFocus(Qt::OtherFocusReason);
        qApp->installEventFilter(&heard);
    }
    void TearDown() override {
        qApp->removeEventFilter(&heard);
        form.reset();
        fs::current_path(before);
    }
    // The game's clock moves on: the level that a new game loads is in place.
    void play(int ms) { scheduler.advance(clock, clock.now() + ms); }
    bool gameRunning() const { return form->session().underWay(); }
    bool paused() const { return form->session().paused(); }
    // The key presses since the last call.
    std::vector<std::string> pressed() {
        std::vector<std::string> p;
        p.swap(heard.presses);
        return p;
    }
    void useKeys(KeySetKind kind, std::array<int, KeyActionCount> own = KeySet{}.own) {
        Settings s = form->settings();
        s.keys = {kind, own};
        form->changeSettings(s);
    }

    TempFolder folder;
    fs::path before;
    VirtualClock clock;
    TimerScheduler scheduler{clock};
    SplitMix64 rng;
    AppContext ctx{scheduler, rng, 7, true, Settings{}, std::string()};
    std::unique_ptr<TMainForm> form;
    KeyRecorder heard;
};

// A button pressed and let go, with a look at the pads after each.
void tap(GamepadInput& pads, VirtualPad& pad, int button) {
    pad.button(button, true);
    pads.look();
    pad.button(button, false);
    pads.look();
}

void push(GamepadInput& pads, VirtualPad& pad, int axis, int value) {
    pad.axis(axis, value);
    pads.look();
}

TEST_F(MainWindowInput, EachPadButtonIsTheKeyTheGameHears) {
    GamepadInput& pads = form->gamepads();
    std::string why;
    ASSERT_TRUE(pads.startHere(why)) << why;
    VirtualPad pad;
    pads.look();
    ASSERT_EQ(pads.names(), std::vector<std::string>{"Tottle Test Pad"});
    pressed();
    Game& g = form->game();
    using B = SDL_GameControllerButton;
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> keys; // as the widgets received them
        std::function<bool()> then;
    } steps[] = {
        {"Start with no game",
         [&] {
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_START);
             play(300);
         },
         {"MainForm F1"},
         [&] { return gameRunning() && !paused(); }},
        {"D-pad up",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_DPAD_UP); },
         {"MainForm Up"},
         [&] { return g.state.PlayerDir == Direction::Up && g.state.MoveRequested; }},
        {"D-pad right",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
         {"MainForm Right"},
         [&] { return g.state.PlayerDir == Direction::Right; }},
        {"D-pad down",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
         {"MainForm Down"},
         [&] { return g.state.PlayerDir == Direction::Down; }},
        {"D-pad left",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_DPAD_LEFT); },
         {"MainForm Left"},
         [&] { return g.state.PlayerDir == Direction::Left; }},
        {"stick right",
         [&] { push(pads, pad, SDL_CONTROLLER_AXIS_LEFTX, 32767); },
         {"MainForm Right"},
         [&] { return g.state.PlayerDir == Direction::Right; }},
        {"stick back", [&] { push(pads, pad, SDL_CONTROLLER_AXIS_LEFTX, 0); }, {}, nullptr},
        {"stick up",
         [&] { push(pads, pad, SDL_CONTROLLER_AXIS_LEFTY, -32768); },
         {"MainForm Up"},
         [&] { return g.state.PlayerDir == Direction::Up; }},
        {"stick held up", [&] { push(pads, pad, SDL_CONTROLLER_AXIS_LEFTY, -30000); }, {}, nullptr},
        {"stick back again", [&] { push(pads, pad, SDL_CONTROLLER_AXIS_LEFTY, 0); }, {}, nullptr},
        {"South throws",
         [&] {
             form->GaugeAm->model().setProgress(3);
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_A);
         },
         {"MainForm Space"},
         [&] { return form->GaugeAm->model().Progress() == 2; }},
        {"Start in a game pauses",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_START); },
         {"MainForm P"},
         [&] { return paused(); }},
        {"and goes on",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_START); },
         {"MainForm P"},
         [&] { return gameRunning() && !paused(); }},
        {"East",
         [&] { tap(pads, pad, B::SDL_CONTROLLER_BUTTON_B); },
         {"MainForm Escape"},
         [&] { return gameRunning() && !paused(); }},
        {"buttons that mean nothing",
         [&] {
             for (B b : {B::SDL_CONTROLLER_BUTTON_X, B::SDL_CONTROLLER_BUTTON_Y,
                         B::SDL_CONTROLLER_BUTTON_GUIDE, B::SDL_CONTROLLER_BUTTON_LEFTSHOULDER})
                 tap(pads, pad, b);
             push(pads, pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
         },
         {},
         nullptr},
        {"South on the credits' focused OK clicks it",
         [&] {
             QTest::keyClick(form.get(), Qt::Key_F4);
             pressed();
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_A);
         },
         {"Button1 Space"},
         [&] { return form->PanelCredit->isHidden(); }},
        {"East on it, Escape closing",
         [&] {
             QTest::keyClick(form.get(), Qt::Key_F4);
             pressed();
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_B);
         },
         {"Button1 Escape"},
         [&] { return form->PanelCredit->isHidden(); }},
        {"East on it, Escape not closing",
         [&] {
             Settings s = form->settings();
             s.escapeCloses = false;
             form->changeSettings(s);
             QTest::keyClick(form.get(), Qt::Key_F4);
             pressed();
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_B);
         },
         {"Button1 Escape"},
         [&] { return !form->PanelCredit->isHidden(); }},
        {"Back",
         [&] {
             QTest::keyClick(form.get(), Qt::Key_F4); // the credits away again
             form->setFocus(Qt::OtherFocusReason);
             pressed();
             tap(pads, pad, B::SDL_CONTROLLER_BUTTON_BACK);
         },
         {"MainForm F2"},
         nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const int frame = g.state.AnimFrame;
        s.act();
        EXPECT_EQ(pressed(), s.keys);
        if (s.then) {
            EXPECT_TRUE(s.then());
        }
        // Each key the main window took flipped the animation frame, as a key
        // does (F1's new game starts it afresh).
        const bool flipped = s.keys.size() == 1 && s.keys[0].rfind("MainForm ", 0) == 0 &&
                             s.keys[0] != "MainForm F1";
        if (s.keys.empty() || flipped) {
            EXPECT_EQ(g.state.AnimFrame != frame, flipped);
        }
    }
}

// Pulled out in the middle of a game with a button held and the stick
// pushed: nothing more is pressed, the game goes on, the Settings window says
// so, and the game stops looking at the pads.
TEST_F(MainWindowInput, APadPulledOutDuringAGame) {
    GamepadInput& pads = form->gamepads();
    std::string why;
    ASSERT_TRUE(pads.startHere(why)) << why;
    TFormSettings& settings = form->settingsWindow();
    EXPECT_EQ(settings.gamepadStatus(), "None connected");
    EXPECT_FALSE(pads.polling());

    auto pad = std::make_unique<VirtualPad>("Tottle Sofa Pad");
    pads.look();
    EXPECT_EQ(settings.gamepadStatus(), "Connected: Tottle Sofa Pad");
    EXPECT_TRUE(pads.polling());
    EXPECT_EQ(pads.pollInterval(), GamepadInput::PollMs);
    tap(pads, *pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(gameRunning());
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pads.look();
    pressed();

    pad.reset();
    pads.look();
    EXPECT_EQ(pressed(), std::vector<std::string>{});
    EXPECT_TRUE(pads.names().empty());
    EXPECT_EQ(settings.gamepadStatus(), "None connected");
    EXPECT_FALSE(pads.polling());
    EXPECT_TRUE(gameRunning());
    EXPECT_FALSE(paused());
    // The game plays on: its tick runs as the clock goes.
    const int level = form->game().state.LevelNo;
    scheduler.advance(clock, 2000);
    EXPECT_TRUE(form->TimerSpel.enabled());
    EXPECT_EQ(form->game().state.LevelNo, level);

    // Plugged in again, it is heard again.
    VirtualPad again("Tottle Sofa Pad");
    pads.look();
    tap(pads, again, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(pressed(), std::vector<std::string>{"MainForm P"});
    EXPECT_TRUE(paused());
}

// With no pad the game does not look at the pads by itself: only a device
// that comes or goes in the watched folders has it look for a while.
TEST_F(MainWindowInput, NoPadNoLooking) {
    TempFolder dev;
    GamepadInput pads(*form, {{dev.path().string(), {"event", "js"}}});
    std::string why;
    ASSERT_TRUE(pads.startHere(why)) << why;
    EXPECT_FALSE(pads.polling());
    dev.write("mouse0", "");
    QApplication::processEvents();
    EXPECT_FALSE(pads.polling()) << "not a device that may be a pad";
    dev.write("event9", "");
    QApplication::processEvents();
    EXPECT_TRUE(pads.polling());
    EXPECT_EQ(pads.pollInterval(), GamepadInput::PollMs);
}

// SDL's game controllers start only once a device that may be a pad is
// there: a keyboard and a mouse do not take them up, a joystick file does.
TEST_F(MainWindowInput, SdlStartsOnceADeviceMayBeAPad) {
    TempFolder dev, sys;
    fs::create_directories(sys.path() / "input" / "event0" / "device" / "capabilities");
    sys.write("input/event0/device/capabilities/key", "ffffffffffffffff fffffffffffffffe");
    dev.write("event0", ""); // a keyboard
    GamepadInput pads(*form, {{dev.path().string(), {"event", "js"}}});
    pads.start(sys.path().string());
    EXPECT_FALSE(pads.sdlStarted());
    EXPECT_FALSE(pads.polling());
    dev.write("mouse0", "");
    dev.write("event0", "x"); // changed, still a keyboard
    QApplication::processEvents();
    EXPECT_FALSE(pads.sdlStarted());
    EXPECT_EQ(pads.status(), "None connected");

    dev.write("js0", "");
    QApplication::processEvents();
    EXPECT_TRUE(pads.sdlStarted());
    // Once SDL is up the pads are looked at for a while, as after any device.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pads.polling() && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(pads.polling());
    EXPECT_EQ(pads.pollInterval(), GamepadInput::PollMs);
}

// A device that may be a pad, there already, takes SDL up at once.
TEST_F(MainWindowInput, SdlStartsAtOnceWithAPadThere) {
    TempFolder dev, sys;
    dev.write("js0", "");
    GamepadInput pads(*form, {{dev.path().string(), {"event", "js"}}});
    pads.start(sys.path().string());
    EXPECT_TRUE(pads.sdlStarted());
}

// Without a watch on the devices, a slow look once a second finds a pad.
TEST_F(MainWindowInput, WithoutAWatchASlowLook) {
    TempFolder dev;
    GamepadInput pads(*form, {{(dev.path() / "none").string(), {"event"}}});
    std::string why;
    ASSERT_TRUE(pads.startHere(why)) << why;
    EXPECT_TRUE(pads.polling());
    EXPECT_EQ(pads.pollInterval(), GamepadInput::SlowCheckMs);
    VirtualPad pad;
    pads.look();
    EXPECT_EQ(pads.pollInterval(), GamepadInput::PollMs);
}

// The three key sets through the main window's key handler: each set's keys
// walk and throw, the arrows and SPACE in every set, every other key as it was.
TEST_F(MainWindowInput, EachKeySetThroughTheMainWindow) {
    QTest::keyClick(form.get(), Qt::Key_F1);
    play(300);
    ASSERT_TRUE(gameRunning());
    Game& g = form->game();
    const std::array<int, KeyActionCount> own = {'I', 'J', 'K', 'L', '0'};
    constexpr int Throw = -1, Nothing = 0;
    constexpr int Up = directionNumber(Direction::Up), Right = directionNumber(Direction::Right),
                  Down = directionNumber(Direction::Down), Left = directionNumber(Direction::Left);
    const struct {
        KeySetKind set;
        Qt::Key key;
        int does; // a direction's number, Throw or Nothing
    } cases[] = {
        {KeySetKind::Arrows, Qt::Key_Up, Up},       {KeySetKind::Arrows, Qt::Key_Left, Left},
        {KeySetKind::Arrows, Qt::Key_Space, Throw}, {KeySetKind::Arrows, Qt::Key_W, Nothing},
        {KeySetKind::Arrows, Qt::Key_I, Nothing},   {KeySetKind::Wasd, Qt::Key_W, Up},
        {KeySetKind::Wasd, Qt::Key_A, Left},        {KeySetKind::Wasd, Qt::Key_S, Down},
        {KeySetKind::Wasd, Qt::Key_D, Right},       {KeySetKind::Wasd, Qt::Key_Down, Down},
        {KeySetKind::Wasd, Qt::Key_Space, Throw},   {KeySetKind::Wasd, Qt::Key_I, Nothing},
        {KeySetKind::Own, Qt::Key_I, Up},           {KeySetKind::Own, Qt::Key_J, Left},
        {KeySetKind::Own, Qt::Key_K, Down},         {KeySetKind::Own, Qt::Key_L, Right},
        {KeySetKind::Own, Qt::Key_0, Throw},        {KeySetKind::Own, Qt::Key_Right, Right},
        {KeySetKind::Own, Qt::Key_Space, Throw},    {KeySetKind::Own, Qt::Key_W, Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.set)) + " " +
                     QKeySequence(c.key).toString().toStdString());
        useKeys(c.set, own);
        form->setFocus(Qt::OtherFocusReason);
        g.state.MoveRequested = 0;
        g.state.PlayerDir = Direction::None;
        form->GaugeAm->model().setProgress(3);
        const int frame = g.state.AnimFrame;
        QTest::keyClick(form.get(), c.key);
        EXPECT_NE(g.state.AnimFrame, frame) << "every key flips the frame";
        EXPECT_EQ(directionNumber(g.state.PlayerDir), c.does > 0 ? c.does : 0);
        EXPECT_EQ(g.state.MoveRequested, c.does > 0 ? 1 : 0);
        EXPECT_EQ(form->GaugeAm->model().Progress(), c.does == Throw ? 2 : 3);
    }
    // P pauses and M mutes in every set.
    useKeys(KeySetKind::Own, own);
    QTest::keyClick(form.get(), Qt::Key_M);
    EXPECT_TRUE(form->muted());
    QTest::keyClick(form.get(), Qt::Key_P);
    EXPECT_TRUE(paused());
}

} // namespace
} // namespace tottle::test
