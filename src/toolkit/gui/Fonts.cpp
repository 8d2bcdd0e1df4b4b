/*
 * Makes the game's fonts by family name and pixel size, and registers substitutes for the faces a
 * system may lack.
 */
#include "Fonts.h"
#include <QStringList>

namespace tottle {

QFont pixelFont(const char* family, int pixels, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    // Pixels, not points, so that the size does not change with the screen's resolution and text
    // keeps fitting the fixed layout.
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont paintFont(const char* family, int pixels, bool bold, bool italic) {
    QFont f;
    f.setFamilies({QString::fromLatin1(family), QStringLiteral("Comic Sans MS"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void substituteGameFonts() {
    // QFont keeps this table for the whole program, so code that asks for a face by its design
    // name needs no change.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Brush Script"), QStringLiteral("Dancing Script"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace tottle
