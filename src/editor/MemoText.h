#pragma once
#include <QString>
#include <string>
#include <vector>

namespace tottle {

// The maze text in the editor's text area: one byte is one character
// (Latin-1), so every byte of a file comes back unchanged when it is saved.

// The text area's text for file bytes whose line ends are all CR LF.
QString memoTextFromBytes(const std::string& crlfBytes);

// The text area's raw text (QTextDocument::toRawText, paragraphs split by
// U+2029, Shift+Enter breaks by U+2028) with its lines joined by CR LF.
QString joinMemoLines(const QString& rawText);

// The first lines of the raw text (at most maxLines), each as the bytes that
// saving writes for it and cut to maxLength bytes. An empty raw text is one
// empty line, and a line end at its end starts one more.
std::vector<std::string> memoLines(const QString& rawText, std::size_t maxLines,
                                   std::size_t maxLength);

// The position in the raw text (as a text cursor counts) of line `line` and
// column `column`, both from 1 and counted as the file's bytes are (a pair
// of surrogates is one character); a line beyond the text is its end, a
// column beyond the line's end that end.
qsizetype memoPosition(const QString& rawText, int line, int column);

// The bytes that saving writes for text joined by CR LF: a character beyond
// Latin-1 (typed or pasted) becomes one "?".
std::string bytesFromMemoText(const QString& crlfText);

} // namespace tottle
