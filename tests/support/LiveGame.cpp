/*
 * Runs the game binary as a child process joined to the test by pipes, and collects what it prints
 * in run_. start() forks and executes the game; after that exchange() is the one place that moves
 * bytes, and trySend(), dump() and finish() are loops around it. Standard output passes through
 * takeOutput() and takeLine(), which cut it into JSON events and count the dumps. finish() must
 * drain both outputs before it waits for the process, and it alone sets the status, which also
 * marks the child as already waited for. The GameRun methods filter the collected events.
 */
#include "LiveGame.h"
#include <QJsonDocument>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tottle::test {

std::vector<QJsonObject> GameRun::of(const QString& event) const {
    std::vector<QJsonObject> r;
    for (const QJsonObject& e : events)
        if (e.value("event").toString() == event) r.push_back(e);
    return r;
}

std::vector<QJsonObject> GameRun::dumps() const {
    return of("dump");
}

// Needs at least one dump among the events; with none it throws, with the game's standard error in
// the message to show why.
QJsonObject GameRun::lastDump() const {
    auto d = dumps();
    if (d.empty()) throw std::runtime_error("no dump in the output; stderr: " + err);
    return d.back();
}

std::vector<std::string> GameRun::sounds() const {
    std::vector<std::string> r;
    for (const QJsonObject& e : of("sound"))
        r.push_back(e.value("op").toString().toStdString() + " " +
                    std::to_string(e.value("n").toInt()));
    return r;
}

std::vector<std::string> GameRun::texts(const char* event) const {
    std::vector<std::string> r;
    for (const QJsonObject& e : of(QLatin1String(event)))
        r.push_back(e.value("text").toString().toStdString());
    return r;
}

// Picks the error texts that name a ".qwe" file, so other start-up errors do not count.
std::vector<std::string> GameRun::mazeErrors() const {
    std::vector<std::string> r;
    for (const std::string& t : texts("error"))
        if (t.find(".qwe") != std::string::npos) r.push_back(t);
    return r;
}

namespace {

// How many "dump" commands the script lines hold.
std::size_t dumpsIn(std::string_view lines) {
    // Blanks round the word and a CR before the line end are ignored, and a last line without a
    // line end counts too: "dump\r\n dump\ndump 2" holds two. dump() relies on this count to know
    // how many dumps to wait for.
    std::size_t n = 0;
    while (!lines.empty()) {
        const std::size_t eol = std::min(lines.find('\n'), lines.size());
        std::string_view line = lines.substr(0, eol);
        lines.remove_prefix(std::min(eol + 1, lines.size()));
        const std::size_t from = line.find_first_not_of(" \t");
        const std::size_t to = line.find_last_not_of(" \t\r");
        if (from != std::string_view::npos && line.substr(from, to + 1 - from) == "dump") ++n;
    }
    return n;
}

void pipeOrThrow(int fds[2]) {
    // Close-on-exec keeps the pipes' original ends out of the game; the copies dup2 makes do not
    // carry the flag. Otherwise the game would hold the write end of its own input and never see
    // its end.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

} // namespace

LiveGame::LiveGame(const std::filesystem::path& folder, const RunOptions& options) {
    Launch launch;
    launch.args = {
        "--dir", folder.string(), "--headless", "--seed", std::to_string(options.seed), "--script",
        "-"};
    launch.args.insert(launch.args.end(), options.extraArgs.begin(), options.extraArgs.end());
    launch.standardInput.clear(); // the script comes through the pipe
    launch.limits = options.limits;
    start(launch);
}

LiveGame::LiveGame(const Launch& launch) {
    start(launch);
}

void LiveGame::start(const Launch& launch) {
    std::vector<std::string> args = {TOTTLE_BINARY};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // Everything the child needs is made before the fork: a test may run threads.
    std::vector<std::string> env;
    // The name is compared together with its "=", so that replacing AB leaves ABC=1 alone.
    // Variables in launch.env are dropped here and added once below, which avoids two entries of
    // one name.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : launch.env)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        for (const std::string& name : launch.unset)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : launch.env) env.push_back(name + "=" + value);
    // These pointers refer into args and env, which must not change from here until the execve.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string startFolder = launch.startFolder ? launch.startFolder->string() : "";
    const bool piped = launch.standardInput.empty();

    int in[2], out[2], err[2];
    pipeOrThrow(in);
    pipeOrThrow(out);
    pipeOrThrow(err);
    std::signal(SIGPIPE, SIG_IGN); // a game that stops reading fails the write instead
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (piped) {
            ::dup2(in[0], 0);
        } else {
            // Opened before the chdir below, so a relative path is named from the test's folder,
            // not from startFolder.
            const int file = ::open(launch.standardInput.c_str(), O_RDONLY);
            // A failure in the child can only show as an exit status: 126 when its input or folder
            // cannot be had, 127 when the binary cannot be executed.
            if (file < 0) ::_exit(126);
            ::dup2(file, 0);
        }
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // An ignored signal stays ignored across execve, so the game would inherit the test's
        // setting without this.
        std::signal(SIGPIPE, SIG_DFL);
        if (!startFolder.empty() && ::chdir(startFolder.c_str()) != 0) ::_exit(126);
        if (launch.limits.fileSize) {
            // A disk that takes only so many bytes a file: writes beyond fail (EFBIG).
            std::signal(SIGXFSZ, SIG_IGN);
            // The hard limit is read first and kept; only the soft one, which is what writes are
            // checked against, is lowered.
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = static_cast<rlim_t>(*launch.limits.fileSize);
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The parent has closed its copies of the child's ends, so out_ and err_ can reach end of file
    // once the game's side is closed.
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (!piped) closeInput();
    // The script is written only as far as the pipe takes it, so that the
    // game's output is read meanwhile and neither side waits for the other.
    if (in_ >= 0) ::fcntl(in_, F_SETFL, ::fcntl(in_, F_GETFL) | O_NONBLOCK);
}

LiveGame::~LiveGame() {
    try {
        finish();
    } catch (const std::exception&) {
        // A line that was no JSON: the test has failed already; end the game.
        closeInput();
        // Closed before the wait: a game still printing into a full pipe that nobody reads would
        // otherwise block, and the wait with it.
        for (int* fd : {&out_, &err_})
            if (*fd >= 0) ::close(std::exchange(*fd, -1));
        // A status below 0 means that finish() did not get as far as collecting the process.
        if (run_.status < 0) ::waitpid(pid_, nullptr, 0);
    }
}

void LiveGame::closeInput() {
    if (in_ >= 0) ::close(std::exchange(in_, -1));
}

// Moves what can move, after waiting until something can: the pending script
// into the game's input, and its standard output and error into run_. False
// once the game has closed both and nothing is left to write.
bool LiveGame::exchange(std::string_view& pending) {
    // poll skips negative descriptors. The input is watched only while there is script to write,
    // since an idle pipe is always ready for writing and the loop would spin.
    pollfd fds[3] = {
        {pending.empty() ? -1 : in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (fds[0].fd < 0 && out_ < 0 && err_ < 0) return false;
    if (::poll(fds, 3, -1) < 0) {
        // Interrupted by a signal: nothing has moved, and the caller's loop simply asks again.
        if (errno == EINTR) return true;
        throw std::runtime_error("poll failed");
    }
    // An error on the pipe sets revents as well, so the write is tried and its failure closes the
    // input.
    if (fds[0].revents) {
        const ssize_t n = ::write(in_, pending.data(), pending.size());
        if (n > 0)
            pending.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            closeInput(); // the game has stopped reading its script
    }
    char buf[65536];
    for (int i : {1, 2}) {
        int& fd = i == 1 ? out_ : err_;
        if (fd < 0 || !fds[i].revents) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            if (i == 1)
                takeOutput(buf, static_cast<std::size_t>(n));
            else
                run_.err.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(std::exchange(fd, -1));
        }
    }
    return true;
}

// A read may end in the middle of a line; parsed_ marks where the unread part starts. After
// {"a":1} with its line end and half of a second line, parsed_ is 8, and the half waits for the
// next bytes.
void LiveGame::takeOutput(const char* bytes, std::size_t n) {
    run_.out.append(bytes, n);
    for (std::size_t eol; (eol = run_.out.find('\n', parsed_)) != std::string::npos;
         parsed_ = eol + 1)
        takeLine(run_.out.substr(parsed_, eol - parsed_));
}

// Anything but one JSON object throws, an empty line included.
void LiveGame::takeLine(const std::string& line) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("not a JSON line on standard output: " + line);
    run_.events.push_back(doc.object());
    if (run_.events.back().value("event").toString() == "dump") ++dumpsPrinted_;
}

bool LiveGame::trySend(const std::string& lines) {
    // Counted over the whole text before any of it is sent, so dumps answered while the sending
    // goes on are already expected.
    dumpsSent_ += dumpsIn(lines);
    std::string_view pending = lines;
    while (!pending.empty() && in_ >= 0) exchange(pending);
    return pending.empty();
}

void LiveGame::send(const std::string& lines) {
    if (!trySend(lines))
        throw std::runtime_error("the game stopped reading its script; stderr: " + run_.err);
}

// Waits until the printed dumps have caught up with the sent ones, not just for the next one.
// After send("dump\ndump\n") it waits for the third, so the last dump in run_ is its own.
QJsonObject LiveGame::dump() {
    send("dump\n");
    std::string_view none;
    while (dumpsPrinted_ < dumpsSent_)
        if (!exchange(none))
            throw std::runtime_error("the game ended before its dump; stderr: " + run_.err);
    return run_.dumps().back();
}

int LiveGame::finish() {
    // A second call, such as the destructor's, returns the stored status and waits for nothing.
    if (run_.status >= 0) return run_.status;
    closeInput();
    std::string_view none;
    while (exchange(none)) {
    }
    // A last line without a line end is still taken as an event. parsed_ moves on before
    // takeLine() can throw, so the destructor's finish() does not meet the same text again.
    if (parsed_ < run_.out.size())
        takeLine(run_.out.substr(std::exchange(parsed_, run_.out.size())));
    int st = 0;
    rusage used{};
    // wait4 rather than waitpid, as it also reports the resources of this one child; Linux gives
    // ru_maxrss in KiB.
    while (::wait4(pid_, &st, 0, &used) < 0 && errno == EINTR) {
    }
    run_.peakMemoryKiB = used.ru_maxrss;
    // A game killed by signal 9 gives 137, as a shell would report it.
    run_.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return run_.status;
}

} // namespace tottle::test
