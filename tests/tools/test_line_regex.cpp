/*
 * Tests LineRegex, which finds every regex match within a byte range of one UTF-8 line and reports
 * byte offsets as a Match's start and end. The spans helper turns the results into "start:text"
 * strings, so each case compares as one line. The cases pin how empty matches advance, how anchors
 * and word boundaries look at the whole line even when the range is narrower, and how bytes that
 * are not UTF-8 count. They also check that the first match agrees with a Scintilla C++11 regex
 * search in a UTF-8 editor, and that substitute expands a replacement against a match's groups.
 */
#include "tools/LineRegex.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QString>

namespace {

using Sci = QsciScintillaBase;

// Offsets are bytes because mid slices the raw line. An empty match prints as its start with
// nothing after the colon, for example "5:".
QString spans(const QByteArray& line, const QList<LineRegex::Match>& found) {
    QStringList parts;
    for (const LineRegex::Match& m : found)
        parts << QStringLiteral("%1:%2").arg(m.start).arg(
            QString::fromUtf8(line.mid(m.start, m.end - m.start)));
    return parts.join(u' ');
}

TEST(LineRegex, TakesEveryMatchOnceAndStepsPastEmptyOnes) {
    struct Case {
        const char* line;
        const char* pattern;
        const char* expected; // start:text of each match
    };
    // Worked case: "x*" on "abxd" gives empty matches at 0 and 1, then "x" from 2 to 3. There is
    // no empty match at 3, where that match ended, and a last empty match comes at the line's end,
    // 4.
    const Case cases[] = {
        {"ab cd", "$", "5:"},
        {"ab cd", "^", "0:"},
        // Judged with the characters on both sides: no boundary inside a word.
        {"ab cd", "\\b", "0: 2: 3: 5:"},
        {"ab cd", "\\B", "1: 4:"},
        // No empty match right where a match ended.
        {"abxd", "x*", "0: 1: 2:x 4:"},
        {"xx", "x*", "0:xx"},
        {"a1b22", "[0-9]*", "0: 1:1 3:22"},
        {"", "^$", "0:"},
        {"", "x", ""},
        // One character further is one character, not one byte.
        {"\xc3\xa9"
         "a",
         "x*", "0: 2: 3:"},
        {"Foo fOO", "foo", "0:Foo 4:fOO"},
        {"foo foo", "o+", "1:oo 5:oo"},
    };
    for (const Case& c : cases) {
        // false asks for case-insensitive matching, which is why "foo" finds both "Foo" and "fOO".
        const LineRegex regex(QString::fromUtf8(c.pattern), false);
        ASSERT_TRUE(regex.valid()) << c.pattern;
        const QByteArray line(c.line);
        EXPECT_EQ(spans(line, regex.matches(line, 0, line.size())), QString::fromUtf8(c.expected))
            << c.line << " / " << c.pattern;
    }
}

TEST(LineRegex, KeepsWithinTheBytesAskedForButLooksAtTheWholeLine) {
    const QByteArray line("one two three");
    const LineRegex word(QStringLiteral("\\b\\w"), true);
    // From the middle of "two": its "w" follows a letter and starts no word.
    EXPECT_EQ(spans(line, word.matches(line, 5, line.size())), "8:t");
    // The "t" at byte 8 ends at 9, inside this limit. With a limit of 8 it starts at the limit and
    // is left out.
    EXPECT_EQ(spans(line, word.matches(line, 0, 9)), "0:o 4:t 8:t");
    EXPECT_EQ(spans(line, word.matches(line, 0, 8)), "0:o 4:t");
    const LineRegex end(QStringLiteral("$"), true);
    // $ needs the real end of the line, so a range that stops at 5 yields no match.
    EXPECT_EQ(spans(line, end.matches(line, 0, 5)), "");
    // Case kept when asked.
    EXPECT_EQ(spans(line, LineRegex(QStringLiteral("TWO"), true).matches(line, 0, 13)), "");
    EXPECT_EQ(spans(line, LineRegex(QStringLiteral("TWO"), false).matches(line, 0, 13)), "4:two");
}

TEST(LineRegex, ABrokenPatternMatchesNothingAndBytesThatAreNoUtf8StayBytes) {
    const LineRegex broken(QStringLiteral("(a"), false);
    EXPECT_FALSE(broken.valid());
    EXPECT_TRUE(broken.matches("a(a", 0, 3).isEmpty());
    // A stray byte is one character: the match after it has the right bytes.
    const QByteArray line("\xff"
                          "ab\xc3");
    const LineRegex b(QStringLiteral("b"), true);
    // The stray first byte counts as one character, so "b" is found at byte 2.
    EXPECT_EQ(spans(line, b.matches(line, 0, line.size())), "2:b");
    const LineRegex any(QStringLiteral("."), true);
    const QList<LineRegex::Match> each = any.matches(line, 0, line.size());
    ASSERT_EQ(each.size(), 4);
    EXPECT_EQ(each[3].start, 3);
    // The trailing lone byte also matches "." as one character, from 3 to 4.
    EXPECT_EQ(each[3].end, 4);
}

TEST(LineRegex, AgreesWithTheEditorOnTheFirstMatchOfALine) {
    QsciScintilla editor;
    // With the UTF-8 code page, the editor's positions are byte offsets, like a Match's.
    editor.SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    const QStringList lines = {
        QStringLiteral("int main() { return x_1 + 22; }"),
        QStringLiteral("  \u00e9t\u00e9 caf\u00e9 ABC abc"),
        QStringLiteral(""),
        QStringLiteral("a.b.c (x) [y] {z} \\ tab\there"),
    };
    const QStringList patterns = {
        "x_?\\d", "\\d+", "\\w+",          "[A-Z]+", "abc",  "\\s", "^\\s*\\w", "\\)$",
        "c",      ".",    "(\\w)\\.(\\w)", "\\t",    "caf.", "\\b", "z*",       "$",
    };
    for (const QString& line : lines) {
        editor.setText(line);
        const QByteArray bytes = line.toUtf8();
        for (const QString& pattern : patterns) {
            for (const bool matchCase : {false, true}) {
                const QByteArray p = pattern.toUtf8();
                // The target spans the whole line. SCI_SEARCHINTARGET returns the start of the
                // match or -1, and moves the target end to the end of the match.
                editor.SendScintilla(Sci::SCI_SETTARGETSTART, 0UL);
                editor.SendScintilla(Sci::SCI_SETTARGETEND,
                                     static_cast<unsigned long>(bytes.size()));
                editor.SendScintilla(
                    Sci::SCI_SETSEARCHFLAGS,
                    static_cast<unsigned long>(Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX |
                                               (matchCase ? Sci::SCFIND_MATCHCASE : 0)));
                const long at = editor.SendScintilla(
                    Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(p.size()), p.constData());
                const long end = editor.SendScintilla(Sci::SCI_GETTARGETEND);
                const QList<LineRegex::Match> found =
                    LineRegex(pattern, matchCase).matches(bytes, 0, bytes.size());
                // If the editor finds nothing, LineRegex must find nothing too. Only the first
                // match is compared, since the editor's search stops there.
                if (at < 0) {
                    EXPECT_TRUE(found.isEmpty()) << line.toStdString() << " / " << p.constData();
                    continue;
                }
                ASSERT_FALSE(found.isEmpty()) << line.toStdString() << " / " << p.constData();
                EXPECT_EQ(found.first().start, at) << line.toStdString() << " / " << p.constData();
                EXPECT_EQ(found.first().end, end) << line.toStdString() << " / " << p.constData();
            }
        }
    }
}

TEST(LineRegex, SubstituteFillsInGroupsAndEscapes) {
    const QByteArray line("key = value");
    // Group 3, (x)?, takes no part in matching "key = value", so \3 expands to nothing, while \0
    // is the whole match.
    const LineRegex regex(QStringLiteral("(\\w+) = (\\w+)(x)?"), true);
    const QList<LineRegex::Match> found = regex.matches(line, 0, line.size());
    ASSERT_EQ(found.size(), 1);
    struct Case {
        const char* replacement;
        const char* expected;
    };
    // "\\\\1" is the replacement \\1, an escaped backslash followed by a plain 1. Unknown escapes
    // such as \q and a lone trailing backslash are kept as written.
    const Case cases[] = {
        {"\\2=\\1", "value=key"}, {"[\\0]", "[key = value]"},
        {"\\3none", "none"},      {"a\\tb\\nc", "a\tb\nc"},
        {"\\\\1", "\\1"},         {"\\q", "\\q"},
        {"end\\", "end\\"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineRegex::substitute(c.replacement, line, found.first()), QByteArray(c.expected))
            << c.replacement;
}

} // namespace
