#pragma once
// A recording of a game: a script of the driver's own lines, whose first
// comment lines name the format and the seed and carry what the run read from
// its files (the high-score table it started with, each maze as it was loaded),
// so that it replays anywhere. docs/replays.md describes the form. Plain C++.
#include "script/ScriptLine.h"
#include "script/ScriptReader.h"
#include "toolkit/Clock.h"
#include <cstdint>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tottle {

inline constexpr const char* RecordingFirstLine = "# tottle replay 1";
// The longest recording --replay reads.
inline constexpr std::size_t RecordingLimit = 256u << 20;

// A file as the run read it: its lines, or why it could not be read.
struct RecordedFile {
    std::vector<std::string> lines;
    std::optional<std::string> error;
};

// Writes a recording as the run goes: the header at once, then each file the
// run reads and each input as they happen, with the waits that bring the clock
// from one to the next.
class RecordingWriter {
public:
    explicit RecordingWriter(std::uint64_t seed);
    // The high-score table the run started with, as the file's 27 lines.
    void highScores(const std::vector<std::string>& lines);
    // The maze of a level, as the run loaded it at time t.
    void maze(Millis t, int level, const RecordedFile& file);
    // The text of a maze as Edit Mazes loaded it at time t: the file's
    // lines, cut at its CR LF line ends (a last empty one when the file ends
    // in one).
    void editorText(Millis t, int level, const RecordedFile& file);
    // The table the entry-th name of the run wrote at time t, when its save
    // found another game's table in the file and sorted the entry into it.
    void mergedTable(Millis t, int entry, const std::vector<std::string>& lines);
    // An input line (key, click, ...) at the game's time t.
    void input(Millis t, const std::string& line);
    // The run goes on to t with no input (a game over, the window closed).
    void waitUntil(Millis t);
    const std::string& text() const { return text_; }

private:
    void block(Millis t, const char* prefix, int level, const RecordedFile& file);
    std::string text_;
    Millis at_ = 0;
};

// The mazes a run loaded, in the order it loaded them, kept as compactly as
// their blocks stand in the file: a recording takes no more memory than that.
class RecordedMazes {
public:
    // A maze the game loaded, or (editor) a text Edit Mazes loaded.
    void add(int level, const RecordedFile& file, bool editor = false);
    std::size_t size() const { return entries_.size(); }
    int level(std::size_t i) const { return entries_[i].level; }
    bool editor(std::size_t i) const { return entries_[i].editor; }
    RecordedFile file(std::size_t i) const;

private:
    // Eight bytes a block, the smallest of which takes eleven in the file.
    struct Entry {
        std::uint64_t at : 28, size : 28; // in texts_: each line and a LF (CR LF), or the error
        std::uint64_t level : 6, error : 1, editor : 1;
    };
    // Both grow without copying what they hold, so never to twice their size.
    std::deque<char> texts_;
    std::deque<Entry> entries_;
};
static_assert(RecordingLimit <= (1u << 28), "a block's place in the texts takes 28 bits");

// What a recording carries, read back.
struct Recording {
    std::uint64_t seed = 0;
    std::optional<std::vector<std::string>> highScores;
    RecordedMazes mazes;
    // The recording carries the texts Edit Mazes loaded (a recording made
    // before it did says "# settings none", and its editor reads the files).
    bool editorTexts = false;
    // The tables the run's saves wrote into another game's: the number of the
    // name entered (from 1), and the file's lines.
    std::vector<std::pair<int, std::vector<std::string>>> mergedTables;
};

struct RecordingRead {
    bool ok = false;
    Recording recording;
    int line = 0;      // the line at fault, from 1 (0: the file as a whole)
    std::string error; // why it is not a recording
};

// Reads a recording a line at a time, as the reader gives them, so that the
// file is never held whole: its header and file blocks, and every other line
// as the script driver reads it. A replay takes only the lines a recorder
// writes, so a line the driver would refuse, or a dump or a shot (which a
// recording holds only as comments), makes it no recording.
RecordingRead readRecording(ScriptReader& lines);
// The same over bytes in memory.
RecordingRead parseRecording(std::string_view bytes);

// A recording opened for --replay: read through once, a line at a time, for
// what it carries; then `fd` stands at its start again for the script driver,
// which reads no more than `size` bytes of it, as far as the first reading went.
struct RecordingFile {
    std::string fileError; // it cannot be read at all: "<path>: cannot open: ..."
    RecordingRead read;    // else: a recording, or the line at fault and why
    int fd = -1;           // open when it is a recording; the caller closes it
    std::size_t size = 0;
};
RecordingFile openRecording(const std::string& path);

// Why a replay does not take the command, a line no recorder writes (a dump
// or a shot: a replay looks at nothing and writes no file); empty when it does.
std::string notInARecording(const ScriptCommand& c);

// How one line of a file goes into a "#|" comment line and back: '%', the
// controls, a space at the end and, in a line that is not UTF-8, every byte
// from 0x80 are written as %XX.
std::string escapeFileLine(std::string_view line);
std::optional<std::string> unescapeFileLine(std::string_view text);

// The copies kept of finished games: YYYY-MM-DD-HHMMSS-L<level>-<points>.tts,
// the 20 newest of them; the second game to end with that name gets
// ...-<points>-2.tts, and so on.
inline constexpr std::size_t KeptReplays = 20;
std::string replayCopyName(const std::tm& when, int level, long long points, int nth = 1);
bool isReplayCopyName(const std::string& name);
// A file of the folder and when it was kept there: its modification time.
struct KeptCopy {
    std::string name;
    std::int64_t keptAt = 0; // in any unit, the same for all
};
// Of the files given, the copies beyond the `keep` newest by when they were
// kept (then by their names), to be deleted; never `justKept`, the copy just
// written, which is one of the newest whatever its name and time say (a clock
// put back, copies from another machine). Other names are left alone.
std::vector<std::string> replaysBeyondNewest(std::vector<KeptCopy> files,
                                             const std::string& justKept,
                                             std::size_t keep = KeptReplays);

} // namespace tottle
