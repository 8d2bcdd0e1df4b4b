// A maze file as the Edit Mazes window opens and saves it: the line ends made
// CR LF, the bytes shown one character each in the text area, and saved back.
// Opening and saving without an edit must give the file's bytes, line ends
// CR LF, and the lines the game reads stay the lines of the file.
#include "FuzzCheck.h"
#include "editor/MazeText.h"
#include "editor/MemoText.h"
#include "game/Maze.h"
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace tottle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = normalizeLineEnds(bytes);

    // Every CR is followed by LF, every LF follows a CR, and nothing else changes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    }
    FUZZ_CHECK(splitLines(text) == splitLines(bytes));
    FUZZ_CHECK(normalizeLineEnds(text) == text);

    // The text area and back, as a save without an edit does it.
    const QString memo = memoTextFromBytes(text);
    // One character a byte, a line end one '\n'.
    const auto ends = static_cast<qsizetype>(std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(memo.size() + ends == static_cast<qsizetype>(text.size()));
    FUZZ_CHECK(!memo.contains(QLatin1Char('\r')));
    FUZZ_CHECK(bytesFromMemoText(joinMemoLines(memo)) == text);
    // The text area hands its lines back split by paragraph separators.
    QString raw = memo;
    raw.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
    FUZZ_CHECK(bytesFromMemoText(joinMemoLines(raw)) == text);
    return 0;
}
