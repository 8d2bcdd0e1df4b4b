#include "Program.h"
#include "art/Backdrop.h"
#include "cli/UserData.h"
#include "mainwindow/MainForm.h"
#include "replay/InputRecorder.h"
#include "replay/KeptGamesWindow.h"
#include "replay/Replay.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayWatch.h"
#include "script/Dump.h"
#include "script/HeadlessEvents.h"
#include "script/ScriptDriver.h"
#include "settings/Settings.h"
#include "toolkit/Terminal.h"
#include "toolkit/gui/Fonts.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/RealClock.h"
#include "toolkit/widgets/Scale.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tottle {

namespace {

// For the start-up benchmark, when the launcher passed its start time in
// TOTTLE_LAUNCH_NS: the first drawn pixels of the main window, and the first
// whole frame at the size of the screen (each once the toolkit has drawn all
// of the window's widgets for that frame).
class FirstFrameReport : public QObject {
public:
    explicit FirstFrameReport(QWidget& window) : window_(window) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &window_ && e->type() == QEvent::Paint) {
            if (!pixels_) report(pixels_, "first-pixels-ms");
            const QScreen* sc = window_.screen();
            if (!whole_ && sc && window_.size() == sc->availableGeometry().size() &&
                static_cast<QPaintEvent*>(e)->rect() == window_.rect())
                report(whole_, "whole-frame-ms");
        }
        return QObject::eventFilter(o, e);
    }

private:
    void report(bool& done, const char* what) {
        done = true;
        // After this paint the window's widgets paint and the frame goes out.
        QTimer::singleShot(0, [what] {
            if (const char* launch = std::getenv("TOTTLE_LAUNCH_NS")) {
                long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
                std::fprintf(stderr, "%s %.1f\n", what, (now - std::atoll(launch)) / 1e6);
            }
        });
    }
    QWidget& window_;
    bool pixels_ = false, whole_ = false;
};

} // namespace

int runProgram(TottleApplication& app, ProgramRun& run) {
    const Options& opt = run.options;
    const std::string& startFolder = run.startFolder;
    const std::string& gameFolder = run.gameFolder;
    std::optional<Recording>& recording = run.recording;
    std::optional<ScriptReader>& script = run.script;
    const bool scripted = opt.script || opt.replay;

    // The clock is 0 when start-up begins.
    VirtualClock virtualClock;
    std::unique_ptr<RealClock> realClock;
    if (!opt.headless) realClock = std::make_unique<RealClock>();
    // The game's clock stands at 0 while the windows are made, so that the
    // timers enabled at design start their periods at 0 (TimerCool first
    // fires at 100), as on the virtual clock; a replay's stands there until
    // its script runs it.
    if (realClock) realClock->hold();
    Clock& clock = opt.headless ? static_cast<Clock&>(virtualClock) : *realClock;
    TimerScheduler scheduler(clock);
    scheduler.setGuard([](const std::function<void()>& f) { runGuarded(f); });
    JsonEventSink sink(scheduler);
    if (script) app.reportTo(&sink);
    // The reports go nowhere once the run, and its sink, are over.
    struct Unreport {
        TottleApplication& app;
        ~Unreport() { app.reportTo(nullptr); }
    } unreport{app};
    HeadlessEvents headlessEvents;
    if (opt.headless) app.installEventFilter(&headlessEvents);
    QApplication::setApplicationName(QStringLiteral("Tottle"));
    // Docks and compositors find the game's name and icon by its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tottle.Tottle"));
    QApplication::setQuitOnLastWindowClosed(false);
    substituteGameFonts();

    // The player's settings: a script or headless run never reads or writes
    // them, and plays with the defaults unless --settings names a file (read
    // only). The scale is set before the windows are made.
    Settings settings;
    std::string settingsPath;
    std::string settingsFile;
    if (opt.settings)
        settingsFile = fromStartFolder(startFolder, *opt.settings);
    else if (!scripted && !opt.headless) {
        settingsFile = settingsPath = userSettingsPath();
        if (settingsPath.empty())
            writeErr(std::string("tottle: the settings are the defaults and are not saved: ") +
                     NoHomeFolder + "\n");
    }
    if (!settingsFile.empty()) {
        SettingsRead read = loadSettings(settingsFile);
        for (const std::string& warning : read.warnings) writeErr(warning + "\n");
        settings = read.settings;
    }
    // A viewer that the player's game started takes the place of its window:
    // full screen or a window as it was, at its scale.
    std::optional<ReplayPlace> place;
    if (opt.replay && !opt.headless)
        if (const char* p = std::getenv(ReplayPlaceVariable)) place = parseReplayPlace(p);
    if (place) {
        settings.window = place->fullScreen ? WindowMode::Fullscreen : WindowMode::Window;
        settings.scale = choiceKeeping(DrawScale::ofTwentieths(place->scale));
    }
    DrawScale drawScale;
    if (const QScreen* sc = QGuiApplication::primaryScreen())
        drawScale = scaleInEffect(settings, sc->size().width(), sc->size().height());
    if (place) drawScale = DrawScale::ofTwentieths(place->scale);
    // Before any window is made: no widget is polished twice, and the first
    // frame is not followed by a second, restyled one.
    scale::scaleStyle(drawScale);
    // The background at a scale other than 1 is painted on the other
    // processors while the windows are made; the first frame takes it. Only
    // where the scale is known now: full screen, or a scale chosen (in a
    // window Auto follows the window's size, which the window is yet to take).
    const bool scaleKnown = settings.window == WindowMode::Fullscreen || chosenScale(settings) != 0;
    if (!opt.headless && !drawScale.isOne() && scaleKnown)
        art::paintBackgroundAhead(drawScale.value());
    struct Forget {
        ~Forget() { art::forgetBackgroundAhead(); }
    } forgetAhead; // if no frame took it

    // Every game in the window is recorded, so its seed must be known.
    std::optional<std::uint64_t> seed = recording ? recording->seed : opt.seed;
    const bool recorded = !opt.headless && !opt.replay;
    if (!seed && recorded)
        seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    SplitMix64 rng;
    AppContext ctx{scheduler, rng, seed, opt.headless, settings, settingsPath};
    ctx.scale = drawScale;
    ctx.gamepads = !scripted && !opt.headless;
    // What About Tottle tells of the files.
    if (opt.settings) ctx.settingsRead = settingsFile;
    if (recorded) ctx.recordings = replaysFolder();
    ctx.gameFolder = gameFolder;
    // A replay in the window from any folder hears the game's sound library
    // where a normal start finds it: the folder it plays in, the player's
    // folder, then the installed one.
    if (opt.replay && !opt.headless && !opt.dir && !opt.userData) {
        std::vector<std::string> tried;
        for (const std::string& folder :
             {gameFolder, userDataFolder(),
              shippedDataFolder(QCoreApplication::applicationFilePath().toStdString())})
            if (!folder.empty()) tried.push_back(folder + "/sndfx.sdl");
        auto found = std::find_if(tried.begin(), tried.end(), [](const std::string& f) {
            return QFile::exists(QString::fromStdString(f));
        });
        if (found != tried.end())
            ctx.soundLibrary = *found;
        else {
            ctx.noSoundLibrary =
                "No sound library: the replay plays without sound. It was looked for";
            for (std::size_t i = 0; i < tried.size(); ++i)
                ctx.noSoundLibrary +=
                    (i ? i + 1 == tried.size() ? " and at " : ", at " : " at ") + tried[i];
            ctx.noSoundLibrary += ".";
        }
    }
    TMainForm MainForm(ctx);
    Subscription soundLines;
    if (script) soundLines = MainForm.onSound([&](const char* op, int n) { sink.sound(op, n); });
    // A replay that cannot go on stops there, and fails.
    bool cannotGoOn = false;
    std::string whyNot; // what it said
    std::unique_ptr<ScriptDriver> driver;
    if (recording)
        playFromRecording(MainForm, *recording, [&](const std::string& why) {
            if (!cannotGoOn) writeErr("tottle: the replay cannot go on: " + why + "\n");
            if (!cannotGoOn) whyNot = why;
            cannotGoOn = true;
            if (driver) driver->stop();
        });
    if (realClock && !opt.replay) realClock->run();
    std::unique_ptr<InputRecorder> recorder;
    Subscription recorderSees; // the inputs that reach the game
    if (recorded) {
        auto folder = std::make_unique<ReplayFolder>(
            replaysFolder(), [](const std::string& why) { writeErr("tottle: " + why + "\n"); });
        recorder = std::make_unique<InputRecorder>(MainForm, scheduler, *seed, std::move(folder));
        recorderSees = app.addInputObserver(*recorder);
    }
    // Watching a recording from the player's game, in the game's place (the
    // replay plays in this game's folder, for its sounds); the kept games, a
    // dialog of the game's window.
    std::unique_ptr<ReplayWatch> watch;
    QPointer<KeptGamesWindow> keptWindow;
    if (recorder && !script) {
        watch =
            std::make_unique<ReplayWatch>(MainForm, *realClock, QString::fromStdString(gameFolder));
        const QString last = QString::fromStdString(recorder->folder().lastPath());
        MainForm.setWatchLastGame([last, &watch] {
            if (last.isEmpty() || !QFile::exists(last)) {
                showMessage("No game has been recorded yet.");
                return;
            }
            watch->watch(last);
        });
        MainForm.setKeptGames([&] {
            if (!keptWindow)
                keptWindow = new KeptGamesWindow(&MainForm, recorder->folder().folder(),
                                                 [&watch](const QString& f) { watch->watch(f); });
            keptWindow->show();
            keptWindow->raise();
            keptWindow->activateWindow();
        });
    }
    // The viewer's first pass: a headless replay notes its games' times.
    GameTimes gameTimes;
    Subscription gameStarts;
    const char* gameTimesFile =
        recording && opt.headless ? std::getenv(GameTimesVariable) : nullptr;
    if (gameTimesFile)
        gameStarts = MainForm.onGameStarted([&] { gameTimes.starts.push_back(scheduler.now()); });
    struct Finish {
        Subscription& sees;
        std::unique_ptr<InputRecorder>& r;
        ~Finish() {
            sees.reset(); // nothing is recorded any more
            if (r) r->finish();
        }
    } finish{recorderSees, recorder};

    if (script)
        driver = std::make_unique<ScriptDriver>(
            MainForm, scheduler, opt.headless ? &virtualClock : nullptr, startFolder);
    if (driver && realClock) driver->setRealClock(realClock.get());
    if (driver && opt.headless) driver->setHeadlessEvents(&headlessEvents);
    // A replay takes only the lines a recorder writes (no dump, no shot).
    if (driver && recording) driver->refuseLines(notInARecording);
    if (driver && place) driver->keepWindowSize(); // the player's window, as it was
    if (driver && recorder)
        driver->setOnInput([&](Millis t, const ScriptCommand& c) { recorder->scriptInput(t, c); });
    std::unique_ptr<ReplayControl> replay;
    QEventLoop* passing = nullptr; // the viewer waits for its first pass
    Subscription replayKeeps;      // the player's inputs from the game
    if (driver && realClock && recording) {
        replay = std::make_unique<ReplayControl>(MainForm, *realClock, [&] {
            driver->stop();
            if (passing) passing->quit();
        });
        replayKeeps = app.addInputFilter(*replay);
    }
    bool closed = false;
    const Subscription closing = MainForm.onClosed([&] {
        if (closed) return;
        closed = true;
        if (script) sink.closed();
        scheduler.stop();
        if (driver) driver->windowClosed();
        QCoreApplication::exit(0);
    });
    if (realClock) realClock->drive(scheduler);

    FirstFrameReport firstFrame(MainForm);
    if (std::getenv("TOTTLE_LAUNCH_NS")) MainForm.installEventFilter(&firstFrame);
    // The first frame is drawn at the size the first activation gives the
    // window, not at its design size and again after.
    if (!opt.headless) MainForm.showAsSet();
    if (place) takePlace(MainForm, *place);
    MainForm.show();
    MainForm.activateWindow();
    if (opt.headless) {
        QApplication::processEvents();
        if (!closed && MainForm.activated() == 0) runGuarded([&] { MainForm.FormActivate(); });
        QApplication::processEvents();
        if (closed) return cannotGoOn ? 2 : 0;
        const int status = driver->run(*script);
        if (cannotGoOn) return 2;
        // A replay ends with the state it reached.
        if (recording && status == 0 && !closed)
            JsonEventSink::line(dumpState(MainForm, scheduler.now()));
        if (gameTimesFile && status == 0) {
            gameTimes.end = scheduler.now();
            if (FILE* f = std::fopen(gameTimesFile, "w")) {
                const std::string text = gameTimesText(gameTimes);
                std::fwrite(text.data(), 1, text.size(), f);
                std::fclose(f);
            }
        }
        return status;
    }
    if (!script) return QApplication::exec();

    // A script in the real window: start it once the first activation is done.
    int status = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer waited;
        waited.start();
        while (!closed && MainForm.activated() == 0 && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!closed && MainForm.activated() == 0) runGuarded([&] { MainForm.FormActivate(); });
        if (place) takePlace(MainForm, *place); // the first activation showed it as set
        // A replay shows the run's last game: a headless pass finds where it
        // starts, and the run before it plays unseen, as fast as that pass.
        if (!closed && replay) {
            std::optional<GameTimes> times;
            bool found = false;
            QEventLoop pass;
            passing = &pass;
            findGameTimes(&pass, QString::fromStdString(fromStartFolder(startFolder, *opt.replay)),
                          [&](std::optional<GameTimes> t) {
                              times = t;
                              found = true;
                              pass.quit();
                          });
            replay->showFrom(0, 0);
            if (!found && !replay->ended()) pass.exec();
            passing = nullptr;
            const ShownPart part = times ? shownPart(*times) : ShownPart{};
            replay->showFrom(part.from, part.to);
            driver->runFastUntil(part.from, [&] { replay->shown(); });
        }
        if (!closed && !(replay && replay->ended())) status = driver->run(*script);
        // At its end the game over stays until a key or a click; then, as
        // when it is ended, the viewer goes back to where it was started from.
        if (!closed && replay && status == 0 && !cannotGoOn && !replay->ended()) {
            replay->atEnd([] { QCoreApplication::exit(0); });
            return;
        }
        // A replay that cannot go on says why on the screen too (a viewer the
        // player's game started leaves that to the game).
        const std::string why = cannotGoOn ? whyNot : status != 0 ? driver->failure() : "";
        if (!closed && replay && !place && !why.empty())
            QMessageBox::warning(&MainForm, QStringLiteral("Tottle"),
                                 QString::fromStdString("The replay cannot go on: " + why));
        if (!closed) QCoreApplication::exit(status);
    });
    int rc = QApplication::exec();
    if (cannotGoOn) return 2;
    return closed ? 0 : (rc ? rc : status);
}

} // namespace tottle
