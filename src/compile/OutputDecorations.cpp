#include "compile/OutputDecorations.h"

namespace {

qsizetype skipBlanks(const QString& text, qsizetype i) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return i;
}

qsizetype skipDigits(const QString& text, qsizetype i) {
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    return i;
}

// "    4 |   return x;", "      |   ^~~~~~", "  +++ |+#include <cstdio>": blanks,
// a gutter of a line number (or the "+++" of an inserted line), blanks, '|';
// or blanks and '|' alone.
bool isExcerpt(const QString& line) {
    const qsizetype fieldStart = skipBlanks(line, 0);
    qsizetype fieldEnd = fieldStart;
    while (fieldEnd < line.size() &&
           ((line[fieldEnd] >= u'0' && line[fieldEnd] <= u'9') || line[fieldEnd] == u'+'))
        ++fieldEnd;
    if (fieldEnd == fieldStart)
        return fieldStart > 0 && fieldStart < line.size() && line[fieldStart] == u'|';
    const qsizetype bar = skipBlanks(line, fieldEnd);
    return bar > fieldEnd && bar < line.size() && line[bar] == u'|';
}

// "[1 of 3] Compiling Main ( a.hs, a.o )"
bool isGhcProgress(const QString& line) {
    if (!line.startsWith(u'['))
        return false;
    const qsizetype of = skipDigits(line, 1);
    if (of == 1 || !QStringView(line).mid(of).startsWith(QLatin1String(" of ")))
        return false;
    const qsizetype total = of + 4;
    const qsizetype close = skipDigits(line, total);
    return close > total && close < line.size() && line[close] == u']';
}

// "/w/A.java:3: error: ';' expected": a Java file's name, a line number, a colon.
bool isJavacMessage(const QString& line) {
    // Every line of a log passes here: the search goes by the dots.
    const QStringView java(u".java:");
    for (qsizetype at = line.indexOf(u'.'); at >= 0; at = line.indexOf(u'.', at + 1)) {
        if (!QStringView(line).sliced(at).startsWith(java))
            continue;
        const qsizetype number = at + java.size();
        const qsizetype end = skipDigits(line, number);
        if (end > number && end < line.size() && line[end] == u':')
            return true;
    }
    return false;
}

bool isCaret(const QString& line) {
    const qsizetype caret = skipBlanks(line, 0);
    return caret < line.size() && line[caret] == u'^' && skipBlanks(line, caret + 1) == line.size();
}

} // namespace

namespace OutputDecorations {

bool givesNoRow(const QString& line, const QString& before, const QString& twoBefore) {
    if (isExcerpt(line) || isGhcProgress(line))
        return true;
    // javac echoes the source line after a message and marks the column below it.
    if (isJavacMessage(before))
        return true;
    return isCaret(line) && isJavacMessage(twoBefore);
}

} // namespace OutputDecorations
