#include "Scenario.h"
#include <QJsonDocument>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tottle::test {

GameFolder::GameFolder() {
    std::string templ = (fs::temp_directory_path() / "tottle-test-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

GameFolder::~GameFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void GameFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string GameFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool GameFolder::exists(const std::string& name) const {
    return fs::exists(path_ / name);
}

void GameFolder::maze(int level, const std::vector<std::string>& rows,
                      const std::string& eol) const {
    std::string text = "Test level " + std::to_string(level) + eol;
    for (const std::string& r : rows) text += r + eol;
    write("b" + std::to_string(level) + ".qwe", text);
}

void GameFolder::withSounds() const {
    std::error_code ec;
    fs::copy_file(fs::path(TOTTLE_DATA_DIR) / "sndfx.sdl", path_ / "sndfx.sdl",
                  fs::copy_options::overwrite_existing, ec);
}

std::vector<QJsonObject> GameRun::of(const QString& event) const {
    std::vector<QJsonObject> r;
    for (const QJsonObject& e : events)
        if (e.value("event").toString() == event) r.push_back(e);
    return r;
}

std::vector<QJsonObject> GameRun::dumps() const {
    return of("dump");
}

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

namespace {

// Reads both pipes to their ends without letting either fill up.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&out, &err};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

GameRun runGame(const GameFolder& folder, const std::string& script, unsigned long long seed,
                const std::vector<std::string>& extraArgs, const RunLimits& limits) {
    const fs::path scriptPath = folder.path() / ".script";
    folder.write(".script", script);
    Launch launch;
    launch.args = {"--dir",    folder.path().string(), "--headless", "--seed", std::to_string(seed),
                   "--script", scriptPath.string()};
    launch.args.insert(launch.args.end(), extraArgs.begin(), extraArgs.end());
    launch.standardInput.clear(); // the test's own, as it always was
    launch.limits = limits;
    return runTottle(launch);
}

GameRun runTottle(const Launch& launch) {
    std::vector<std::string> args = {TOTTLE_BINARY};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // Everything the child needs is made before the fork: a test may run threads.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : launch.env)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : launch.env) env.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string startFolder = launch.startFolder ? launch.startFolder->string() : "";
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        if (!launch.standardInput.empty()) {
            const int in = ::open(launch.standardInput.c_str(), O_RDONLY);
            if (in < 0) ::_exit(126);
            ::dup2(in, 0);
            if (in != 0) ::close(in);
        }
        if (!startFolder.empty() && ::chdir(startFolder.c_str()) != 0) ::_exit(126);
        if (launch.limits.fileSize) {
            // A disk that takes only so many bytes a file: writes beyond fail.
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit r {};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = static_cast<rlim_t>(*launch.limits.fileSize);
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    std::string outText;
    GameRun r;
    drain(outPipe[0], errPipe[0], outText, r.err);
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::istringstream out(outText);
    std::string line;
    while (std::getline(out, line)) {
        QJsonParseError pe{};
        QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            throw std::runtime_error("not a JSON line on standard output: " + line);
        r.events.push_back(doc.object());
    }
    return r;
}

int cellIndexOf(int row, int column) {
    return (row - 1) * 22 + column;
}

bool cellVisible(const QJsonObject& dump, int cell) {
    return dump.value("cellsVisible").toString().at(cell - 1) == QLatin1Char('1');
}

std::string cellPicture(const QJsonObject& dump, int cell) {
    return dump.value("cellsPicture").toArray().at(cell - 1).toString().toStdString();
}

} // namespace tottle::test
