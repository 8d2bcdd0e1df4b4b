#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where a script comes from and how it is cut into lines. A script is a
// regular file, a named pipe or standard input; its lines are read with a
// bound, so no file can make the game hold more than one line in memory.
namespace tottle {

// The longest script line, not counting its end (LF or CR LF).
constexpr std::size_t MaxScriptLine = 64 * 1024;

// Opens the script named on the command line ("-": standard input) for
// reading. Anything but a regular file or a named pipe (a folder, a device) is
// refused, and so is standard input when it is a folder. Returns the open
// descriptor, or -1 with the reason in `error`.
int openScript(const std::string& path, std::string& error);

// Cuts what a read function gives into lines at every LF; the last line may
// lack its LF, and nothing after the last LF is no line.
class ScriptReader {
public:
    // Reads up to `size` bytes into `into`: the count, 0 at the end, or -1
    // with errno set. EINTR is tried again.
    using Read = std::function<long(char* into, std::size_t size)>;

    // maxLine: the longest line, not counting its end (smaller in tests).
    explicit ScriptReader(Read read, std::size_t maxLine = MaxScriptLine);
    // Reads from an open descriptor, at most maxBytes of it; the reader does
    // not close it.
    static ScriptReader fromDescriptor(int fd, std::size_t maxBytes = SIZE_MAX);

    enum class Result {
        Line,    // `line` holds the next line, without its LF
        End,     // no more lines
        TooLong, // the line is longer than maxLine; the rest is not read
        Failed,  // a read failed; failure() tells why
    };
    Result next(std::string& line);

    // The number of the line last given (or too long, or failing), from 1.
    int lineNumber() const { return lineNo_; }
    // Why the reading stopped: "longer than 65536 bytes" or the read's error.
    const std::string& failure() const { return failure_; }
    // How many bytes the read function has given so far.
    std::size_t bytesRead() const { return bytesRead_; }

private:
    bool fill();
    Result stop(Result r, std::string why);

    Read read_;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t at_ = 0, end_ = 0;
    bool ended_ = false;
    std::optional<Result> stopped_; // once stopped, every call gives the same
    int lineNo_ = 0;
    std::size_t bytesRead_ = 0;
    std::string failure_;
};

} // namespace tottle
