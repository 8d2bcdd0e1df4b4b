/*
 * Plays a script through the whole program inside the test process, on the headless application
 * that is already running. The script is served from memory, the terminal output is collected in
 * strings while runProgram works, and each line of standard output is then parsed into an event.
 * The overload with extra arguments only translates them into options first.
 */
#include "InProcessGame.h"
#include "app/Program.h"
#include "script/ScriptReader.h"
#include "toolkit/Terminal.h"
#include "toolkit/widgets/ErrorReport.h"
#include <QApplication>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tottle::test {
namespace {

// Standard output and standard error (as the game writes them, through
// toolkit/Terminal.h) caught while the game plays.
class Caught {
public:
    // The terminal holds the addresses of these two strings until the destructor withdraws them,
    // so the object must stay where it is and cannot be copied. The destructor sets null, not an
    // earlier catch, so two of these must not be nested.
    Caught() { catchTerminal(&outText_, &errText_); }
    ~Caught() { catchTerminal(nullptr, nullptr); }
    Caught(const Caught&) = delete;
    Caught& operator=(const Caught&) = delete;
    std::string out() const { return outText_; }
    std::string err() const { return errText_; }

private:
    std::string outText_, errText_;
};

// A script from memory, read as a file of it is.
ScriptReader readerOf(const std::string& text) {
    // The position is shared so that copies of the callback read on from one place. Ten bytes
    // asked for four at a time come as 4, 4 and 2, then 0.
    auto at = std::make_shared<std::size_t>(0);
    return ScriptReader([text, at](char* into, std::size_t size) -> long {
        const std::size_t n = std::min(size, text.size() - *at);
        std::memcpy(into, text.data() + *at, n);
        *at += n;
        return static_cast<long>(n);
    });
}

void takeLines(GameRun& run) {
    std::size_t from = 0;
    while (from < run.out.size()) {
        std::size_t eol = run.out.find('\n', from);
        // A last line without a newline still counts; from then passes the end and the loop stops.
        // An empty line is no JSON object and throws.
        if (eol == std::string::npos) eol = run.out.size();
        const std::string line = run.out.substr(from, eol - from);
        from = eol + 1;
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            throw std::runtime_error("not a JSON line on standard output: " + line);
        run.events.push_back(doc.object());
    }
}

} // namespace

GameRun playInProcess(const std::filesystem::path& folder, const std::string& script,
                      const InProcessOptions& options) {
    auto* app = TottleApplication::running();
    if (!app || !app->headless())
        throw std::logic_error("playInProcess needs the tests' headless TottleApplication");
    ProgramRun program;
    program.options.headless = true;
    program.options.seed = options.seed;
    program.options.script = "-";
    program.options.settings = options.settings;
    program.startFolder = std::filesystem::current_path().string();
    program.gameFolder = std::filesystem::absolute(folder).string();
    program.script.emplace(readerOf(script));
    GameRun run;
    {
        // The texts must be copied out before this scope ends, as the strings go with it.
        Caught caught;
        run.status = runProgram(*app, program);
        run.out = caught.out();
        run.err = caught.err();
    }
    takeLines(run);
    return run;
}

GameRun playInProcess(const GameFolder& folder, const std::string& script, unsigned long long seed,
                      const std::vector<std::string>& extraArgs) {
    InProcessOptions o;
    o.seed = seed;
    // Arguments are read in pairs, so a final --settings without a file throws; if it is given
    // twice, the last file wins.
    for (std::size_t i = 0; i < extraArgs.size(); i += 2) {
        if (extraArgs[i] != "--settings" || i + 1 == extraArgs.size())
            throw std::invalid_argument("playInProcess takes --settings FILE, not " + extraArgs[i] +
                                        ": start the binary (runGame)");
        o.settings = extraArgs[i + 1];
    }
    return playInProcess(folder.path(), script, o);
}

} // namespace tottle::test
