/*
 * Runs recordings in child processes, so that the game's own state is not touched. findGameTimes()
 * starts a headless pass that leaves its notes in a temporary file, and parses them when the
 * process finishes. ReplayWatch::watch() records the window's place, hands it to the viewer
 * through the environment, holds the game and hides its windows; back() undoes all this when the
 * viewer ends or cannot start. On the viewer's side, parseReplayPlace() reads what
 * replayPlaceText() wrote, and takePlace() applies it.
 */
#include "ReplayWatch.h"
#include "mainwindow/GameWindow.h"
#include "settings/Settings.h"
#include "toolkit/widgets/ErrorReport.h"
#include "toolkit/widgets/RealClock.h"
#include "toolkit/widgets/Scale.h"
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>
#include <memory>

namespace tottle {

// Answers through `done` once for a pass that ends or cannot start. If the temporary file cannot
// be made, `done` runs before this function returns, so the caller must be ready for it by then.
void findGameTimes(QObject* context, const QString& recording,
                   std::function<void(std::optional<GameTimes>)> done, const QString& program) {
    auto notes = std::make_shared<QTemporaryFile>();
    if (!notes->open()) {
        done(std::nullopt);
        return;
    }
    // Closing keeps the file and its name, which the child gets. The lambda below shares ownership
    // of `notes`, because the file is removed when the last owner goes.
    notes->close();
    auto* pass = new QProcess(context);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(GameTimesVariable), notes->fileName());
    pass->setProcessEnvironment(env);
    pass->setStandardOutputFile(QProcess::nullDevice());
    pass->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(pass, &QProcess::finished, context,
                     [pass, notes, done](int status, QProcess::ExitStatus how) {
                         pass->deleteLater();
                         std::optional<GameTimes> times;
                         QFile f(notes->fileName());
                         if (how == QProcess::NormalExit && status == 0 &&
                             f.open(QIODevice::ReadOnly))
                             times = parseGameTimes(f.readAll().toStdString());
                         done(times);
                     });
    // A process that never started emits no finished(), so that case is answered here. A crash
    // emits both signals, and is left to the handler above so that `done` is not called twice.
    QObject::connect(pass, &QProcess::errorOccurred, context,
                     [pass, done](QProcess::ProcessError e) {
                         if (e != QProcess::FailedToStart) return;
                         pass->deleteLater();
                         done(std::nullopt);
                     });
    pass->start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                {QStringLiteral("--headless"), QStringLiteral("--replay"), recording});
}

QString replayPlaceText(const ReplayPlace& p) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(p.geometry.x())
        .arg(p.geometry.y())
        .arg(p.geometry.width())
        .arg(p.geometry.height())
        .arg(p.fullScreen ? 1 : 0)
        .arg(p.scale);
}

// Takes exactly six whole numbers. "-5 40 800 600 1" and a valid scale give a full-screen place at
// x -5: negative positions pass, as a screen may lie left of the main one, but width and height
// must be above zero.
std::optional<ReplayPlace> parseReplayPlace(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 6) return std::nullopt;
    int n[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (n[2] <= 0 || n[3] <= 0 || n[5] < DrawScale::One || n[5] > DrawScale::Largest)
        return std::nullopt;
    return ReplayPlace{QRect(n[0], n[1], n[2], n[3]), n[4] != 0, n[5]};
}

void takePlace(QWidget& form, const ReplayPlace& p) {
    // The centre chooses the screen, since a corner may lie on a neighbouring one. No screen
    // there, or no native window yet, leaves the screen as it is.
    if (QScreen* sc = QGuiApplication::screenAt(p.geometry.center()))
        if (form.windowHandle() && form.windowHandle()->screen() != sc)
            form.windowHandle()->setScreen(sc);
    // Full screen, the window takes the screen as the game's did; else the
    // game window's place and size.
    form.setGeometry(p.geometry);
    form.show();
}

ReplayWatch::ReplayWatch(GameWindow& window, RealClock& clock, QString folder)
    : window_(window), clock_(clock), folder_(std::move(folder)) {}

ReplayWatch::~ReplayWatch() {
    if (process_) {
        // Disconnected first: kill() and the wait would otherwise bring finished() and run back()
        // in the middle of destruction.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void ReplayWatch::watch(const QString& recording) {
    if (process_) return;
    QWidget& form = window_.widget();
    ReplayPlace place;
    place.geometry = form.geometry();
    place.fullScreen = window_.settings().window == WindowMode::Fullscreen;
    place.scale = scale::of(&form).twentieths();
    state_ = form.windowState();
    geometry_ = form.geometry();

    process_ = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ReplayPlaceVariable), replayPlaceText(place));
    process_->setProcessEnvironment(env);
    if (!folder_.isEmpty()) process_->setWorkingDirectory(folder_);
    process_->setStandardOutputFile(QProcess::nullDevice()); // its sound calls, as a script's
    connect(process_, &QProcess::finished, this, [this](int status, QProcess::ExitStatus how) {
        // Negative values mark endings without an exit status of the viewer's own: -1 for a crash,
        // -2 for a failed start.
        back(how == QProcess::NormalExit ? status : -1);
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) back(-2);
    });
    // The game stands still and unheard while the player watches.
    window_.setSilenced(true);
    clock_.hold();
    hidden_.clear();
    // The form goes in whether visible or not, the other windows only if they show now, so back()
    // does not open one that was hidden before. QPointer turns null for a window deleted
    // meanwhile.
    hidden_.emplace_back(&form);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && !w->isHidden()) hidden_.emplace_back(w);
    // hidden_ must be filled before this. If the failure is signalled inside start(), back() has
    // already run and emptied the list, and the loop below hides nothing.
    process_->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--replay"), recording});
    for (const QPointer<QWidget>& w : hidden_)
        if (w) w->hide();
}

void ReplayWatch::back(int status) {
    if (!process_) return;
    const QString said = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
    // Deleted later, because this runs inside one of the process's own signals. Its standard error
    // has to be read before the pointer is dropped.
    process_->deleteLater();
    process_ = nullptr;
    QWidget& form = window_.widget();
    // As it was: its place, its size, its state.
    form.setGeometry(geometry_);
    form.setWindowState(state_);
    form.show();
    for (const QPointer<QWidget>& w : hidden_)
        if (w && w != &form) w->show();
    hidden_.clear();
    form.activateWindow();
    clock_.run();
    window_.setSilenced(false);
    if (status != 0) {
        // Its last line says why (the replay's own words on standard error).
        QString why = said.section(QLatin1Char('\n'), -1);
        // The text was trimmed, so a final line break does not make the last line empty:
        // "loading\ntottle: bad file\n" gives "bad file".
        if (why.startsWith(QStringLiteral("tottle: "))) why = why.mid(8);
        if (why.isEmpty()) why = QStringLiteral("the viewer stopped (status %1)").arg(status);
        showMessage("The game could not be replayed: " + why.toStdString());
    }
}

} // namespace tottle
