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
    out.reserve(rawText.size() + rawText.size() / 16);
    for (QChar c : rawText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

std::string bytesFromMemoText(const QString& crlfText) {
    std::string out;
    out.reserve(static_cast<std::size_t>(crlfText.size()));
    for (char32_t c : crlfText.toUcs4())
        out += c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
    return out;
}

} // namespace tottle
