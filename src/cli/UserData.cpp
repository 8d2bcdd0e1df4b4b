/*
 * Finds the folders the game reads and writes, and fills the player's folder from the shipped
 * data. The lookups build on one another: the recordings' folder on the game folder, that on the
 * XDG folder, and that on the home folder, with an empty string passed up when no home is known.
 * Failures come back as text or an empty string, and copying leaves existing files alone.
 */
#include "UserData.h"
#include "files/Files.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace tottle {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    // Never the folder the game happens to run in: a file there is the game's.
    std::vector<char> buffer(16384);
    // The strings of the entry lie in `buffer`, so the path is copied into the returned string
    // before the buffer goes. A user without an entry gives result 0 with `found` null, hence both
    // tests.
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string xdgFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    // The variable's folder is used as it is; underHome is added only to the home folder.
    if (xdg && *xdg == '/') return xdg;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : (fs::path(home) / underHome).string();
}

std::string userDataFolder() {
    const std::string data = xdgFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? std::string() : (fs::path(data) / "tottle").string();
}

std::string replaysFolder() {
    const std::string data = userDataFolder();
    return data.empty() ? std::string() : (fs::path(data) / "replays").string();
}

std::string shippedDataFolder(const std::string& executablePath) {
    std::error_code ec;
    // The link names the running binary however it was started; executablePath serves only when
    // the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::canonical(executablePath, ec);
    fs::path dir = exe.parent_path();
    if (fs::is_directory(dir / "data", ec)) return (dir / "data").string();
    // For /usr/bin/tottle this is /usr/share/tottle. It is not checked here; fillMissing reports a
    // folder that does not exist.
    return (dir.parent_path() / "share" / "tottle").string();
}

// The files the game ships: the mazes b1.qwe .. b50.qwe and the sound library.
bool isGameFile(const std::string& name) {
    if (name == "sndfx.sdl") return true;
    if (name.size() < 6 || name[0] != 'b' || name.compare(name.size() - 4, 4, ".qwe") != 0)
        return false;
    // Drops the 'b' and the four characters of ".qwe": "b12.qwe" gives "12". The length test above
    // leaves at least one character.
    const std::string digits = name.substr(1, name.size() - 5);
    return !digits.empty() && digits.size() <= 2 && digits[0] != '0' &&
           digits.find_first_not_of("0123456789") == std::string::npos;
}

namespace {
// The largest shipped file is the sound library, at most 64 MiB.
constexpr std::size_t ShippedFileLimit = 64u << 20;
} // namespace

std::string fillMissing(const std::string& from, const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return folder + ": cannot create: " + ec.message();
    if (!fs::is_directory(from, ec)) return from + ": no game data there";
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        std::error_code kind;
        if (!e.is_regular_file(kind) || !isGameFile(e.path().filename().string())) continue;
        const std::string target = (fs::path(folder) / e.path().filename()).string();
        std::error_code there;
        // symlink_status does not follow links, so even a link to nothing counts as present and is
        // left alone.
        if (fs::exists(fs::symlink_status(target, there))) continue;
        FileRead shipped =
            readRegularFile(e.path().string(), ShippedFileLimit, BeyondLimit::Refuse);
        if (!shipped.ok) return shipped.error;
        try {
            // Never over a file of the player's, even one that appears meanwhile.
            createFileWhole(target, shipped.bytes);
        } catch (const FileError& error) {
            // The first failure ends the copying. Files already copied stay, and a later call
            // skips them and goes on with the rest.
            return error.what();
        }
    }
    // A folder that cannot be opened gives an empty range, so the loop does nothing and the error
    // shows up here.
    if (ec) return from + ": cannot read: " + ec.message();
    return {};
}

std::string gameFolderAt(const std::string& path, std::string& why) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        why = std::strerror(errno);
        return {};
    }
    std::string folder(real);
    // realpath allocated this text with malloc, so it is released with free once copied.
    std::free(real);
    // What going into it takes: a folder, and the right to search it.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = std::strerror(ENOTDIR);
        return {};
    }
    if (::access(folder.c_str(), X_OK) != 0) {
        why = std::strerror(errno);
        return {};
    }
    return folder;
}

} // namespace tottle
