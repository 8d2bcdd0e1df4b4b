/*
 * Turns the bytes of the high-score file into a table and back, and saves a table without dropping
 * one that another game wrote meanwhile. Reading splits the bytes into lines, parses the numbers
 * and makes the text lines valid UTF-8; a failure on the way leaves the default table in the
 * result. Saving locks the folder, reads the file again, merges or sets the old file aside if
 * needed, and then writes. The caller's HighScoreSeen links the two: a read fills it, and a save
 * compares it with the disk and updates it.
 */
#include "HighScoreFile.h"
#include "files/Files.h"
#include <cstdio>
#include <optional>

namespace tottle {

namespace {

// A high-score file is under 2 KB; reading stops at this many bytes.
constexpr std::size_t ReadLimit = 1 << 20;

std::string pathIn(const std::string& dir, const char* name) {
    return fileIn(dir, name).path;
}

// Handles code points up to U+FFFF, which is enough for displayLine: it passes single bytes, so at
// most two bytes come out. For example, 0xE9 becomes C3 A9.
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

} // namespace

std::array<std::string, HighScoreFileLines> highScoreFileLines(std::string_view bytes) {
    std::array<std::string, HighScoreFileLines> lines;
    std::size_t i = 0, n = 0;
    // Each turn takes one line, an empty one included. Byte 26 is not consumed, so it ends the
    // inner loop and then this one, and the remaining lines stay empty.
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
        // The lead byte gives the length and the first bits of the code point. min is the smallest
        // value that needs this length, so that overlong forms can be refused: C0 80 decodes to 0,
        // below 0x80.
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
        // A sequence cut off by the end of the text is invalid; this check also keeps the loop
        // below within the bytes.
        if (i + len > bytes.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Besides overlong forms, this refuses values beyond Unicode's last code point and the
        // UTF-16 surrogates.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string displayLine(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    // The cast keeps bytes from 0x80 up in the range 128 to 255; a signed char would turn them
    // into huge code points.
    for (char c : bytes) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

HighScoreRead parseHighScoreFile(std::string_view bytes) {
    const auto lines = highScoreFileLines(bytes);
    HighScoreRead r;
    HighScoreTable t;
    for (int i = 0; i < HighScoreTable::Size; ++i) {
        // Entry i has its level at index 2i and its points at 2i + 1, so the ninth uses 16 and 17
        // and the text starts at 18. A file that ends early gives empty lines here, which do not
        // parse, so it counts as Broken.
        const auto level = parseDecimal(lines[static_cast<std::size_t>(2 * i)]);
        const auto points = parseDecimal(lines[static_cast<std::size_t>(2 * i + 1)]);
        if (!level || !points) {
            r.outcome = HighScoreRead::Outcome::Broken;
            return r;
        }
        // The table is filled in t, so that a bad number further down still returns r with its
        // defaults and not a half-read table.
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
    FileRead file = readRegularFile(fileIn(dir, HighScoreFileName), ReadLimit, BeyondLimit::Ignore);
    // The defaults of HighScoreRead stand for this case: Missing, the default table and nothing
    // seen.
    if (!file.ok) return {};
    HighScoreRead r = parseHighScoreFile(file.bytes);
    // A Broken file counts as seen too, since its bytes were read.
    r.seen.present = true;
    r.seen.bytes = std::move(file.bytes);
    return r;
}

std::string formatHighScoreFile(const HighScoreTable& table) {
    std::string out;
    for (const HighScore& e : table.HighScores)
        out += std::to_string(e.Level) + "\r\n" + std::to_string(e.Points) + "\r\n";
    for (const std::string& line : table.lines) out += line + "\r\n";
    return out;
}

HighScoreSaved saveHighScoreFile(const HighScoreTable& table, const std::string& dir,
                                 HighScoreSeen* seen, const HighScoreMerge& merge) {
    const std::string path = pathIn(dir, HighScoreFileName);
    // Another game may be saving into this folder: one at a time, under a lock
    // on the folder itself, which leaves no file behind. Where the folder's
    // file system keeps no locks the save goes ahead all the same, and says so.
    std::optional<FolderLock> lock;
    // Stays empty when the lock was taken; else it keeps the reason for the message after the
    // save. The lock itself is declared outside the try block so that it lasts until the function
    // returns, over the read, the merge and the write.
    std::string unlocked;
    try {
        lock.emplace(dir.empty() ? std::string(".") : dir);
    } catch (const FileError& e) {
        unlocked = e.what();
    }

    HighScoreSaved saved;
    saved.table = table;
    FileRead now = readRegularFile(path, ReadLimit, BeyondLimit::Ignore);
    // A regular file we cannot read (another user's, say) or whose numbers are
    // damaged is a table that must not be lost unseen.
    bool keepOld = !now.ok && now.exists && !now.notRegular;
    if (now.ok) {
        HighScoreRead onDisk = parseHighScoreFile(now.bytes);
        if (onDisk.outcome != HighScoreRead::Outcome::Read) {
            keepOld = true;
        } else if (seen && merge && (!seen->present || seen->bytes != now.bytes)) {
            // Runs when the file holds a good table whose bytes differ from those last seen. The
            // merged table replaces the one passed in, so merge itself must add this game's entry.
            // Without seen or merge, the table passed in is written over the file.
            saved.table = merge(std::move(onDisk.table));
            saved.merged = true;
        }
    }

    // Formatted only now, because the merge may have replaced the table; the same bytes go to the
    // file and into seen.
    const std::string bytes = formatHighScoreFile(saved.table);
    if (keepOld) {
        // Nothing may be lost unseen: the file goes aside before the new one comes.
        const std::string old = pathIn(dir, HighScoreOldName);
        saved.keptOld = std::rename(path.c_str(), old.c_str()) == 0;
    }
    SaveOptions options;
    options.displayName = HighScoreFileName;
    try {
        saveFileWhole(path, bytes, options);
    } catch (const FileError&) {
        // Gives the file set aside its own name back, so a failed save leaves it where it was. The
        // rethrow also skips the update of seen.
        if (saved.keptOld) (void)std::rename(pathIn(dir, HighScoreOldName).c_str(), path.c_str());
        throw;
    }
    if (!unlocked.empty())
        std::fprintf(stderr,
                     "tottle: %s: saved without a lock (%s): a game saving into this folder "
                     "at the same moment could lose its entry\n",
                     HighScoreFileName, unlocked.c_str());
    if (saved.keptOld)
        std::fprintf(stderr,
                     "tottle: %s could not be read as a high-score table; it is kept as %s\n",
                     HighScoreFileName, HighScoreOldName);
    // Reached only after a successful write. The next save then finds this game's own bytes on
    // disk and does not take them for another game's table.
    if (seen) {
        seen->present = true;
        seen->bytes = bytes;
    }
    return saved;
}

} // namespace tottle
