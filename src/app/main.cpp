// The program's start: the command line read, the files it names opened, the
// game folder found and the application made; runProgram (Program.h) does the
// rest.
#include "Program.h"
#include "cli/Options.h"
#include "cli/UserData.h"
#include "files/Quote.h"
#include "replay/Recording.h"
#include "replay/Viewing.h"
#include "script/ScriptReader.h"
#include "toolkit/Terminal.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

using namespace tottle;

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The pictures of a scale (megabytes each) get pages of their own that go
    // back to the system when freed: in the heap they would leave holes that
    // keep a change of scale's memory long after. One heap for the few
    // threads, too: an arena of its own for each would keep its own free memory.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ::mallopt(M_ARENA_MAX, 1);
#endif
    // Qt hands a large fill or conversion to its pool of threads, which starts
    // one a processor and keeps each idle for 30 s: drawn larger, the first
    // frame starts them all. They go a second after their last work instead,
    // with their stacks and event loops (about 30 kB each); a later large
    // paint starts them again.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (parsed.help) {
        writeOut(usage());
        return 0;
    }
    if (parsed.version) {
        writeOut(versionText());
        return 0;
    }
    if (!parsed.error.empty()) {
        writeErr("tottle: " + parsed.error + "\n" + usage());
        return 2;
    }
    // Started with no options at all (from a menu or a terminal), the game
    // plays in the player's own folder.
    if (args.empty()) parsed.options.userData = true;
    const Options& opt = parsed.options;

    // Paths on the command line are named from the folder the game was
    // started in, which stays the working directory; the game folder is
    // handed to what reads and saves the game's files.
    std::error_code cwdError;
    const std::string startFolder = std::filesystem::current_path(cwdError).string();
    int scriptFd = -1;
    // A recording is read through before the game starts, a line at a time:
    // its header gives the seed and the files it plays from, and every line is
    // checked to be one a recorder writes. Its lines are then the script.
    std::optional<Recording> recording;
    int recordingFd = -1;
    std::size_t recordingSize = 0;
    // Watched in the window, a refused recording says so on the screen too
    // (a game that started the viewer shows what it said instead).
    auto refused = [&](const std::string& why) {
        writeErr("tottle: " + why + "\n");
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!opt.headless && display && !std::getenv(ReplayPlaceVariable)) {
            QApplication app(argc, argv);
            QMessageBox::warning(nullptr, QStringLiteral("Tottle"),
                                 QString::fromStdString("The game cannot be replayed: " + why));
        }
        return 2;
    };
    if (opt.replay) {
        const std::string path = fromStartFolder(startFolder, *opt.replay);
        RecordingFile file = openRecording(path.empty() ? *opt.replay : path);
        if (!file.fileError.empty()) return refused("cannot read the recording: " + file.fileError);
        if (!file.read.ok)
            return refused(excerpt(*opt.replay) + " line " + std::to_string(file.read.line) + ": " +
                           file.read.error);
        recording = std::move(file.read.recording);
        recordingFd = file.fd;
        recordingSize = file.size;
    }
    if (opt.script) {
        std::string error;
        scriptFd = openScript(*opt.script, error);
        if (scriptFd < 0) {
            writeErr("tottle: cannot read the script " + excerpt(*opt.script) + ": " + error +
                     "\n");
            return 2;
        }
    }

    // Without --dir or --user-data the game plays in the folder it was started in.
    std::string gameFolder = startFolder;
    if (opt.userData) {
        std::string folder = userDataFolder();
        if (folder.empty()) {
            writeErr(std::string("tottle: no game folder of your own: ") + NoHomeFolder +
                     "; play in a folder with --dir DIR\n");
            return 2;
        }
        std::string error = fillMissing(shippedDataFolder(argv[0]), folder);
        if (!error.empty()) {
            writeErr("tottle: " + error + "\n");
            return 2;
        }
        gameFolder = gameFolderAt(folder, error);
        if (gameFolder.empty()) {
            writeErr("tottle: cannot use " + folder + ": " + error + "\n");
            return 2;
        }
    }
    if (opt.dir) {
        std::string why;
        gameFolder = gameFolderAt(*opt.dir, why);
        if (gameFolder.empty()) {
            writeErr("tottle: cannot use " + *opt.dir + " as the game folder: " + why + "\n");
            return 2;
        }
    }
    std::optional<ScriptReader> script;
    if (opt.script) script.emplace(ScriptReader::fromDescriptor(scriptFd));
    if (recording) script.emplace(ScriptReader::fromDescriptor(recordingFd, recordingSize));

    // Headless or not is decided here, once, and handed to the application,
    // the main window (through its context) and the clock.
    if (opt.headless) {
        // No screen, so no desktop's scale factor either: a headless run draws
        // the same pixels whatever the caller's environment holds.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                              "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
            qunsetenv(v);
    }

    TottleApplication app(argc, argv, opt.headless);
    ProgramRun run{opt, startFolder, gameFolder, std::move(recording), std::move(script)};
    return runProgram(app, run);
}
