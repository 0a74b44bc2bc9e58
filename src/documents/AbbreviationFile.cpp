/*
 * Turns the text of an .abbr file into abbreviations plus numbered problems, finds the
 * abbreviation whose name ends at the caret, and expands it for insertion. parseAbbreviations
 * reads the text line by line and uses decodeExpansion to turn the marks after '=' into real
 * characters and a caret position. loadAbbreviationFile does the same for a file read from disk.
 * findAbbreviationBefore gives a pointer into the parsed list. prepareAbbreviationInsertion turns
 * the stored '\n' and '\t' into the caret line's indent and the indent unit, and shifts the caret
 * offset to match.
 */
#include "documents/AbbreviationFile.h"

#include "platform/TextFile.h"

#include <QStringList>

#include <algorithm>

namespace {

// Letters and digits by Qt's Unicode classes, not only ASCII, plus '_'. Both the name check and
// the caret look-up use this, so they agree on what a word is.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Empty text is not a word, so a line such as "=x" is refused.
bool isWord(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (!isWordChar(c)) {
            return false;
        }
    }
    return true;
}

// Decodes the marks of an expansion. Returns false (with `error`) for a bad escape;
// `markers` counts the caret markers, `caret` is the first one's position.
bool decodeExpansion(const QString& raw, QString& text, int& caret, int& markers, QString& error) {
    text.clear();
    caret = -1;
    markers = 0;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('|')) {
            // Only the first marker sets the caret. Later bars are only counted, so the caller can
            // report them, and none of them reach the text: "a|b|c" gives text "abc", caret 1,
            // markers 2.
            if (markers++ == 0) {
                caret = text.size();
            }
        } else if (c == QLatin1Char('\\')) {
            // A backslash as the last character has nothing to escape.
            if (i + 1 >= raw.size()) {
                error = QStringLiteral("'\\' at the end of the line");
                return false;
            }
            const QChar next = raw.at(++i);
            if (next == QLatin1Char('n')) {
                text += QLatin1Char('\n');
            } else if (next == QLatin1Char('t')) {
                text += QLatin1Char('\t');
            } else if (next == QLatin1Char('|') || next == QLatin1Char('\\')) {
                text += next;
            } else {
                error = QStringLiteral("unknown escape \"\\%1\"").arg(next);
                return false;
            }
        } else {
            text += c;
        }
    }
    return true;
}

} // namespace

AbbreviationFile parseAbbreviations(const QString& source) {
    AbbreviationFile file;
    file.loaded = true;
    QString text = source;
    // A leading U+FEFF byte order mark would otherwise become part of the first name.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting on '\n' alone leaves the '\r' of CR LF line ends, which is cut here.
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Problems carry the 1-based line of the file, with skipped blank and comment lines still
        // counted.
        const int number = i + 1;
        auto problem = [&](const QString& message) { file.problems.append({number, message}); };

        // The first '=' splits the line, and later ones belong to the expansion. Only the name is
        // trimmed: "x = a" keeps the blank of " a" in the expansion.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            problem(QStringLiteral("expected name=expansion"));
            continue;
        }
        const QString name = line.left(equals).trimmed();
        if (!isWord(name)) {
            problem(
                QStringLiteral("name \"%1\" is not one word of letters, digits and '_'").arg(name));
            continue;
        }
        // Compared only with names already accepted. The first accepted definition wins, but a
        // name whose earlier line was rejected can still be taken from a later line.
        const bool duplicate = std::any_of(file.abbreviations.cbegin(), file.abbreviations.cend(),
                                           [&](const Abbreviation& a) { return a.name == name; });
        if (duplicate) {
            problem(QStringLiteral("\"%1\" is defined twice; the first one is kept").arg(name));
            continue;
        }

        Abbreviation abbreviation;
        abbreviation.name = name;
        int markers = 0;
        int caret = -1;
        QString error;
        if (!decodeExpansion(line.mid(equals + 1), abbreviation.expansion, caret, markers, error)) {
            problem(error);
            continue;
        }
        // Checked after decoding, so an expansion made only of '|' marks counts as empty.
        if (abbreviation.expansion.isEmpty()) {
            problem(QStringLiteral("\"%1\" expands to nothing").arg(name));
            continue;
        }
        // Without a marker the caret goes after the whole expansion; with several it stays at the
        // first. Both cases keep the abbreviation, unlike the faults above.
        if (markers == 0) {
            problem(QStringLiteral("\"%1\" has no caret marker '|'").arg(name));
            caret = abbreviation.expansion.size();
        } else if (markers > 1) {
            problem(QStringLiteral("\"%1\" has %2 caret markers '|'; write \\| for a bar")
                        .arg(name)
                        .arg(markers));
        }
        abbreviation.caretOffset = caret;
        file.abbreviations.append(abbreviation);
    }
    return file;
}

AbbreviationFile loadAbbreviationFile(const QString& path) {
    const TextReadResult read = TextFile::read(path);
    if (!read.ok)
        return AbbreviationFile();
    return parseAbbreviations(read.content.text);
}

const Abbreviation* findAbbreviationBefore(const QString& lineTextBeforeCaret,
                                           const QVector<Abbreviation>& abbreviations) {
    // Walks back over word characters from the end. The word is what follows the last non-word
    // character: for "x = fo" it is "fo".
    int start = lineTextBeforeCaret.size();
    while (start > 0 && isWordChar(lineTextBeforeCaret.at(start - 1))) {
        --start;
    }
    const QString word = lineTextBeforeCaret.mid(start);
    if (word.isEmpty()) {
        return nullptr;
    }
    // Exact, case-sensitive comparison; the first match in list order is returned.
    for (const Abbreviation& abbreviation : abbreviations) {
        if (abbreviation.name == word) {
            // The pointer stays valid only while the vector is neither changed nor destroyed.
            return &abbreviation;
        }
    }
    return nullptr;
}

AbbreviationInsertion prepareAbbreviationInsertion(const Abbreviation& abbreviation,
                                                   const QString& lineIndent,
                                                   const QString& indentUnit) {
    AbbreviationInsertion result;
    const QString& source = abbreviation.expansion;
    // Clamped, so an out-of-range offset lands on the text's start or end.
    const int caret = std::clamp(abbreviation.caretOffset, 0, int(source.size()));
    // Runs one step past the last character, so a caret at the very end also gets its offset.
    for (int i = 0; i <= source.size(); ++i) {
        if (i == caret) {
            // The offset is taken in the expanded text, before character i is expanded, so it
            // moves with every indent added. Example: "{\n\t\n}" with caret 3, indent "  " and
            // unit "    " gives 1 + 1 + 2 + 4 = 8.
            result.caretOffset = result.text.size();
        }
        if (i == source.size()) {
            break;
        }
        const QChar c = source.at(i);
        if (c == QLatin1Char('\n')) {
            // Every line break is followed by the caret line's indent, so later lines line up
            // under the first.
            result.text += QLatin1Char('\n') + lineIndent;
        } else if (c == QLatin1Char('\t')) {
            result.text += indentUnit;
        } else {
            result.text += c;
        }
    }
    return result;
}
