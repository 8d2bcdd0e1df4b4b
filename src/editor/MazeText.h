#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tottle {

// The maze files as the editor sees them: whole texts of 8-bit characters.
// Plain C++ over the file system, so it is tested without a window.

// The largest maze file the editor opens, and the largest text it saves (so
// that what it saves it can open again). A real maze is under 1 KiB; the limit
// only keeps a stray big file from filling the text area.
inline constexpr std::size_t MaxMazeFileSize = 1024 * 1024;

// Turns every line end (CR LF, lone LF, lone CR) into CR LF; nothing else changes.
std::string normalizeLineEnds(std::string_view bytes);

struct MazeTextRead {
    bool ok = false;
    std::string text;  // the file's bytes, line ends made CR LF
    std::string error; // why not, naming the file
};

// Reads the whole maze file. Refuses anything but a regular file (a FIFO is
// opened without blocking, so it never hangs), and a file whose text, line
// ends made CR LF, is larger than MaxMazeFileSize.
// The messages name the file shownAs when given, else path.
MazeTextRead readMazeText(const std::string& path, const std::string& shownAs = {});

// Writes bytes as the whole new content of path: into a temporary file beside
// it, flushed to the disk, then renamed over it in one step, so the old file
// stays whole until the new one is complete; a link is saved through. Throws
// FileError "<path>: cannot save: <reason>" (also for a text larger than
// MaxMazeFileSize) and leaves no temporary file behind.
void saveMazeText(const std::string& path, std::string_view bytes, const std::string& shownAs = {});

} // namespace tottle
