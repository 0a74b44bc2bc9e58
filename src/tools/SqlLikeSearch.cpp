/*
 * Runs a query phrased like a database statement over documents held as lists of lines. Each
 * document is scanned line by line with findInLine, which applies case and whole-word rules on
 * code points. Every hit adds five report lines and the trimmed line to the harvest. When the verb
 * and area delete lines, each hit's line is removed at once and its index recorded, so the lists
 * end up holding what remains.
 */
#include "tools/SqlLikeSearch.h"

#include "platform/StringHelpers.h"

#include "tools/TextFinder.h"

namespace {

char32_t codePointAt(const QString& line, qsizetype i) {
    const QChar c = line[i];
    // A surrogate pair is read as one code point; an unpaired surrogate is returned as it stands.
    if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, line[i + 1]);
    return c.unicode();
}

char32_t codePointBefore(const QString& line, qsizetype i) {
    const QChar c = line[i - 1];
    if (c.isLowSurrogate() && i >= 2 && line[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(line[i - 2], c);
    return c.unicode();
}

bool isWholeWord(const QString& line, qsizetype at, qsizetype length, bool firstLine,
                 bool lastLine) {
    const qsizetype end = at + length;
    // Beyond the line lies its line break, or the text's own start or end.
    if (at > 0 || !firstLine) {
        const CharacterClass before =
            at > 0 ? classOfCharacter(codePointBefore(line, at)) : CharacterClass::NewLine;
        if (!startsOrEndsWord(classOfCharacter(codePointAt(line, at)), before))
            return false;
    }
    // Likewise, only the last line's end is left unchecked; any other line end faces its line
    // break.
    if (end < line.size() || !lastLine) {
        const CharacterClass after =
            end < line.size() ? classOfCharacter(codePointAt(line, end)) : CharacterClass::NewLine;
        if (!startsOrEndsWord(classOfCharacter(codePointBefore(line, end)), after))
            return false;
    }
    return true;
}

} // namespace

bool SqlLikeQuery::deletesLines() const {
    const QString v = verb.toUpper();
    return area.toUpper() == QLatin1String("LINES") &&
           (v == QLatin1String("DELETE") || v == QLatin1String("CUT"));
}

bool SqlLikeQuery::fillsClipboard() const {
    const QString v = verb.toUpper();
    return v == QLatin1String("COPY") || v == QLatin1String("CUT");
}

QString trimLine(const QString& line) {
    return StringHelpers::TrimControls(line).toString();
}

QString joinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

qsizetype findInLine(const QString& line, qsizetype from, const QString& text, int flags,
                     bool firstLine, bool lastLine) {
    if (text.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs =
        (flags & SearchFlags::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Each occurrence is tried in turn, moving on by one, so a match that fails Whole Words does
    // not hide a later one on the same line.
    for (qsizetype at = line.indexOf(text, from, cs); at >= 0;
         at = line.indexOf(text, at + 1, cs)) {
        if (!(flags & SearchFlags::WholeWords) ||
            isWholeWord(line, at, text.size(), firstLine, lastLine))
            return at;
    }
    return -1;
}

SqlLikeOutcome runSqlLikeQuery(const SqlLikeQuery& query, QList<SqlLikeDocument>& documents) {
    SqlLikeOutcome outcome;
    if (query.text.isEmpty())
        return outcome;
    const bool deleting = query.deletesLines();
    for (SqlLikeDocument& document : documents) {
        QStringList& lines = document.lines;
        int n = 0;
        qsizetype column = 0;
        while (n < lines.size()) {
            const qsizetype at = findInLine(lines[n], column, query.text, query.flags, n == 0,
                                            n == lines.size() - 1);
            if (at < 0) {
                ++n;
                column = 0;
                continue;
            }
            const QString trimmed = trimLine(lines[n]);
            outcome.report << QStringLiteral("File: ") + document.caption
                           << QStringLiteral("Line: ") + QString::number(n + 1)
                           << QStringLiteral("Result: ") + trimmed << QString() << QString();
            outcome.harvest << trimmed;
            if (deleting) {
                // The search goes on where the line began, which now holds the next one.
                lines.removeAt(n);
                document.deletedLines << n;
                column = 0;
            } else {
                // Without deleting, the search resumes after the match, so a line holding the text
                // twice is reported twice.
                column = at + query.text.size();
            }
        }
    }
    return outcome;
}
