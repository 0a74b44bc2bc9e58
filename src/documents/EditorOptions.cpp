/*
 * Reads and writes folding flags in a parsed .sci file's properties and normalises keyword sets
 * typed by the user.
 */
#include "documents/EditorOptions.h"

#include <QRegularExpression>
#include <QStringList>

bool foldFlagOn(const SciPropertyFile& file, const QString& property) {
    const auto it = file.properties.constFind(property);
    if (it == file.properties.cend())
        return true;
    // Scintilla reads a property as a number; text that is no number is 0.
    return it.value().trimmed().toInt() != 0;
}

void setFoldFlag(SciPropertyFile& file, const QString& property, bool on) {
    // Compared with the effective value: switching an absent flag on writes nothing, while
    // switching it off stores "0".
    if (foldFlagOn(file, property) == on)
        return;
    file.properties.insert(property, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString keywordSetFromText(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Any run of whitespace, line breaks included, becomes one blank, and leading and trailing
    // blanks vanish.
    return text.split(blanks, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}
