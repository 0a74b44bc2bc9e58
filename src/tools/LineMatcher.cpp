/*
 * Finds the lines of a UTF-8 text that hold the search text, and replaces every match in a line.
 * When the TextFinder is usable, both searches run on UTF-8 bytes, through a LineScanner or the
 * finder directly. Otherwise each line is decoded and searched as characters with indexOf,
 * case-sensitive or not by the flags. On that path the whole-word test classifies the code points
 * on each side of a match, so characters written as surrogate pairs are read whole.
 */
#include "tools/LineMatcher.h"

namespace {

char32_t characterAt(QStringView text, qsizetype position) {
    const QChar c = text[position];
    // A high surrogate followed by a low one is read as one code point; a lone surrogate is
    // returned as it is.
    if (c.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[position + 1]);
    return c.unicode();
}

char32_t characterBefore(QStringView text, qsizetype position) {
    // The caller guarantees that position is at least 1.
    const QChar c = text[position - 1];
    if (c.isLowSurrogate() && position >= 2 && text[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[position - 2], c);
    return c.unicode();
}

// The editor's whole-word rule on a line of characters.
bool isWholeWord(QStringView line, qsizetype position, qsizetype length) {
    const qsizetype end = position + length;
    // The start of a line always counts as a word boundary, and so does its end.
    if (position > 0 && !startsOrEndsWord(classOfCharacter(characterAt(line, position)),
                                          classOfCharacter(characterBefore(line, position))))
        return false;
    if (end < line.size() && !startsOrEndsWord(classOfCharacter(characterBefore(line, end)),
                                               classOfCharacter(characterAt(line, end))))
        return false;
    return true;
}

qsizetype lineEndAfter(const char* text, qsizetype length, qsizetype from) {
    while (from < length && text[from] != '\n' && text[from] != '\r')
        ++from;
    return from;
}

} // namespace

LineMatcher::LineMatcher(const QString& text, int flags)
    : text_(text), flags_(flags), finder_(text, flags) {}

qsizetype LineMatcher::findInLine(QStringView line, qsizetype from) const {
    const Qt::CaseSensitivity sensitivity =
        flags_ & SearchFlags::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // After a candidate fails the whole-word test, the search resumes one character on. For
    // example, "ab" in "xab ab" is rejected at 1 and found at 4.
    for (qsizetype at = line.indexOf(text_, from, sensitivity); at >= 0;
         at = line.indexOf(text_, at + 1, sensitivity)) {
        if (!(flags_ & SearchFlags::WholeWords) || isWholeWord(line, at, text_.size()))
            return at;
    }
    return -1;
}

QList<FoundLine> LineMatcher::linesIn(const char* utf8, qsizetype length) const {
    QList<FoundLine> found;
    // An empty search text matches no line.
    if (empty())
        return found;
    if (finder_.usable()) {
        LineScanner scanner(finder_);
        qsizetype from = 0;
        while (const std::optional<LineHit> hit = scanner.next(utf8, length, from)) {
            found.append({hit->line,
                          QString::fromUtf8(utf8 + hit->lineStart, hit->lineEnd - hit->lineStart)});
            // Scanning resumes at the end of the matched line, so each line is listed once however
            // many matches it holds.
            from = hit->lineEnd;
        }
        return found;
    }
    // Letters beyond ASCII in any case: each line is read as characters.
    int line = 0;
    qsizetype start = 0;
    // Using <= keeps the empty line after a final line break, or the single line of an empty text,
    // as a line to test.
    while (start <= length) {
        const qsizetype end = lineEndAfter(utf8, length, start);
        const QString text = QString::fromUtf8(utf8 + start, end - start);
        if (findInLine(text, 0) >= 0)
            found.append({line, text});
        if (end >= length)
            break;
        // For example, in "a\r\nb" the break at 1 is CR LF, so the next line starts at 3; a lone
        // CR or LF skips one byte.
        start = end + (utf8[end] == '\r' && end + 1 < length && utf8[end + 1] == '\n' ? 2 : 1);
        ++line;
    }
    return found;
}

QString LineMatcher::replacedIn(const QString& line, const QString& replacement) const {
    if (empty())
        return line;
    if (finder_.usable()) {
        const QByteArray bytes = line.toUtf8();
        QByteArray result;
        qsizetype from = 0;
        for (qsizetype at = finder_.findForward(bytes.constData(), bytes.size(), 0, bytes.size());
             at >= 0;
             at = finder_.findForward(bytes.constData(), bytes.size(), from, bytes.size())) {
            result += QByteArrayView(bytes).sliced(from, at - from);
            result += replacement.toUtf8();
            // The search goes on after the match in the original bytes, so matches do not overlap
            // and the replacement text is never searched.
            from = at + finder_.size();
        }
        // The search text is not empty here, so from stays 0 only when nothing matched, and the
        // line is returned unchanged.
        if (from == 0)
            return line;
        result += QByteArrayView(bytes).sliced(from);
        return QString::fromUtf8(result);
    }
    QString result;
    qsizetype from = 0;
    for (qsizetype at = findInLine(line, 0); at >= 0; at = findInLine(line, from)) {
        result += QStringView(line).sliced(from, at - from);
        result += replacement;
        // The search goes on after the match in the original line, so matches do not overlap and
        // the replacement text is never searched.
        from = at + text_.size();
    }
    if (from == 0)
        return line;
    result += QStringView(line).sliced(from);
    return result;
}
