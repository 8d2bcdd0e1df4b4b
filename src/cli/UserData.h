#pragma once
#include <string>

namespace tottle {

// The player's home folder: $HOME when it is an absolute path, else the home
// folder the system's user database names for the user (as the C library's
// tools find it); empty when there is neither.
std::string homeFolder();

// Why homeFolder() is empty, for a message.
inline constexpr const char* NoHomeFolder =
    "HOME is not set and the system names no home folder for this user";

// A folder of the XDG base directories: $VARIABLE when it is an absolute
// path, else UNDERHOME in the home folder; empty without a home folder.
std::string xdgFolder(const char* variable, const char* underHome);

// The player's own game folder: $XDG_DATA_HOME/tottle, or
// ~/.local/share/tottle; empty without a home folder.
std::string userDataFolder();

// The folder of the recordings: the game folder's replays; empty without a
// home folder.
std::string replaysFolder();

// The folder of the game's shipped data: beside the binary in a build tree
// (data/), or the installed share/tottle.
std::string shippedDataFolder(const std::string& executablePath);

// True for the files the game ships (b1.qwe .. b50.qwe, sndfx.sdl).
bool isGameFile(const std::string& name);

// The folder the game plays in at `path` (relative: to the working directory),
// as the system names it once every link is followed; empty, with the reason
// in `why` (as "No such file or directory"), when it is no folder the game can
// go into.
std::string gameFolderAt(const std::string& path, std::string& why);

// Makes `folder` and copies into it every game file of `from` that it lacks. An
// existing file is never touched, so high scores and edited mazes survive.
// Returns an error text, empty on success.
std::string fillMissing(const std::string& from, const std::string& folder);

} // namespace tottle
