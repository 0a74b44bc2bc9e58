/*
 * Runs the SQL-like query over in-memory documents and checks how each verb counts hits, reports
 * them and changes the lines. It also covers findInLine, the word and case rules behind each
 * match, and the trimLine and joinLines helpers.
 */
#include "tools/SqlLikeSearch.h"
#include "tools/TextFinder.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

// Builds the query from verb, area, text and flags in that order. The documents are passed by
// reference because Cut and Delete change their lines.
SqlLikeOutcome run(const QString& verb, const QString& area, const QString& text, int flags,
                   QList<SqlLikeDocument>& documents) {
    return runSqlLikeQuery({verb, area, text, flags}, documents);
}

// "a x x" holds two matches. Display and Copy give one hit per match, while Cut and Delete give
// one hit for the line and remove it, leaving only "b".
TEST(SqlLikeSearch, AHitPerOccurrenceForCopyAndDisplayButOnePerLineForCutAndDelete) {
    struct Case {
        const char* verb;
        int hits;
        QStringList linesAfter;
    };
    const Case cases[] = {
        {"Display", 2, {"a x x", "b"}}, {"Copy", 2, {"a x x", "b"}}, {"Cut", 1, {"b"}},
        {"Delete", 1, {"b"}},           {"dElEtE", 1, {"b"}}, // the verb is compared in upper case
    };
    for (const Case& c : cases) {
        QList<SqlLikeDocument> documents{{"d", {"a x x", "b"}, {}}};
        const SqlLikeOutcome outcome = run(c.verb, "Lines", "x", 0, documents);
        EXPECT_EQ(outcome.harvest.size(), c.hits) << c.verb;
        // Each hit adds five report lines. The first three are File, Line and Result.
        EXPECT_EQ(outcome.report.size(), 5 * c.hits) << c.verb;
        EXPECT_EQ(documents[0].lines, c.linesAfter) << c.verb;
    }
}

TEST(SqlLikeSearch, DeletionsAreRecordedInOrderAsTheDocumentStoodThen) {
    QList<SqlLikeDocument> documents{{"one", {"x", "x", "y", "x"}, {}}, {"two", {"x"}, {}}};
    const SqlLikeOutcome outcome = run("Delete", "Lines", "x", 0, documents);
    EXPECT_EQ(documents[0].deletedLines, QList<int>({0, 0, 1}));
    EXPECT_EQ(documents[0].lines, QStringList{"y"});
    EXPECT_EQ(documents[1].deletedLines, QList<int>{0});
    EXPECT_EQ(outcome.report.mid(0, 3), QStringList({"File: one", "Line: 1", "Result: x"}));
    EXPECT_EQ(outcome.report.mid(15, 2), QStringList({"File: two", "Line: 1"}));
    // The Words area deletes nothing.
    QList<SqlLikeDocument> words{{"w", {"x"}, {}}};
    run("Cut", "Words (Not Finished)", "x", 0, words);
    EXPECT_EQ(words[0].lines, QStringList{"x"});
    EXPECT_TRUE(words[0].deletedLines.isEmpty());
}

// findInLine returns the index of the match, or -1 if there is none. Brackets and the guillemets
// count as word boundaries; an underscore and "é" do not. So in "x_int int" and "éint int" only
// the second "int" is a whole word.
TEST(SqlLikeSearch, FlagsFollowTheEditorsRules) {
    struct Case {
        const char* line;
        const char* text;
        int flags;
        qsizetype expected;
    };
    const Case cases[] = {
        {"print(int)", "int", SearchFlags::WholeWords, 6},
        {"print", "int", SearchFlags::WholeWords, -1},
        {"print", "int", 0, 2},
        {"int Int", "Int", SearchFlags::MatchCase, 4},
        {"int", "Int", SearchFlags::MatchCase, -1},
        {"INT", "int", 0, 0},
        {"x_int int", "int", SearchFlags::WholeWords, 6},
        {"«int»", "int", SearchFlags::WholeWords, 1},
        {"éint int", "int", SearchFlags::WholeWords, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findInLine(QString::fromUtf8(c.line), 0, QString::fromUtf8(c.text), c.flags,
                             false, false),
                  c.expected)
            << c.line << " / " << c.text;
}

// Characters with codes up to 32, such as tab, space and \x01, are cut from both ends. joinLines
// ends every line with a newline, so an empty list gives an empty string.
TEST(SqlLikeSearch, TrimmingTakesOnlyCharactersUpToCode32) {
    EXPECT_EQ(trimLine(QString::fromUtf8("\t  int a;\x01 ")), "int a;");
    // A no-break space is no blank here.
    EXPECT_EQ(trimLine(QString::fromUtf8("\u00a0x\u00a0")), QString::fromUtf8("\u00a0x\u00a0"));
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\n\nb\n");
    EXPECT_EQ(joinLines({}), "");
}

} // namespace
