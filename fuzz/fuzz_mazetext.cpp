// A maze file as the Edit Mazes window opens and saves it: the line ends made
// CR LF, the bytes shown one character each in the text area, and saved back.
// Opening and saving without an edit must give the file's bytes, line ends
// CR LF, and the lines the game reads stay the lines of the file. A cell
// painted into the text changes the text area's lines as the painter says.
#include "FuzzCheck.h"
#include "editor/MazePaint.h"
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

    // A cell and a letter from the bytes, painted as the window paints: the
    // changes made at the places memoPosition finds give the painter's lines.
    std::vector<std::string> lines = memoLines(raw, MazeLinesRead, MazeLineLimit);
    const std::size_t pick = size == 0 ? 0 : data[0] + 7u * data[size - 1] + size;
    const CellIndex k(static_cast<std::int32_t>(pick % BoardCells) + 1);
    const char letter = PaintLetters[pick % std::size(PaintLetters)];
    for (const TextChange& c : paintCell(lines, k, letter)) {
        const int have = static_cast<int>(memoLines(raw, MazeLinesRead, 0).size());
        if (have < c.line) raw += QString(c.line - have, QChar(QChar::ParagraphSeparator));
        const qsizetype at = memoPosition(raw, c.line, c.column);
        raw.replace(at, memoPosition(raw, c.line, c.column + c.replaced) - at,
                    QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())));
    }
    FUZZ_CHECK(memoLines(raw, MazeLinesRead, MazeLineLimit) == lines);
    return 0;
}
