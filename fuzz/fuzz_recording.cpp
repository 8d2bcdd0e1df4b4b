// Recordings: their header and file blocks read from any bytes. What reads
// as a recording holds only lines a recorder writes: each of its lines is a
// comment or a command the script driver takes and a replay runs (no dump,
// no shot). It is written out again (the header, the table, each maze at the
// time of its place) and reads back the same; every line of a file comes
// back from its "#|" form as it was.
#include "FuzzCheck.h"
#include "replay/Recording.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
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
    // Every line as the driver will read it: none it refuses, none that looks or writes.
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string l(bytes.substr(at, end - at));
        at = end + 1;
        std::optional<ScriptCommand> c;
        try {
            c = parseScriptLine(l);
        } catch (const std::invalid_argument&) {
            FUZZ_CHECK(false);
        }
        FUZZ_CHECK(!c || notInARecording(*c).empty());
        FUZZ_CHECK(!c ||
                   (c->kind != ScriptCommand::Kind::Dump && c->kind != ScriptCommand::Kind::Shot &&
                    c->kind != ScriptCommand::Kind::ShotMaze));
    }
    const Recording& r = read.recording;
    RecordingWriter w(r.seed);
    if (r.highScores) w.highScores(*r.highScores);
    for (std::size_t i = 0; i < r.mazes.size(); ++i) {
        // A line of a maze file holds no line end: the block's lines were
        // lines. A text of Edit Mazes' may hold a lone CR or LF.
        const RecordedFile f = r.mazes.file(i);
        if (r.mazes.editor(i)) {
            w.editorText(0, r.mazes.level(i), f);
            continue;
        }
        for (const std::string& l : f.lines) FUZZ_CHECK(l.find('\n') == std::string::npos);
        w.maze(0, r.mazes.level(i), f);
    }
    const RecordingRead again = parseRecording(w.text());
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.recording.seed == r.seed);
    FUZZ_CHECK(again.recording.highScores == r.highScores);
    FUZZ_CHECK(again.recording.mazes.size() == r.mazes.size());
    for (std::size_t i = 0; i < r.mazes.size(); ++i) {
        FUZZ_CHECK(again.recording.mazes.level(i) == r.mazes.level(i));
        FUZZ_CHECK(again.recording.mazes.editor(i) == r.mazes.editor(i));
        FUZZ_CHECK(again.recording.mazes.file(i).lines == r.mazes.file(i).lines);
        FUZZ_CHECK(again.recording.mazes.file(i).error == r.mazes.file(i).error);
    }
    return 0;
}
