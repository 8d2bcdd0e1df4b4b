#include "HighScoreFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tottle {

namespace {

// A high-score file is under 2 KB; reading stops at this many bytes.
constexpr std::size_t ReadLimit = 1 << 20;

std::string pathIn(const std::string& dir, const char* name) {
    return dir.empty() ? std::string(name) : dir + "/" + name;
}

[[noreturn]] void saveFailed(int err) {
    throw std::runtime_error(std::string(HighScoreFileName) +
                             ": cannot save: " + std::strerror(err));
}

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Reads at most ReadLimit bytes; false when the file cannot be read at all.
bool readBytes(const std::string& path, std::string& bytes) {
    // Non-blocking, so that a named pipe of that name cannot hang the start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buf[8192];
    while (ok && bytes.size() < ReadLimit) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a finished rename last through a power cut; a failure here changes
// nothing that the next start-up would read, so it is not reported.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::array<std::string, HighScoreFileLines> highScoreFileLines(std::string_view bytes) {
    std::array<std::string, HighScoreFileLines> lines;
    std::size_t i = 0, n = 0;
    while (n < lines.size() && i < bytes.size() && bytes[i] != '\x1A') {
        std::string& line = lines[n++];
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\x1A')
            line.push_back(bytes[i++]);
        if (i < bytes.size() && bytes[i] == '\r') {
            ++i;
            if (i < bytes.size() && bytes[i] == '\n') ++i;
        } else if (i < bytes.size() && bytes[i] == '\n') {
            ++i; // a file edited on Linux
        }
    }
    return lines;
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        unsigned cp = 0, min = 0;
        if (c < 0x80)
            len = 1, cp = c;
        else if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1Fu, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0Fu, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07u, min = 0x10000;
        else
            return false;
        if (i + len > bytes.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string displayLine(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

HighScoreRead parseHighScoreFile(std::string_view bytes) {
    const auto lines = highScoreFileLines(bytes);
    HighScoreRead r;
    HighScoreTable t;
    for (int i = 0; i < HighScoreTable::Size; ++i) {
        const auto level = parseDecimal(lines[static_cast<std::size_t>(2 * i)]);
        const auto points = parseDecimal(lines[static_cast<std::size_t>(2 * i + 1)]);
        if (!level || !points) {
            r.outcome = HighScoreRead::Outcome::Broken;
            return r;
        }
        t.HighScores[static_cast<std::size_t>(i)] = {*level, *points};
    }
    for (int i = 0; i < HighScoreTable::Size; ++i)
        t.lines[static_cast<std::size_t>(i)] =
            displayLine(lines[static_cast<std::size_t>(2 * HighScoreTable::Size + i)]);
    r.outcome = HighScoreRead::Outcome::Read;
    r.table = std::move(t);
    return r;
}

HighScoreRead readHighScoreFile(const std::string& dir) {
    std::string bytes;
    if (!readBytes(pathIn(dir, HighScoreFileName), bytes)) return {};
    return parseHighScoreFile(bytes);
}

std::string formatHighScoreFile(const HighScoreTable& table) {
    std::string out;
    for (const HighScore& e : table.HighScores)
        out += std::to_string(e.Level) + "\r\n" + std::to_string(e.Points) + "\r\n";
    for (const std::string& line : table.lines) out += line + "\r\n";
    return out;
}

void writeHighScoreTemp(const HighScoreTable& table, const std::string& dir) {
    const std::string temp = pathIn(dir, HighScoreTempName);
    // A leftover of that name is replaced; a link is removed, not followed.
    (void)::unlink(temp.c_str());
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) saveFailed(errno);
    int err = 0;
    if (!writeAll(fd, formatHighScoreFile(table)) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        (void)::unlink(temp.c_str());
        saveFailed(err);
    }
}

void replaceHighScoreFile(const std::string& dir) {
    const std::string temp = pathIn(dir, HighScoreTempName);
    if (::rename(temp.c_str(), pathIn(dir, HighScoreFileName).c_str()) != 0) {
        const int err = errno;
        (void)::unlink(temp.c_str());
        saveFailed(err);
    }
    syncDirectory(dir);
}

void saveHighScoreFile(const HighScoreTable& table, const std::string& dir) {
    writeHighScoreTemp(table, dir);
    replaceHighScoreFile(dir);
}

} // namespace tottle
