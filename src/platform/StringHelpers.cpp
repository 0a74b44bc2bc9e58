/*
 * Implements the shared string helpers over QString and QStringView. The path helpers split at
 * PathForms::kSeparator, except GetFileNameAfterSlash, which splits at '/'. The two local
 * predicates differ: isBlank covers only the six ASCII whitespace characters, while
 * isBlankOrControl covers every code at or below space.
 */
#include "platform/StringHelpers.h"

#include "platform/PathForms.h"

namespace StringHelpers {

namespace {
bool isBlank(QChar ch) {
    const char16_t c = ch.unicode();
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}
bool isBlankOrControl(QChar ch) {
    return ch.unicode() <= u' ';
}
} // namespace

QString GetDirFromPath(const QString& path) {
    const qsizetype at = path.lastIndexOf(PathForms::kSeparator);
    // A separator in first place, as in "/a", also gives empty.
    return at < 0 ? QString() : path.left(at);
}

int LastIndexOfChar(const QString& text, QChar ch) {
    return int(text.lastIndexOf(ch));
}

int NthIndexOfChar(QChar ch, int n, const QString& text) {
    // An n of zero or below finds nothing.
    if (n < 1)
        return -1;
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // seen grows only on a match, so with "a,b,c" and n 2 the second comma, at 3, is returned.
        if (text[i] == ch && ++seen == n)
            return int(i);
    }
    return -1;
}

QString SubStringByIndex(const QString& text, int first, int last) {
    // Clamped to the text: "hello" with 3 and 10 gives "lo"; an empty text makes last -1 and
    // always gives empty.
    first = qMax(first, 0);
    last = qMin<int>(last, int(text.size()) - 1);
    if (first > last)
        return QString();
    return text.mid(first, last - first + 1);
}

int CountWords(const QString& text) {
    // An empty text counts as one word, and two spaces in a row count as two separators.
    return int(text.count(u' ')) + 1;
}

QString NormalizeSpaces(QStringView text) {
    // Written straight into a buffer of the text's size: the structure view
    // normalises thousands of lines at a time.
    const qsizetype n = text.size();
    QString kept(n, Qt::Uninitialized);
    QChar* out = kept.data();
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        // A blank two places ahead also counts, so in "n ( )\t" both single spaces are dropped
        // (the tab lies two places after the second one), leaving "n(" then ")" and a tab.
        if (isBlank(ch) &&
            ((i + 1 < n && isBlank(text[i + 1])) || (i + 2 < n && isBlank(text[i + 2]))))
            continue;
        // A tab that survives becomes a space; other kept blanks, such as a lone \n, stay as they
        // are.
        out[length++] = ch == u'\t' ? QChar(u' ') : ch;
    }
    qsizetype begin = 0;
    // The trim works on the written buffer and strips every control character at either end, not
    // only the six blanks.
    while (begin < length && isBlankOrControl(out[begin]))
        ++begin;
    while (length > begin && isBlankOrControl(out[length - 1]))
        --length;
    kept.truncate(length);
    if (begin > 0)
        kept.remove(0, begin);
    return kept;
}

int ListIndexOfText(const QString& text, const QStringList& list) {
    // Compared in upper case, so "abc" matches "ABC"; the first match wins.
    const QString wanted = text.toUpper();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].toUpper() == wanted)
            return int(i);
    }
    return -1;
}

bool ListContainsText(const QString& text, const QStringList& list) {
    return ListIndexOfText(text, list) >= 0;
}

QString ReplaceChar(const QString& text, QChar from, QChar to) {
    QString result = text;
    result.replace(from, to);
    return result;
}

QStringView TrimControls(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString JoinStrings(const std::optional<QStringList>& list, const QString& separator) {
    // Only a missing list gives "0"; an empty list gives an empty string.
    if (!list)
        return QStringLiteral("0");
    return list->join(separator);
}

QStringList SplitString(const QString& text, QChar separator, bool trim) {
    QStringList items;
    // Checked first because splitting an empty text would give one empty item.
    if (text.isEmpty())
        return items;
    items = text.split(separator);
    // Only one trailing item is dropped: "a;;" gives {"a", ""}.
    if (text.endsWith(separator))
        items.removeLast();
    // Trimming comes after the split, so "a; " gives {"a", ""}.
    if (trim) {
        for (QString& item : items)
            item = item.trimmed();
    }
    return items;
}

bool IsValidFileName(const QString& name) {
    // Checked on the trimmed name, so " . " is refused and "  x  " is accepted.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    for (QChar ch : trimmed) {
        if (QStringView(u":?*\"\\/|<>").contains(ch) || ch.unicode() == 0)
            return false;
    }
    return true;
}

QString GetFileNamePart(const QString& path) {
    // With no separator, -1 + 1 gives 0 and the whole text; a path ending in a separator gives
    // empty.
    return path.mid(path.lastIndexOf(PathForms::kSeparator) + 1);
}

QString GetFileNameAfterSlash(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString StripExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // The last dot anywhere in the path counts, folders included: "a.b/c" gives "a", and
    // "dir/file" gives empty.
    return dot < 0 ? QString() : path.left(dot);
}

QString GetBaseName(const QString& path) {
    const QString name = GetFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name whose only dot is its first character, such as ".profile", gives empty.
    return dot < 0 ? name : name.left(dot);
}

QString GetExtensionUpper(const QString& path) {
    const QString name = GetFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot <= 0 covers both no dot and a leading dot; "a." has its dot at 1 and gives empty, not
    // "0".
    if (dot <= 0)
        return QStringLiteral("0");
    return name.mid(dot + 1).toUpper();
}

QString ReplaceFirst(const QString& find, const QString& replacement, const QString& text) {
    // An empty find would match at 0 and put the replacement in front, so the text is returned
    // unchanged instead.
    if (find.isEmpty())
        return text;
    const qsizetype at = text.indexOf(find);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, find.size(), replacement);
    return result;
}

} // namespace StringHelpers
