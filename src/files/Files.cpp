#include "Files.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <random>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tottle {

namespace {

// Closes a descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }
    // Closes now and tells the result: a late write error shows here.
    int close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

std::string reason(int err) {
    return std::strerror(err);
}

struct Opened {
    FileRead result; // ok, or the refusal
    Fd fd;
};

// Opens a regular file for reading without ever waiting on it.
void openRegular(const FilePath& file, std::size_t limit, BeyondLimit beyond, Opened& o) {
    FileRead& r = o.result;
    const std::string& path = file.shown();
    // O_NONBLOCK: a named pipe with no writer must not hold the game up.
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.exists = errno != ENOENT && errno != ENOTDIR;
        r.error = path + ": cannot open: " + reason(errno);
        return;
    }
    o.fd.reset(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = path + ": cannot read: " + reason(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        r.notRegular = true;
        r.error = path + ": cannot read: not a regular file";
        return;
    }
    r.size = static_cast<unsigned long long>(st.st_size);
    if (beyond == BeyondLimit::Refuse && r.size > limit) {
        r.tooLarge = true;
        r.error = path + ": larger than " + sizeText(limit);
        return;
    }
    r.ok = true;
}

} // namespace

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t MiB = 1024 * 1024, KiB = 1024;
    if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    if (bytes >= KiB && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FilePath fileIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) return FilePath(name);
    return FilePath(folder.back() == '/' ? folder + name : folder + "/" + name, name);
}

int openRegularFile(const FilePath& path, std::size_t limit, FileRead& why) {
    Opened o;
    openRegular(path, limit, BeyondLimit::Refuse, o);
    why = std::move(o.result);
    return why.ok ? o.fd.release() : -1;
}

FileRead readRegularFileChunks(const FilePath& file, std::size_t limit,
                               const std::function<bool(std::string_view)>& take) {
    Opened o;
    openRegular(file, limit, BeyondLimit::Ignore, o);
    const std::string& path = file.shown();
    FileRead& r = o.result;
    if (!r.ok) return std::move(r);
    char buf[16384];
    std::size_t given = 0;
    while (given < limit) {
        const std::size_t want = std::min(sizeof buf, limit - given);
        const ssize_t n = ::read(o.fd.get(), buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.ok = false;
            r.error = path + ": cannot read: " + reason(errno);
            return std::move(r);
        }
        if (n == 0) break;
        given += static_cast<std::size_t>(n);
        if (!take(std::string_view(buf, static_cast<std::size_t>(n)))) break;
    }
    return std::move(r);
}

namespace {

// Reads the opened file to its end into `bytes` (a std::string or PageBytes),
// never past the limit; under Refuse one byte further, to notice a file that
// grew since it was opened.
template <class Bytes>
FileRead readOpened(Opened& o, const std::string& path, std::size_t limit, BeyondLimit beyond,
                    Bytes& bytes) {
    FileRead& r = o.result;
    if (!r.ok) return std::move(r);
    const std::size_t cap = beyond == BeyondLimit::Refuse && limit < SIZE_MAX ? limit + 1 : limit;
    bytes.resize(static_cast<std::size_t>(std::min<unsigned long long>(r.size, cap)) + 1);
    if (bytes.size() > cap) bytes.resize(cap);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= cap) break;
            bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 4096), cap));
        }
        const ssize_t n = ::read(o.fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.ok = false;
            r.error = path + ": cannot read: " + reason(errno);
            bytes = Bytes();
            return std::move(r);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    if (have > limit) {
        r.ok = false;
        r.tooLarge = true;
        r.size = have;
        r.error = path + ": larger than " + sizeText(limit);
        bytes = Bytes();
    }
    return std::move(r);
}

constexpr std::size_t HugePage = 2u << 20;
constexpr std::size_t SmallPage = 4096;

} // namespace

FileRead readRegularFile(const FilePath& file, std::size_t limit, BeyondLimit beyond) {
    Opened o;
    openRegular(file, limit, beyond, o);
    std::string bytes;
    FileRead r = readOpened(o, file.shown(), limit, beyond, bytes);
    r.bytes = std::move(bytes);
    return r;
}

FileRead readRegularFile(const FilePath& file, std::size_t limit, BeyondLimit beyond,
                         PageBytes& bytes) {
    Opened o;
    openRegular(file, limit, beyond, o);
    return readOpened(o, file.shown(), limit, beyond, bytes);
}

PageBytes::~PageBytes() {
    if (data_) ::munmap(data_, room_);
}

PageBytes::PageBytes(PageBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      room_(std::exchange(other.room_, 0)) {}

PageBytes& PageBytes::operator=(PageBytes&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(data_, room_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        room_ = std::exchange(other.room_, 0);
    }
    return *this;
}

void PageBytes::resize(std::size_t n) {
    if (n <= room_) {
        size_ = n;
        return;
    }
    // Huge pages for a megabyte or more (a smaller read would leave most of
    // one unused), aligned to their size as the system needs them.
    const bool huge = n >= HugePage / 2;
    const std::size_t page = huge ? HugePage : SmallPage;
    if (n > SIZE_MAX - 2 * page) throw std::bad_alloc();
    const std::size_t room = (n + page - 1) / page * page;
    const std::size_t mapped = huge ? room + page : room;
    void* m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    char* at = static_cast<char*>(m);
    if (huge) {
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(at) + page - 1) /
                                                page * page);
        if (aligned > at) ::munmap(at, static_cast<std::size_t>(aligned - at));
        const std::size_t tail = mapped - static_cast<std::size_t>(aligned - at) - room;
        if (tail) ::munmap(aligned + room, tail);
        at = aligned;
        ::madvise(at, room, MADV_HUGEPAGE); // a hint: without it, small pages
    }
    if (data_) {
        std::memcpy(at, data_, size_);
        ::munmap(data_, room_);
    }
    data_ = at;
    room_ = room;
    size_ = n;
}

int writeAll(int fd, std::string_view bytes, WriteFunction write) {
    while (!bytes.empty()) {
        const ssize_t n =
            write ? write(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO; // a write that takes nothing would loop for ever
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string AppendFile::open(const std::string& path) {
    close();
    // O_NONBLOCK: a named pipe of that name must not hold the game up.
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return path + ": cannot open: " + reason(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return path + ": cannot open: " + reason(errno);
    if (!S_ISREG(st.st_mode)) return path + ": cannot open: not a regular file";
    fd_ = fd.release();
    path_ = path;
    return {};
}

std::string AppendFile::append(std::string_view bytes) {
    if (fd_ < 0) return path_ + ": cannot write: " + reason(EBADF);
    const int err = writeAll(fd_, bytes);
    if (err == 0) return {};
    close();
    return path_ + ": cannot write: " + reason(err);
}

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string linkTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), to, sizeof to);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof to) return at;
        const std::string next(to, static_cast<std::size_t>(n));
        const std::string folder = folderOf(at);
        // A relative link leads on from the folder the link is in.
        at = next[0] == '/'  ? next
             : folder == "." ? next
             : folder == "/" ? "/" + next
                             : folder + "/" + next;
    }
    return {};
}

namespace {

mode_t usualMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file gets the old one's permission bits (and owner, where allowed);
// set-ID and sticky bits are never carried over.
void giveMode(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        (void)::fchown(fd, st.st_uid, st.st_gid);
        (void)::fchmod(fd, st.st_mode & 0777);
        return;
    }
    (void)::fchmod(fd, usualMode());
}

// Writes a file with other names (hard links) in place, so they all keep it.
// Its room is taken before a byte changes: a full disk fails with the file
// as it was.
int writeInPlace(const std::string& target, std::string_view bytes) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    const auto size = static_cast<off_t>(bytes.size());
    if (size > st.st_size) {
        const int e = ::posix_fallocate(fd.get(), 0, size);
        if (e != 0 && e != EOPNOTSUPP) return e;
    }
    if (::lseek(fd.get(), 0, SEEK_SET) != 0) return errno;
    if (const int e = writeAll(fd.get(), bytes); e != 0) return e;
    if (::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0) return errno;
    return fd.close() == 0 ? 0 : errno;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; only its survival of a power cut is at stake
    (void)::fsync(fd);
    ::close(fd);
}

constexpr const char* TempMark = ".save-";

std::string tempPrefix(const std::string& base) {
    return "." + base + TempMark;
}

std::string randomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 gen{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    std::string s(6, 'x');
    for (char& c : s) c = letters[gen() % (sizeof letters - 1)];
    return s;
}

// Named temporary files of earlier saves of this file that a crash left behind.
// A live save holds a lock on its temporary file for as long as the file has a
// name, so a file of our pattern that can be locked belongs to nobody.
void removeStaleTemps(const std::string& folder, const std::string& base) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const std::string prefix = tempPrefix(base);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string full = folder + "/" + name;
        Fd fd(::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // a save in progress
        (void)::unlink(full.c_str());
    }
    ::closedir(d);
}

} // namespace

void saveFileWhole(const std::string& path, std::string_view bytes, const SaveOptions& options) {
    const std::string& shown = options.displayName.empty() ? path : options.displayName;
    auto fail = [&shown](int err) { throw FileError(shown + ": cannot save: " + reason(err)); };
    const std::string target = options.throughLinks ? linkTarget(path) : path;
    if (target.empty()) fail(ELOOP);
    if (options.keepOtherNames) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) {
            if (const int err = writeInPlace(target, bytes); err != 0) fail(err);
            return;
        }
    }
    const std::string folder = folderOf(target);
    const std::string base = nameOf(target);
    removeStaleTemps(folder, base);

    // An unnamed file while it is written: a crash leaves nothing behind. Where
    // the file system has no unnamed files, a named one of our own pattern.
    // Naming an unnamed file goes through /proc, which a bare chroot may lack.
    std::string named;
    static const bool procThere = ::access("/proc/self/fd", X_OK) == 0;
    Fd fd(procThere ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1);
    const bool unnamed = fd.get() >= 0;
    if (!unnamed) {
        if (procThere && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(errno);
        for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
            named = folder + "/" + tempPrefix(base) + randomSuffix();
            fd.reset(
                ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (fd.get() < 0 && errno != EEXIST) fail(errno);
        }
        if (fd.get() < 0) fail(EEXIST);
    }
    auto dropNamed = [&] {
        if (!named.empty()) (void)::unlink(named.c_str());
    };

    // Held until the file is renamed into place (see removeStaleTemps).
    (void)::flock(fd.get(), LOCK_EX);
    giveMode(fd.get(), target);
    int err = writeAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (err == 0 && unnamed) {
        // Give it a name of our own pattern, then rename that over the target.
        const std::string proc = "/proc/self/fd/" + std::to_string(fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            named = folder + "/" + tempPrefix(base) + randomSuffix();
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
                break;
            const int e = errno;
            named.clear();
            if (e != EEXIST) {
                err = e;
                break;
            }
        }
        if (err == 0 && named.empty()) err = EEXIST;
    }
    if (err == 0 && ::rename(named.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        dropNamed();
        fail(err);
    }
    // The data reached the disk with fsync; closing releases the lock.
    (void)fd.close();
    syncFolder(folder);
}

bool createFileWhole(const std::string& path, std::string_view bytes, const SaveOptions& options) {
    const std::string& shown = options.displayName.empty() ? path : options.displayName;
    auto fail = [&shown](int err) { throw FileError(shown + ": cannot save: " + reason(err)); };
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return false;
    const std::string folder = folderOf(path);
    // Written under a temporary name of our own, then linked to its name, which
    // fails if the name was taken meanwhile: the file never shows half made.
    std::string temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = folder + "/" + tempPrefix(nameOf(path)) + randomSuffix();
        fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        usualMode()));
        if (fd.get() < 0 && errno != EEXIST) fail(errno);
    }
    if (fd.get() < 0) fail(EEXIST);
    (void)::flock(fd.get(), LOCK_EX);
    (void)::fchmod(fd.get(), usualMode());
    int err = writeAll(fd.get(), bytes);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    bool made = false;
    if (err == 0) {
        if (::link(temp.c_str(), path.c_str()) == 0)
            made = true;
        else if (errno != EEXIST)
            err = errno;
    }
    (void)::unlink(temp.c_str());
    if (err != 0) fail(err);
    if (made) syncFolder(folder);
    return made;
}

FolderLock::FolderLock(const FilePath& there) {
    const std::string& folder = there.shown();
    // Read-only: a folder opens so for anyone who may list it, and flock
    // needs no more.
    fd_ = ::open(there.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw FileError(folder + ": cannot lock: " + reason(errno));
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        ::close(fd_);
        fd_ = -1;
        throw FileError(folder + ": cannot lock: " + reason(e));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace tottle
