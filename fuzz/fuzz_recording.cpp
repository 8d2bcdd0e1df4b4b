// Recordings: their header and file blocks read from any bytes. What reads
// as a recording is written out again (the header, the table, each maze at
// the time of its place) and reads back the same; every line of a file comes
// back from its "#|" form as it was.
#include "FuzzCheck.h"
#include "app/Recording.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace tottle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Any line (up to its first LF) survives its comment form, which is one line.
    const std::string_view line = bytes.substr(0, bytes.find('\n'));
    const std::string written = escapeFileLine(line);
    FUZZ_CHECK(written.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(written.empty() || written.back() != ' ');
    FUZZ_CHECK(unescapeFileLine(written) == std::string(line));

    const RecordingRead read = parseRecording(bytes);
    if (!read.ok) {
        FUZZ_CHECK(read.line >= 1 && !read.error.empty());
        return 0;
    }
    const Recording& r = read.recording;
    RecordingWriter w(r.seed);
    if (r.highScores) w.highScores(*r.highScores);
    for (const Recording::Maze& m : r.mazes) {
        // A line of a file holds no line end: the block's lines were lines.
        for (const std::string& l : m.file.lines) FUZZ_CHECK(l.find('\n') == std::string::npos);
        w.maze(0, m.level, m.file);
    }
    const RecordingRead again = parseRecording(w.text());
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.recording.seed == r.seed);
    FUZZ_CHECK(again.recording.highScores == r.highScores);
    FUZZ_CHECK(again.recording.mazes.size() == r.mazes.size());
    for (std::size_t i = 0; i < r.mazes.size(); ++i) {
        FUZZ_CHECK(again.recording.mazes[i].level == r.mazes[i].level);
        FUZZ_CHECK(again.recording.mazes[i].file.lines == r.mazes[i].file.lines);
        FUZZ_CHECK(again.recording.mazes[i].file.error == r.mazes[i].file.error);
    }
    return 0;
}
