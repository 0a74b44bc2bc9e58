#include "documents/StructureLines.h"

#include "platform/StringHelpers.h"

#include <initializer_list>

namespace {

using StringHelpers::NormalizeSpaces;

// The position of the first "//" or "/*", or -1. Every line is scanned for
// comments, so this looks for the one character first.
qsizetype firstCommentMark(QStringView text) {
    for (qsizetype at = text.indexOf(u'/'); at >= 0 && at + 1 < text.size();
         at = text.indexOf(u'/', at + 1)) {
        const char16_t next = text[at + 1].unicode();
        if (next == u'/' || next == u'*')
            return at;
    }
    return -1;
}

QStringView leftOf(QStringView text, qsizetype at) {
    return at < 0 ? text : text.left(at);
}

bool beginsWithAnyWord(QStringView text, std::initializer_list<QStringView> words) {
    for (QStringView word : words) {
        if (BeginsWithWord(text, word))
            return true;
    }
    return false;
}

// The two Basic tests differ only in their keyword. The line is rewritten
// step by step, so a refusal leaves it as far as the test got.
bool basicTest(QString& line, QStringView keyword) {
    line = NormalizeSpaces(line);
    if ((!line.isEmpty() && line[0] == u'\'') || (line.size() > 1 && line[1] == u'\''))
        return false;
    if (!line.contains(u'('))
        return false;
    const qsizetype apostrophe = line.indexOf(u'\'');
    if (apostrophe >= 0)
        line.truncate(apostrophe + 1);
    return line.toUpper().contains(keyword);
}

bool accept(QString& line, std::optional<QString> caption) {
    if (!caption)
        return false;
    line = std::move(*caption);
    return true;
}

} // namespace

QStringView TrimBlanks(QStringView text) {
    return StringHelpers::TrimControls(text);
}

bool BeginsWithWord(QStringView text, QStringView word) {
    // Asked of every line: most differ in their first character.
    if (!word.isEmpty() && (text.size() < word.size() || text.front() != word.front()))
        return false;
    if (!text.startsWith(word))
        return false;
    return text.size() == word.size() || !text[word.size()].isLetter();
}

namespace StructureLineTests {

std::optional<QString> cFunction(QStringView line) {
    QStringView text = TrimBlanks(line);
    // The keywords stand at the start, where cutting off a comment or a
    // brace cannot change them.
    if (!text.isEmpty() && beginsWithAnyWord(text, {u"else", u"catch", u"if", u"for", u"while",
                                                    u"switch", u"foreach"}))
        return std::nullopt;
    // One pass up to the first comment or brace, where the line is cut: it
    // refuses assignments, streams, member access and pointers, and notes
    // what the rest needs. Most lines cost no more than this.
    bool parenthesis = false;
    bool semicolon = false;
    bool underscore = false;
    const qsizetype n = text.size();
    qsizetype cut = n;
    for (qsizetype i = 0; i < n && cut == n; ++i) {
        const char16_t c = text[i].unicode();
        const char16_t next = i + 1 < n ? text[i + 1].unicode() : u'\0';
        switch (c) {
        case u'/':
            if (next == u'/' || next == u'*') {
                // A line that starts with a comment is none.
                if (i == 0)
                    return std::nullopt;
                cut = i;
            }
            break;
        case u'{':
            cut = i;
            break;
        case u'=':
        case u'.':
            return std::nullopt;
        case u'<':
        case u'>':
            if (next == c)
                return std::nullopt;
            break;
        case u'-':
            if (next == u'>')
                return std::nullopt;
            break;
        case u'(':
            parenthesis = true;
            break;
        case u';':
            semicolon = true;
            break;
        case u'_':
            underscore = true;
            break;
        default:
            break;
        }
    }
    text = text.left(cut);

    if (text.isEmpty() || text.front().isLetter()) {
        // A type and a name before the parameter list, as in "int main".
        if (!parenthesis || semicolon)
            return std::nullopt;
        QString normal = NormalizeSpaces(text);
        if (normal.count(u'(') != normal.count(u')'))
            return std::nullopt;
        const QStringView head = TrimBlanks(QStringView(normal).left(normal.indexOf(u'(')));
        if (!head.contains(u' '))
            return std::nullopt;
        return normal;
    }
    // An underscore, '*', '~' or a digit first: only a calling convention
    // makes it a function. Each of them holds an underscore, and normalising
    // only removes characters, so a line without one is refused unread.
    if (!underscore)
        return std::nullopt;
    QString normal = NormalizeSpaces(text);
    for (QStringView convention :
         {u"_fastcall", u"_msfastcall", u"_msreturn", u"_pascal", u"_cdecl"}) {
        if (normal.contains(convention))
            return normal;
    }
    return std::nullopt;
}

std::optional<QString> pascalRoutine(QStringView line) {
    if (!line.contains(u'(') || line.contains(u'='))
        return std::nullopt;
    const QString upper = line.toString().toUpper();
    if (!upper.contains(u"FUNCTION") && !upper.contains(u"PROCEDURE"))
        return std::nullopt;
    QString normal = NormalizeSpaces(line);
    if (normal.startsWith(u'{'))
        return std::nullopt;
    const qsizetype brace = normal.indexOf(u'{');
    if (brace >= 0)
        normal.truncate(brace);
    return normal;
}

std::optional<QString> classHead(QStringView line) {
    if (!BeginsWithWord(line, u"class"))
        return std::nullopt;
    QStringView text = TrimBlanks(line);
    const qsizetype slashes = text.indexOf(u"//");
    if (slashes == 0)
        return std::nullopt;
    if (slashes > 0)
        text = text.left(slashes);
    const qsizetype comment = text.indexOf(u"/*");
    if (comment >= 0) {
        if (comment == 0 || comment < text.indexOf(u"class"))
            return std::nullopt;
        text = text.left(comment);
    }
    return NormalizeSpaces(leftOf(text, text.indexOf(u'{')));
}

std::optional<QString> member(QStringView line) {
    // Cutting before "//" and then before "/*" cuts before whichever is first.
    const qsizetype comment = firstCommentMark(line);
    if (comment == 0)
        return std::nullopt;
    return NormalizeSpaces(leftOf(line, comment));
}

std::optional<QString> basicRoutine(QStringView line) {
    // Normalising keeps every '(' and the tests need one.
    if (!line.contains(u'('))
        return std::nullopt;
    QString text = line.toString();
    if (basicTest(text, u"FUNCTION") || basicTest(text, u"SUB"))
        return text;
    return std::nullopt;
}

} // namespace StructureLineTests

bool IsCFunctionLine(QString& line) {
    return accept(line, StructureLineTests::cFunction(line));
}

bool IsBasicFunctionLine(QString& line) {
    return basicTest(line, u"FUNCTION");
}

bool IsBasicSubLine(QString& line) {
    return basicTest(line, u"SUB");
}

bool IsPascalRoutineLine(QString& line) {
    return accept(line, StructureLineTests::pascalRoutine(line));
}

bool IsClassLine(QString& line) {
    return accept(line, StructureLineTests::classHead(line));
}

bool StripComment(QString& line) {
    return accept(line, StructureLineTests::member(line));
}
