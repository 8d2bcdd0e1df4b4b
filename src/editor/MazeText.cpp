/*
 * Reads and saves maze texts under one size limit. Reading brings line ends to CR LF and reports
 * failure in the result, while saving writes the bytes as given and throws if they are too many.
 */
#include "MazeText.h"
#include "files/Files.h"

namespace tottle {

std::string normalizeLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // A CR LF pair counts as one line end, a lone CR or LF as one each: "a\rb\n" becomes
            // "a\r\nb\r\n".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

MazeTextRead readMazeText(const std::string& path, const std::string& shownAs) {
    MazeTextRead r;
    const FilePath file(path, shownAs);
    FileRead read = readRegularFile(file, MaxMazeFileSize, BeyondLimit::Refuse);
    if (!read.ok) {
        r.error = std::move(read.error);
        return r;
    }
    std::string text = normalizeLineEnds(read.bytes);
    // What the editor saves it must open again: the limit holds for the text.
    if (text.size() > MaxMazeFileSize) {
        // A file within the limit on disk can still end up here, as each lone CR or LF grows by
        // one byte.
        r.error =
            file.shown() + ": larger than " + sizeText(MaxMazeFileSize) + " with CR LF line ends";
        return r;
    }
    r.ok = true;
    r.text = std::move(text);
    return r;
}

void saveMazeText(const std::string& path, std::string_view bytes, const std::string& shownAs) {
    // Checked before anything is written, so a text that is too large leaves the file as it was.
    if (bytes.size() > MaxMazeFileSize)
        throw FileError(FilePath(path, shownAs).shown() + ": cannot save: larger than " +
                        sizeText(MaxMazeFileSize) + ", which the editor would not open again");
    SaveOptions options;
    options.throughLinks = true;
    options.displayName = shownAs;
    saveFileWhole(path, bytes, options);
}

} // namespace tottle
