#pragma once
#include <QString>
#include <string>

namespace tottle {

// The maze text in the editor's text area: one byte is one character
// (Latin-1), so every byte of a file comes back unchanged when it is saved.

// The text area's text for file bytes whose line ends are all CR LF.
QString memoTextFromBytes(const std::string& crlfBytes);

// The text area's raw text (QTextDocument::toRawText, paragraphs split by
// U+2029, Shift+Enter breaks by U+2028) with its lines joined by CR LF.
QString joinMemoLines(const QString& rawText);

// The bytes that saving writes for text joined by CR LF: a character beyond
// Latin-1 (typed or pasted) becomes one "?".
std::string bytesFromMemoText(const QString& crlfText);

} // namespace tottle
