/*
 * Works out where the player's own game files live and where the shipped ones lie, and copies over
 * those the player's folder lacks. The two folder functions only work out paths and create
 * nothing. fillMissing creates the player's folder, goes through the shipped one and takes the
 * files isGameFile accepts, leaving an entry that already has the name as it is.
 */
#include "UserData.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tottle {

std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "tottle").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "tottle").string();
}

std::string shippedDataFolder(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::canonical(executablePath, ec);
    fs::path dir = exe.parent_path();
    // A data folder beside the executable comes first; without one, /usr/bin/tottle leads to
    // /usr/share/tottle.
    if (fs::is_directory(dir / "data", ec)) return (dir / "data").string();
    return (dir.parent_path() / "share" / "tottle").string();
}

// The files the game ships: the mazes b1.qwe .. b50.qwe and the sound library.
bool isGameFile(const std::string& name) {
    if (name == "sndfx.sdl") return true;
    if (name.size() < 6 || name[0] != 'b' || name.compare(name.size() - 4, 4, ".qwe") != 0)
        return false;
    // For b12.qwe, 7 characters long, this takes 7 - 5 = 2 characters from index 1, which gives
    // 12.
    const std::string digits = name.substr(1, name.size() - 5);
    return !digits.empty() && digits.size() <= 2 && digits[0] != '0' &&
           digits.find_first_not_of("0123456789") == std::string::npos;
}

std::string fillMissing(const std::string& from, const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return folder + ": cannot create: " + ec.message();
    if (!fs::is_directory(from, ec)) return from + ": no game data there";
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (!e.is_regular_file(ec) || !isGameFile(e.path().filename().string())) continue;
        fs::path target = fs::path(folder) / e.path().filename();
        // symlink_status does not follow links, so even a link that leads nowhere counts as
        // present and is kept.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // Copy under a temporary name, then move into place only if still absent.
        fs::path part = target;
        part += ".part";
        fs::copy_file(e.path(), part, fs::copy_options::overwrite_existing, ec);
        if (ec) return target.string() + ": cannot copy: " + ec.message();
        fs::create_hard_link(part, target, ec); // fails, harmlessly, if it appeared meanwhile
        // The way out where the file system has no hard links; a rename would replace an existing
        // target, hence the second look.
        if (ec && !fs::exists(fs::symlink_status(target, ec))) fs::rename(part, target, ec);
        fs::remove(part, ec);
        ec.clear();
    }
    if (ec) return from + ": cannot read: " + ec.message();
    return {};
}

} // namespace tottle
