/*
 * Quotes a value as one /bin/sh word in either of two styles: double quotes with backslash
 * escapes, or the bare value when plain and single quotes otherwise; word picks between them by
 * the short-paths flag.
 */
#include "platform/ShellQuote.h"

namespace ShellQuote {

QString longMode(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (QChar ch : value) {
        // a"b$ becomes "a\"b\$".
        if (ch == u'\\' || ch == u'"' || ch == u'$' || ch == u'`')
            out += u'\\';
        out += ch;
    }
    out += u'"';
    return out;
}

namespace {
bool isPlainShellChar(QChar ch) {
    const char16_t c = ch.unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"_@%+=:,./-").contains(ch);
}
} // namespace

QString shortMode(const QString& value) {
    // An empty value never counts as plain, so it becomes '' instead of vanishing as a word.
    bool plain = !value.isEmpty();
    for (QChar ch : value)
        plain = plain && isPlainShellChar(ch);
    if (plain)
        return value;
    QString out = QStringLiteral("'");
    for (QChar ch : value) {
        // A single quote cannot appear inside single quotes, so it closes the quote, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        if (ch == u'\'')
            out += QStringLiteral("'\\''");
        else
            out += ch;
    }
    out += u'\'';
    return out;
}

QString word(const QString& value, bool shortPaths) {
    return shortPaths ? shortMode(value) : longMode(value);
}

} // namespace ShellQuote
