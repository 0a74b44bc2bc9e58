/*
 * Collects completion candidates from a document's UTF-8 bytes. wordsBeginningWith scans the text
 * once, cutting it into runs of word bytes, and keeps each distinct run that begins with the typed
 * prefix. It then sorts them in the order the editor's list searches. narrowed and worthOffering
 * work on that result as more is typed, so the text need not be scanned again.
 */
#include "documents/WordCompletion.h"

#include <QSet>

#include <algorithm>

namespace WordCompletion {

namespace {

// A word shorter than the prefix can never match, and first() needs the word to be at least that
// long.
bool beginsWith(QByteArrayView word, QByteArrayView prefix, bool ignoreCase) {
    if (word.size() < prefix.size())
        return false;
    const QByteArrayView head = word.first(prefix.size());
    // Case is folded for ASCII only, as the editor's list matches.
    return ignoreCase ? head.compare(prefix, Qt::CaseInsensitive) == 0 : head == prefix;
}

char upper(char byte) {
    return byte >= 'a' && byte <= 'z' ? char(byte - 'a' + 'A') : byte;
}

// The editor's list finds the entry of what is typed by halving, comparing
// with ASCII letters upper-cased: the entries must be in that order.
bool lessIgnoringCase(const QByteArray& a, const QByteArray& b) {
    // Compares by upper-cased bytes first, then shorter before longer, then by raw bytes. This
    // gives "ABC" < "abc" < "abcd", so words differing only in case still have a fixed order.
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(upper(a.at(i)));
        const auto y = static_cast<unsigned char>(upper(b.at(i)));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

// Every byte from 0x80 up counts, lead and continuation alike, so a multi-byte UTF-8 character
// never splits a word.
bool isWordByte(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

qsizetype wordStartBefore(QByteArrayView text, qsizetype caret) {
    // The caret is clamped to the text. In "a foo" with the caret at 5 the start is 2; with the
    // caret at 2 it stays 2.
    qsizetype start = qBound(qsizetype(0), caret, text.size());
    while (start > 0 && isWordByte(text.at(start - 1)))
        --start;
    return start;
}

QStringList wordsBeginningWith(QByteArrayView text, QByteArrayView typed, qsizetype typedStart,
                               bool ignoreCase) {
    QSet<QByteArray> found;
    if (typed.isEmpty())
        return {};
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        if (!isWordByte(text.at(at))) {
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < size && isWordByte(text.at(end)))
            ++end;
        const QByteArrayView word = text.sliced(at, end - at);
        // Only the run starting exactly at typedStart is skipped; the same word elsewhere in the
        // text is still collected.
        if (at != typedStart && beginsWith(word, typed, ignoreCase))
            found.insert(word.toByteArray());
        at = end;
    }
    // The set removes duplicates but has no order, so the sort below gives the list its only
    // order.
    QList<QByteArray> sorted(found.cbegin(), found.cend());
    std::sort(sorted.begin(), sorted.end(), lessIgnoringCase);
    QStringList words;
    words.reserve(sorted.size());
    for (const QByteArray& word : sorted)
        words.append(QString::fromUtf8(word));
    return words;
}

QStringList narrowed(const QStringList& words, const QString& typed, bool ignoreCase) {
    const QByteArray prefix = typed.toUtf8();
    QStringList kept;
    for (const QString& word : words)
        if (beginsWith(word.toUtf8(), prefix, ignoreCase))
            kept.append(word);
    return kept;
}

// Example: {"Foo"} with "Foo" typed is not worth showing, but {"Foo"} with "fo" typed is, as is
// {"Foo", "Food"} with "Foo".
bool worthOffering(const QStringList& words, const QString& typed) {
    return !words.isEmpty() && !(words.size() == 1 && words.first() == typed);
}

} // namespace WordCompletion
