// What the line commands do to one line's text, and the clipboard service.

#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "support/TestAppFolder.h"
#include "tools/Clipboard.h"
#include "tools/LineTransforms.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <limits>
#include <optional>

namespace {

using namespace LineTransforms;

// Every character with a code up to 32, spaces and controls alike, is trimmed from its side.
// isBlank is true for an empty line and for a line made only of such characters, and false once "
// . " holds a dot.
TEST(LineTransforms, TrimsTakeEveryCharacterUpToCode32) {
    const QString controls = QStringLiteral(" \t\r\x01\x1f ");
    EXPECT_EQ(trimLeft(controls + "a b" + controls), "a b" + controls);
    EXPECT_EQ(trimRight(controls + "a b" + controls), controls + "a b");
    EXPECT_EQ(trimBoth(controls + "a b" + controls), "a b");
    // Code 160 (no-break space) and beyond is text.
    EXPECT_EQ(trimBoth(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
    EXPECT_TRUE(isBlank("\t"));
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(controls));
    EXPECT_FALSE(isBlank(" . "));
}

// Counts are in characters. A count beyond the length empties the line, zero or a negative count
// keeps it, and the qint64 maximum gives "" without overflow.
TEST(LineTransforms, DeletingCharactersAtEitherEnd) {
    const struct {
        const char* line;
        qint64 count;
        const char* fromStart;
        const char* fromEnd;
    } cases[] = {
        {"abcdef", 3, "def", "abc"},
        {"abcdef", 10, "", ""},
        {"abcdef", 6, "", ""},
        {"abcdef", 0, "abcdef", "abcdef"},
        {"abcdef", -2, "abcdef", "abcdef"},
        {"", 1, "", ""},
        {"abc", std::numeric_limits<qint64>::max(), "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deleteAtStart(c.line, c.count), c.fromStart) << c.line << ' ' << c.count;
        EXPECT_EQ(deleteAtEnd(c.line, c.count), c.fromEnd) << c.line << ' ' << c.count;
    }
    // A character beyond the Basic Multilingual Plane is one character.
    const QString smile = QStringLiteral("\U0001F600");
    EXPECT_EQ(deleteAtStart(smile + "ab", 1), "ab");
    EXPECT_EQ(deleteAtEnd("ab" + smile, 1), "ab");
    EXPECT_EQ(deleteAtEnd("a" + smile + smile, 2), "a");
}

// nextDecimal adds one to a decimal string with no 64-bit limit: "-1" becomes "0", "-100" becomes
// "-99" as the digit count drops, and the int64 maximum goes one past it.
TEST(LineTransforms, NumbersCountOnByTheirDigits) {
    const struct {
        const char* number;
        const char* next;
    } cases[] = {
        {"0", "1"},
        {"9", "10"},
        {"99", "100"},
        {"-1", "0"},
        {"-10", "-9"},
        {"-100", "-99"},
        {"-2", "-1"},
        {"1234", "1235"},
        {"9223372036854775807", "9223372036854775808"},
        {"-9223372036854775808", "-9223372036854775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextDecimal(c.number), c.next) << c.number;
    // canonicalDecimal drops spaces, a plus sign, leading zeros and the sign of zero. It gives no
    // value for empty text or text with non-digits.
    EXPECT_EQ(canonicalDecimal(" 007"), "7");
    EXPECT_EQ(canonicalDecimal("-0"), "0");
    EXPECT_EQ(canonicalDecimal("+5"), "5");
    EXPECT_FALSE(canonicalDecimal("3a"));
    EXPECT_FALSE(canonicalDecimal(""));
}

// The line is cut before the first marker and the rest is trimmed, so "a / b // c // d" gives "a /
// b". There is no value when the marker is absent, differs in case, or is empty.
TEST(LineTransforms, CuttingAtAMarker) {
    const struct {
        const char* line;
        const char* marker;
        std::optional<const char*> result;
    } cases[] = {
        {"   x = 1; // note", "//", "x = 1;"},
        {"no marker here", "//", std::nullopt},
        {"a / b // c // d", "//", "a / b"},
        {"Note: keep", "note", std::nullopt}, // case counts
        {"//all comment", "//", ""},
        {"a#b", "#", "a"},
        {"text", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto cut = cutAtMarker(c.line, c.marker);
        ASSERT_EQ(cut.has_value(), c.result.has_value()) << c.line;
        if (cut) {
            EXPECT_EQ(*cut, *c.result) << c.line;
        }
    }
}

// CR LF and a lone CR become "\n" on the clipboard, and each call returns true. clipboardText ends
// every line with "\n", the last one included.
TEST(Clipboard, CopyTextTakesTheNativeLineBreak) {
    ScriptedPrompter prompter;
    const struct {
        const char* given;
        const char* copied;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb"},
        {"a\nb", "a\nb"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(CopyTextToClipboard(c.given, prompter));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
    }
    EXPECT_EQ(clipboardText({"one", "", "three"}), "one\n\nthree\n");
    // The services object hands the same work on.
    TestAppFolder app;
    // TOrbAPI needs an application folder path. Its CopyTextToClipboard gives the same conversion
    // and shows no prompt.
    TOrbAPI api(app.path(), prompter);
    EXPECT_TRUE(api.CopyTextToClipboard("x\r\ny"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\ny");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace
