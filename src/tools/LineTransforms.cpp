/*
 * Edits the text of single lines, counting characters as code points: two helpers step over a
 * surrogate pair as one character, from the front or from the back, and the delete functions cut
 * at the index they return. Trimming and the blank test treat every code of 32 or below as blank.
 * nextDecimal counts on digit by digit from a start that canonicalDecimal can put into canonical
 * form.
 */
#include "tools/LineTransforms.h"

#include "platform/StringHelpers.h"

namespace LineTransforms {

namespace {

bool isControlOrBlank(QChar c) {
    return c.unicode() <= 32;
}

// The index in `line` after its first `count` characters, surrogate pairs
// counted as one; the line's length when it is shorter.
qsizetype indexAfterCharacters(const QString& line, qint64 count) {
    // An unpaired surrogate, or a high surrogate last on the line, counts as one character of its
    // own.
    qsizetype index = 0;
    for (qint64 taken = 0; taken < count && index < line.size(); ++taken)
        index += (line.at(index).isHighSurrogate() && index + 1 < line.size() &&
                  line.at(index + 1).isLowSurrogate())
                     ? 2
                     : 1;
    return index;
}

// The index in `line` before its last `count` characters; 0 when it is shorter.
qsizetype indexBeforeLastCharacters(const QString& line, qint64 count) {
    qsizetype index = line.size();
    for (qint64 taken = 0; taken < count && index > 0; ++taken)
        index -= (line.at(index - 1).isLowSurrogate() && index >= 2 &&
                  line.at(index - 2).isHighSurrogate())
                     ? 2
                     : 1;
    return index;
}

} // namespace

QString trimLeft(const QString& line) {
    qsizetype start = 0;
    while (start < line.size() && isControlOrBlank(line.at(start)))
        ++start;
    return line.mid(start);
}

QString trimRight(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && isControlOrBlank(line.at(end - 1)))
        --end;
    return line.left(end);
}

QString trimBoth(const QString& line) {
    return StringHelpers::TrimControls(line).toString();
}

// An empty line counts as blank.
bool isBlank(const QString& line) {
    for (QChar c : line) {
        if (!isControlOrBlank(c))
            return false;
    }
    return true;
}

// A count longer than the line leaves the index at its size, so the result is empty.
QString deleteAtStart(const QString& line, qint64 count) {
    if (count <= 0)
        return line;
    return line.mid(indexAfterCharacters(line, count));
}

QString deleteAtEnd(const QString& line, qint64 count) {
    if (count <= 0)
        return line;
    return line.left(indexBeforeLastCharacters(line, count));
}

// The last digit below 9 goes up by one and the 9s after it become 0; for "999" every digit turns
// to 0 and a 1 is put in front, giving "1000".
QString nextDecimal(const QString& number) {
    if (number.startsWith(u'-')) {
        // -n + 1 = -(n - 1): subtract one from the digits.
        QString digits = number.mid(1);
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'0') {
            digits[i] = u'9';
            --i;
        }
        if (i < 0)
            return QStringLiteral("1"); // "-0" is not canonical; count on as from 0
        digits[i] = QChar(digits.at(i).unicode() - 1);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        return digits == QLatin1String("0") ? digits : u'-' + digits;
    }
    QString digits = number;
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits.at(i) == u'9') {
        digits[i] = u'0';
        --i;
    }
    if (i < 0)
        return u'1' + digits;
    digits[i] = QChar(digits.at(i).unicode() + 1);
    return digits;
}

std::optional<QString> canonicalDecimal(const QString& typed) {
    bool ok = false;
    // Blanks around the number are allowed; toLongLong fails for any value outside the 64-bit
    // range, and such input is refused.
    const qlonglong value = typed.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(value);
}

std::optional<QString> cutAtMarker(const QString& line, const QString& marker) {
    if (marker.isEmpty())
        return std::nullopt;
    // The search is case-sensitive, and only the text before the marker is kept and passed to
    // trimBoth.
    const qsizetype at = line.indexOf(marker, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return trimBoth(line.left(at));
}

QString clipboardText(const QStringList& lines) {
    // Every line, the last included, is followed by '\n'; an empty list gives an empty string.
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

} // namespace LineTransforms
