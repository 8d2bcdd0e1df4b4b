/*
 * Runs the game as a child process, with pipes on its standard input and output and a temporary
 * file for its standard error. Script lines go out through send; readLine cuts the output into
 * lines and stores each as a JSON object in events_. dump sends its command and reads up to the
 * answer, while finish closes the script, reads the rest and collects the exit status. texts and
 * mazeErrors see only events already read, so call finish or dump before them.
 */
#include "LiveGame.h"
#include <QJsonDocument>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tottle::test {

LiveGame::LiveGame(const std::filesystem::path& folder, Options options) {
    int in[2], out[2];
    // A file, unlike a pipe, cannot fill up and block the game while nobody reads it. The
    // duplicate descriptor keeps it alive after fclose.
    std::FILE* err = std::tmpfile();
    if (::pipe(in) != 0 || ::pipe(out) != 0 || !err) throw std::runtime_error("pipe failed");
    err_ = ::dup(::fileno(err));
    std::fclose(err);
    std::vector<std::string> args = {TOTTLE_BINARY, "--dir",  folder.string(),
                                     "--headless",  "--seed", std::to_string(options.seed),
                                     "--script",    "-"};
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err_, 2);
        ::close(in[1]);
        ::close(out[0]);
        // Set after the fork, so the limit binds the game and not the test process.
        if (options.fileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails with EFBIG
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = static_cast<rlim_t>(*options.fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // Writing to a game that has ended would otherwise kill the test process; now write fails and
    // send throws.
    std::signal(SIGPIPE, SIG_IGN);
}

LiveGame::~LiveGame() {
    if (pid_ > 0 && status_ < 0) finish();
    if (err_ >= 0) ::close(err_);
}

void LiveGame::send(const std::string& lines) {
    std::size_t done = 0;
    while (done < lines.size()) {
        ssize_t n = ::write(in_, lines.data() + done, lines.size() - done);
        if (n <= 0) throw std::runtime_error("the game stopped reading its script");
        done += static_cast<std::size_t>(n);
    }
}

bool LiveGame::readLine(std::string& line) {
    for (;;) {
        // Bytes after the first line end stay in buffer_ for the next call, since one read may
        // bring several lines or part of one.
        std::size_t eol = buffer_.find('\n');
        if (eol != std::string::npos) {
            line = buffer_.substr(0, eol);
            buffer_.erase(0, eol + 1);
            QJsonParseError pe{};
            QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &pe);
            if (pe.error != QJsonParseError::NoError || !doc.isObject())
                throw std::runtime_error("not a JSON line on standard output: " + line);
            events_.push_back(doc.object());
            return true;
        }
        char chunk[65536];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

QJsonObject LiveGame::dump() {
    send("dump\n");
    std::string line;
    while (readLine(line))
        if (events_.back().value("event").toString() == "dump") return events_.back();
    throw std::runtime_error("the game ended before its dump; stderr: " + stderrText());
}

int LiveGame::finish() {
    if (status_ >= 0) return status_;
    ::close(in_);
    std::string line;
    // Reading to the end comes before waitpid: a game blocked on a full pipe would never exit.
    while (readLine(line)) {
    }
    ::close(out_);
    int st = 0;
    ::waitpid(pid_, &st, 0);
    // Death by signal 11 gives 139; 127 also stands for a failed execv.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

std::vector<std::string> LiveGame::texts(const char* event) const {
    std::vector<std::string> r;
    for (const QJsonObject& e : events_)
        if (e.value("event").toString() == QLatin1String(event))
            r.push_back(e.value("text").toString().toStdString());
    return r;
}

std::vector<std::string> LiveGame::mazeErrors() const {
    std::vector<std::string> r;
    for (const std::string& t : texts("error"))
        if (t.find(".qwe") != std::string::npos) r.push_back(t);
    return r;
}

std::string LiveGame::stderrText() const {
    std::string s;
    char chunk[4096];
    ssize_t n;
    off_t at = 0;
    // pread leaves the file offset alone, which the game shares for its own writes.
    while ((n = ::pread(err_, chunk, sizeof chunk, at)) > 0) {
        s.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
    return s;
}

} // namespace tottle::test
