/*
 * Fixes the behaviour of the StringHelpers functions by example. Each test calls the functions
 * directly with literal inputs, and the expected values are the contract that any change to them
 * must keep, including odd edge results.
 */
#include "platform/StringHelpers.h"

#include <gtest/gtest.h>

using namespace StringHelpers;

namespace {

TEST(StringHelpers, PositionsAndSubstrings) {
    // The count starts at 1: the 2nd ':' in "a:b:c" is at index 3. A count of 0, or one past the
    // last match, gives -1.
    EXPECT_EQ(NthIndexOfChar(u':', 2, QStringLiteral("a:b:c")), 3);
    EXPECT_EQ(NthIndexOfChar(u':', 3, QStringLiteral("a:b:c")), -1);
    EXPECT_EQ(NthIndexOfChar(u':', 1, QStringLiteral("a:b:c")), 1);
    EXPECT_EQ(NthIndexOfChar(u':', 0, QStringLiteral("a:b:c")), -1);
    EXPECT_EQ(LastIndexOfChar(QStringLiteral("a:b:c"), u':'), 3);
    EXPECT_EQ(LastIndexOfChar(QStringLiteral("abc"), u':'), -1);
    // Both indices are inclusive, so 1 to 3 gives "bcd". An end before the start gives an empty
    // string. An end past the text stops at its last character. A negative start counts from 0, so
    // -5 to 0 gives "a".
    EXPECT_EQ(SubStringByIndex(QStringLiteral("abcdef"), 1, 3), QStringLiteral("bcd"));
    EXPECT_EQ(SubStringByIndex(QStringLiteral("abcdef"), 3, 1), QString());
    EXPECT_EQ(SubStringByIndex(QStringLiteral("abcdef"), 4, 99), QStringLiteral("ef"));
    EXPECT_EQ(SubStringByIndex(QStringLiteral("abcdef"), -5, 0), QStringLiteral("a"));
    EXPECT_EQ(SubStringByIndex(QString(), 0, 0), QString());
}

TEST(StringHelpers, CountWordsCountsSpaces) {
    // The result is the number of spaces plus one, so a double space counts an empty word and an
    // empty string still gives 1.
    EXPECT_EQ(CountWords(QStringLiteral("int main")), 2);
    EXPECT_EQ(CountWords(QStringLiteral("a  b")), 3);
    EXPECT_EQ(CountWords(QString()), 1);
}

TEST(StringHelpers, NormalizeSpacesLooksTwoPlacesAhead) {
    // Leading and trailing white space is removed, and tabs and line breaks become single spaces.
    // A space can also be dropped before a nearby break: "class A :" becomes "classA:" and "a b c"
    // becomes "ab c", while "void foo(int a, int b)" keeps all its spaces.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  int   main ( )\t"), QStringLiteral("int main()")},
        {QStringLiteral("class A : public B"), QStringLiteral("classA: public B")},
        {QStringLiteral("void foo(int a, int b)"), QStringLiteral("void foo(int a, int b)")},
        {QStringLiteral("x = y"), QStringLiteral("x= y")},
        {QStringLiteral("a b c"), QStringLiteral("ab c")},
        {QStringLiteral("\r\n\tx\r\n"), QStringLiteral("x")},
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QString(), QString()},
        {QStringLiteral(" "), QString()},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(NormalizeSpaces(input), expected) << input.toStdString();
}

TEST(StringHelpers, ListLookupsIgnoreCase) {
    const QStringList list = {QStringLiteral("x.h"), QStringLiteral("FOO.cpp")};
    EXPECT_EQ(ListIndexOfText(QStringLiteral("foo.CPP"), list), 1);
    EXPECT_TRUE(ListContainsText(QStringLiteral("X.H"), list));
    EXPECT_EQ(ListIndexOfText(QStringLiteral("y"), list), -1);
    EXPECT_FALSE(ListContainsText(QStringLiteral("x"), QStringList()));
}

TEST(StringHelpers, SplitAndJoin) {
    // A trailing separator makes no empty last item, but a leading or doubled one keeps its empty
    // item. true trims each item.
    EXPECT_EQ(SplitString(QStringLiteral("a;"), u';', true), QStringList({"a"}));
    EXPECT_EQ(SplitString(QStringLiteral(";a"), u';', true), QStringList({"", "a"}));
    EXPECT_EQ(SplitString(QString(), u';', true), QStringList());
    EXPECT_EQ(SplitString(QStringLiteral(" a ; b "), u';', true), QStringList({"a", "b"}));
    EXPECT_EQ(SplitString(QStringLiteral(" a ; b "), u';', false), QStringList({" a ", " b "}));
    EXPECT_EQ(SplitString(QStringLiteral("-c >-w-8004"), u'>', true),
              QStringList({"-c", "-w-8004"}));
    EXPECT_EQ(SplitString(QStringLiteral("a;;b"), u';', true), QStringList({"a", "", "b"}));
    EXPECT_EQ(JoinStrings(QStringList({"a", "b"}), QStringLiteral(";")), QStringLiteral("a;b"));
    EXPECT_EQ(JoinStrings(QStringList(), QStringLiteral(";")), QString());
    // A missing list joins to "0", unlike an empty list, which gives an empty string.
    EXPECT_EQ(JoinStrings(std::nullopt, QStringLiteral(";")), QStringLiteral("0"));
}

TEST(StringHelpers, ValidFileNames) {
    const std::pair<const char*, bool> cases[] = {
        {"main.cpp", true}, {" main.cpp ", true}, {"   ", false},    {"", false},
        {"a:b", false},     {"a/b", false},       {"a\\b", false},   {"a?b", false},
        {"a*b", false},     {"a\"b", false},      {"a|b", false},    {"a<b", false},
        {"a>b", false},     {"..", false},        {".", false},      {" .. ", false},
        {"...", true},      {".hidden", true},    {"a b.cpp", true},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidFileName(QString::fromUtf8(name)), valid) << name;
    EXPECT_FALSE(IsValidFileName(QString(QChar(0)) + QStringLiteral("x")));
}

TEST(StringHelpers, PathNameParts) {
    // The extension comes back in upper case: "0" when the name has no dot, and empty when the
    // name ends with the dot. StripExtension cuts at the last dot in the whole path, so
    // "/w.d/Makefile" becomes "/w", and a path with no dot gives an empty string. ".bashrc" has an
    // empty base name.
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* base;
        const char* extension;
        const char* stripped;
    } cases[] = {
        {"/w/a/b.cpp", "/w/a", "b.cpp", "b", "CPP", "/w/a/b"},
        {"file.txt", "", "file.txt", "file", "TXT", "file"},
        {"/x/", "/x", "", "", "0", ""},
        {"/w/archive.tar.gz", "/w", "archive.tar.gz", "archive.tar", "GZ", "/w/archive.tar"},
        {"/w/Makefile", "/w", "Makefile", "Makefile", "0", ""},
        {"/w/my.test.cpp", "/w", "my.test.cpp", "my.test", "CPP", "/w/my.test"},
        {"/w.d/Makefile", "/w.d", "Makefile", "Makefile", "0", "/w"},
        {"/w/.bashrc", "/w", ".bashrc", "", "0", "/w/"},
        {"/w/a.", "/w", "a.", "a", "", "/w/a"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetDirFromPath(path), QString::fromUtf8(c.dir)) << c.path;
        EXPECT_EQ(GetFileNamePart(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(GetBaseName(path), QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(GetExtensionUpper(path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(StripExtension(path), QString::fromUtf8(c.stripped)) << c.path;
    }
    EXPECT_EQ(GetFileNameAfterSlash(QStringLiteral("http://x.org/a/b.html")),
              QStringLiteral("b.html"));
    EXPECT_EQ(GetFileNameAfterSlash(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(StringHelpers, ReplaceCharAndReplaceFirst) {
    EXPECT_EQ(ReplaceChar(QStringLiteral("a\tb\tc"), u'\t', u' '), QStringLiteral("a b c"));
    EXPECT_EQ(ReplaceChar(QStringLiteral("2026/12/13"), u'/', u'-'), QStringLiteral("2026-12-13"));
    // Arguments are the text to find, its replacement, then the text to search. Only the first
    // match is replaced, matching is case sensitive, and an empty pattern leaves the text
    // unchanged.
    EXPECT_EQ(ReplaceFirst(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("banana")),
              QStringLiteral("bXnana"));
    EXPECT_EQ(ReplaceFirst(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("banana")),
              QStringLiteral("banana"));
    EXPECT_EQ(ReplaceFirst(QString(), QStringLiteral("X"), QStringLiteral("abc")),
              QStringLiteral("abc"));
}

} // namespace
