/*
 * Opens a script as a file descriptor and cuts the bytes read from it into lines, holding no more
 * than one line and one block. openScript() judges the kind of file before anything is read.
 * next() takes bytes from buffer_ between at_ and end_, and has fill() fetch another block when
 * the two meet. Every outcome but a line goes through stop(), after which next() gives that same
 * result again without reading.
 */
#include "ScriptReader.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tottle {

namespace {

constexpr std::size_t ReadSize = 16 * 1024;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool readable(mode_t mode) {
    return S_ISREG(mode) || S_ISFIFO(mode);
}

} // namespace

int openScript(const std::string& path, std::string& error) {
    if (path == "-") {
        struct stat st {};
        if (::fstat(0, &st) != 0) {
            error = std::string("standard input: ") + std::strerror(errno);
            return -1;
        }
        // Only a folder is refused here: readable() would also turn down a terminal, which is a
        // character device.
        if (S_ISDIR(st.st_mode)) {
            error = "standard input is a folder, not a script";
            return -1;
        }
        return 0;
    }
    // Looked at before it is opened: opening a device can already do something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (!readable(st.st_mode)) {
        error = std::string(kindOf(st.st_mode)) + ", not a script (a file or a pipe)";
        return -1;
    }
    // A named pipe waits here for its writer, as a reader of a pipe does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // The path may lead to another file by now than the one stat() saw, so the descriptor itself
    // is checked again.
    if (::fstat(fd, &st) != 0 || !readable(st.st_mode)) {
        error = ::fstat(fd, &st) != 0
                    ? std::strerror(errno)
                    : std::string(kindOf(st.st_mode)) + ", not a script (a file or a pipe)";
        ::close(fd);
        return -1;
    }
    return fd;
}

ScriptReader::ScriptReader(Read read, std::size_t maxLine)
    : read_(std::move(read)), maxLine_(maxLine), buffer_(ReadSize) {}

ScriptReader ScriptReader::fromDescriptor(int fd, std::size_t maxBytes) {
    // `left` lives in the function object and shrinks with each read. With maxBytes 20000 and full
    // reads, the calls give 16384 and 3616 bytes, then ask for 0 and get 0, which fill() takes for
    // the end.
    return ScriptReader([fd, left = maxBytes](char* into, std::size_t size) mutable {
        const long n = static_cast<long>(::read(fd, into, std::min(size, left)));
        if (n > 0) left -= static_cast<std::size_t>(n);
        return n;
    });
}

// Called only when at_ has reached end_, so no unread byte is overwritten. False means the end or
// a failure; next() tells them apart by whether failure_ is empty.
bool ScriptReader::fill() {
    for (;;) {
        const long n = read_(buffer_.data(), buffer_.size());
        if (n > 0) {
            at_ = 0;
            end_ = static_cast<std::size_t>(n);
            bytesRead_ += end_;
            return true;
        }
        if (n == 0) {
            ended_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        failure_ = std::strerror(errno);
        return false;
    }
}

// `why` is a copy, so next() can hand in failure_ itself.
ScriptReader::Result ScriptReader::stop(Result r, std::string why) {
    stopped_ = r;
    failure_ = std::move(why);
    return r;
}

ScriptReader::Result ScriptReader::next(std::string& line) {
    line.clear();
    if (stopped_) return *stopped_;
    const auto tooLong = [this] { return "longer than " + std::to_string(maxLine_) + " bytes"; };
    bool any = false; // a byte of this line was read (an empty line has its LF)
    for (;;) {
        // ended_ keeps a source that has ended from being read again: the call after an
        // unterminated last line finds no byte and gives End.
        if (at_ == end_ && (ended_ || !fill())) {
            if (!failure_.empty()) {
                ++lineNo_;
                line.clear();
                return stop(Result::Failed, failure_);
            }
            if (!any) return stop(Result::End, {});
            break; // the last line, without its LF
        }
        const char* from = buffer_.data() + at_;
        const void* lf = std::memchr(from, '\n', end_ - at_);
        const std::size_t take =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : end_ - at_;
        any = true;
        // One byte more than a line holds may still be the CR of its CR LF end.
        if (line.size() + take > maxLine_ + 1) {
            ++lineNo_;
            line.clear();
            return stop(Result::TooLong, tooLong());
        }
        line.append(from, take);
        at_ += take;
        if (lf) {
            ++at_;
            break;
        }
    }
    ++lineNo_;
    // With maxLine_ 4, "abcd" and a CR pass as 5 bytes, while "abcde" is too long. The CR stays in
    // `line`.
    if (line.size() > maxLine_ && line.back() != '\r') {
        line.clear();
        return stop(Result::TooLong, tooLong());
    }
    return Result::Line;
}

} // namespace tottle
