#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The game's one way of reading outside files and of saving its own.
//
// Reading: only a regular file is read; it is opened without blocking, so a
// named pipe, a device or a folder of that name is refused at once with a
// reason instead of hanging the game. Every read has a size limit.
//
// Saving: a file is written whole into a temporary file of its own in the same
// folder, flushed to the disk, and renamed over the old file in one step; then
// the folder is flushed too. A crash leaves the old file or the new one, never
// half of either, and no temporary file with a name.
//
// Failures: a read gives its reason in the result (the caller decides what the
// player sees); a save throws FileError, whose text names the file and the
// reason, so it reaches the error report.
namespace tottle {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What to do with the part of a file beyond the read limit.
enum class BeyondLimit {
    Refuse, // the read fails: "larger than ..."
    Ignore, // the file is read as if it ended at the limit
};

struct FileRead {
    bool ok = false;
    bool exists = true;          // false when there is no file of that name
    bool notRegular = false;     // a folder, a named pipe, a device...
    bool tooLarge = false;       // refused for its size (BeyondLimit::Refuse)
    unsigned long long size = 0; // the file's size, when it could be told
    std::string bytes;
    // When !ok: "<path>: cannot open: <reason>", "<path>: cannot read: <reason>"
    // (for example "not a regular file"), or "<path>: larger than <limit>".
    std::string error;
};

// A file's path, and the name its messages give it. A file of the game folder
// is named by its name alone, as the player knows it, wherever the folder is.
struct FilePath {
    FilePath(std::string p) : path(std::move(p)) {}
    FilePath(const char* p) : path(p) {}
    FilePath(std::string p, std::string name) : path(std::move(p)), shownAs(std::move(name)) {}
    const std::string& shown() const { return shownAs.empty() ? path : shownAs; }
    std::string path;
    std::string shownAs; // empty: the path
};

// The file `name` of `folder`, shown by its name; the name alone (the folder
// the process runs in) when folder is empty.
FilePath fileIn(const std::string& folder, const std::string& name);

// Reads at most `limit` bytes of a regular file.
FileRead readRegularFile(const FilePath& path, std::size_t limit, BeyondLimit beyond);

// Bytes in memory of their own, for a large file read whole: in 2 MiB huge
// pages where the system gives them, so that filling them costs one page
// fault for each 2 MiB instead of one for each 4 KiB (on a virtual machine
// those faults are most of the time such a read takes). What is past size()
// is room, not bytes. The memory goes back to the system when they go.
class PageBytes {
public:
    PageBytes() = default;
    ~PageBytes();
    PageBytes(PageBytes&& other) noexcept;
    PageBytes& operator=(PageBytes&& other) noexcept;
    PageBytes(const PageBytes&) = delete;
    PageBytes& operator=(const PageBytes&) = delete;
    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Keeps the first min(size(), n) bytes; the bytes added are unspecified
    // (std::bad_alloc when there is no memory for them).
    void resize(std::size_t n);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t room_ = 0; // bytes mapped at data_
};

// readRegularFile, into PageBytes: the same checks, limits and errors, the
// bytes in `bytes` and none in the result's.
FileRead readRegularFile(const FilePath& path, std::size_t limit, BeyondLimit beyond,
                         PageBytes& bytes);

// Opens a regular file for reading as readRegularFile does (never waiting on
// it, and refused above `limit` bytes): the descriptor, which the caller reads
// and closes, or -1 with the reason in `why` (its fields as above).
int openRegularFile(const FilePath& path, std::size_t limit, FileRead& why);

// Streams the first `limit` bytes of a regular file to `take` in chunks, until
// it returns false or the file ends; the rest of the file is never read. The
// result carries no bytes, only ok, exists and the error, as above.
FileRead readRegularFileChunks(const FilePath& path, std::size_t limit,
                               const std::function<bool(std::string_view)>& take);

// A size as players read it: "1 MiB", "64 MiB", "1500 bytes".
std::string sizeText(std::size_t bytes);

struct SaveOptions {
    // Save into the file a symbolic link names, not over the link; a link that
    // leads nowhere yet gets its file made where it leads.
    bool throughLinks = false;
    // A file with more than one name (a hard link) keeps them all: it is
    // written in place, its room taken first, so a full disk fails before a
    // byte changes (a crash in the middle of that write is the one risk).
    bool keepOtherNames = false;
    // The name the errors give for the file; the path when empty.
    std::string displayName;
};

// Saves bytes as the whole new content of path (see above). A new file gets the
// usual permissions (0666 less the umask); a replaced one keeps its permission
// bits (0777), never a set-ID or sticky bit. Throws FileError
// "<name>: cannot save: <reason>".
void saveFileWhole(const std::string& path, std::string_view bytes,
                   const SaveOptions& options = {});

// Makes path with bytes as its content only if no file of that name exists,
// whole or not at all: the file appears under its name complete, and an
// existing one (or one that appears meanwhile) is never touched. Returns true
// when it made the file, false when one was there; throws FileError
// "<name>: cannot save: <reason>" otherwise.
bool createFileWhole(const std::string& path, std::string_view bytes,
                     const SaveOptions& options = {});

// Writes all of bytes to fd; a write that takes nothing counts as an I/O error
// rather than being tried for ever. Returns 0 or the errno. `write` is the
// system's, or a stand-in in tests.
using WriteFunction = long (*)(int fd, const void* data, std::size_t size);
int writeAll(int fd, std::string_view bytes, WriteFunction write = nullptr);

// A file the game keeps adding to as it goes (a recording), after saving it
// whole: each append goes to the file's end at once, without waiting for the
// disk. Only a regular file is opened, never waited on. Nothing here throws:
// the errors are texts, "<path>: cannot open: <reason>" (for example "not a
// regular file") and "<path>: cannot write: <reason>"; after a failed write
// the file is closed.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens path, closing the file open before; empty when it is open.
    std::string open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    // Empty when all of bytes went to the file's end.
    std::string append(std::string_view bytes);
    void close();

private:
    int fd_ = -1;
    std::string path_;
};

// An exclusive lock on a folder, held until the object goes: games saving
// into one folder take their turns. It is taken on the folder itself, opened
// read-only, so it leaves no file behind, and no file of any name or owner in
// the folder can refuse it. Throws FileError "<folder>: cannot lock: <reason>"
// when the folder cannot be opened or its file system keeps no locks.
class FolderLock {
public:
    explicit FolderLock(const FilePath& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// The file a path names once every symbolic link on it is followed, one after
// the other, even when the last leads nowhere yet: the path itself when it is
// no link; empty when the links go round (more than 40 of them).
std::string linkTarget(const std::string& path);

// The folder part of a path ("." for a bare name) and the name part.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

} // namespace tottle
