/*
 * Carries maze text between file bytes and the text area, one Latin-1 byte per character. Loading
 * goes through memoTextFromBytes; saving passes the result of joinMemoLines to bytesFromMemoText.
 * memoLines and memoPosition walk the raw text directly, so they must count characters as saving
 * does, a surrogate pair being one.
 */
#include "MemoText.h"
#include <QList>

namespace tottle {

QString memoTextFromBytes(const std::string& crlfBytes) {
    QString s = QString::fromLatin1(crlfBytes.data(), static_cast<qsizetype>(crlfBytes.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QString joinMemoLines(const QString& rawText) {
    QString out;
    // Room for one added CR per 16 characters; text with shorter lines still fits, by growing.
    out.reserve(rawText.size() + rawText.size() / 16);
    for (QChar c : rawText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

namespace {
bool isLineEnd(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n';
}
// The length of the character at i: two for a pair of surrogates.
qsizetype characterAt(const QString& s, qsizetype i) {
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
}
} // namespace

std::vector<std::string> memoLines(const QString& raw, std::size_t maxLines,
                                   std::size_t maxLength) {
    std::vector<std::string> lines(1);
    for (qsizetype i = 0; i < raw.size();) {
        const QChar c = raw.at(i);
        const qsizetype n = characterAt(raw, i);
        i += n;
        if (isLineEnd(c)) {
            // With maxLines 2, "a\nb\nc" stops at the second line end and gives "a" and "b"; even
            // maxLines 0 gives one line.
            if (lines.size() >= maxLines) break;
            lines.emplace_back();
        } else if (std::string& l = lines.back(); l.size() < maxLength) {
            l += n == 1 && c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
        }
    }
    return lines;
}

qsizetype memoPosition(const QString& raw, int line, int column) {
    qsizetype pos = 0;
    for (int l = 1; l < line && pos < raw.size(); ++pos)
        if (isLineEnd(raw.at(pos))) ++l;
    for (int c = 1; c < column && pos < raw.size() && !isLineEnd(raw.at(pos)); ++c)
        pos += characterAt(raw, pos);
    return pos;
}

std::string bytesFromMemoText(const QString& crlfText) {
    std::string out;
    out.reserve(static_cast<std::size_t>(crlfText.size()));
    // UCS-4 turns a surrogate pair into one value, hence one "?" rather than two.
    for (char32_t c : crlfText.toUcs4())
        out += c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
    return out;
}

} // namespace tottle
