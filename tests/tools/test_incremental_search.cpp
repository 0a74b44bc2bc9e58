// The quick search's rules apart from its bar: which matches a query has,
// how typing and Next/Previous move between them, and how they are counted.

#include "tools/IncrementalSearch.h"
#include "tools/MatchCount.h"
#include "tools/QueryMatcher.h"
#include "tools/TextFinder.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QList>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const TextMatch& m) {
    return out << '[' << m.start << ", " << m.end << ')';
}

namespace {

using Matches = QList<TextMatch>;

Utf8Text view(const QByteArray& bytes) {
    return {bytes.constData(), bytes.size()};
}

SearchQuery query(const char* text, bool matchCase = false, bool wholeWords = false,
                  bool regex = false) {
    return {QString::fromUtf8(text), matchCase, wholeWords, regex};
}

std::string describe(const SearchQuery& q) {
    return q.text.toStdString() + (q.matchCase ? " case" : "") + (q.wholeWords ? " words" : "") +
           (q.regularExpression ? " regex" : "");
}

// The editor's own find operation, from each match's end to the next, as
// F3 steps through a document; empty matches are stepped over.
Matches editorMatches(QsciScintilla& editor, const SearchQuery& q, const QByteArray& bytes) {
    int flags = (q.matchCase ? SearchFlags::MatchCase : 0);
    if (q.regularExpression)
        flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
    else if (q.wholeWords)
        flags |= SearchFlags::WholeWords;
    const QByteArray needle = q.text.toUtf8();
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    Matches found;
    long position = 0;
    while (position <= length) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART,
                             static_cast<unsigned long>(position));
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                             static_cast<unsigned long>(length));
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                             static_cast<unsigned long>(flags));
        const long at =
            editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                 static_cast<uintptr_t>(needle.size()), needle.constData());
        if (at < 0)
            break;
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
        if (end == at) {
            position = at + 1;
            continue;
        }
        position = end;
        // The editor's regular expressions know no whole words; the bar's do.
        if (q.regularExpression && q.wholeWords &&
            !isWholeWord(bytes.constData(), bytes.size(), at, end))
            continue;
        found << TextMatch{at, end};
    }
    return found;
}

Matches scanAll(const QueryMatcher& matcher, const QByteArray& bytes, qsizetype slice) {
    Matches found;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype next = matcher.scan(view(bytes), from, from + slice, [&](const auto& m) {
            found << m;
            return true;
        });
        EXPECT_GT(next, from);
        from = next;
    }
    return found;
}

TEST(QueryMatcher, FindsWhatTheEditorFindsAndAgreesWithItselfEveryWay) {
    // Words by punctuation, digits and underscores, CR LF, LF and lone CR
    // line ends, letters beyond ASCII, a word at the very end.
    const QByteArray bytes = "int main(int argc) { return x_int + int2 + (int)y; }\r\n"
                             "INT Int iNt\nint\n\nfoo(bar); // foo bar\rcafé CAFÉ Café\n"
                             "«int» éint inté int_ _int int-int\tint.int,int;int int";
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.setText(QString::fromUtf8(bytes));
    ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), bytes.size());

    const SearchQuery queries[] = {
        query("int"),
        query("int", true),
        query("int", false, true),
        query("INT", true, true),
        query("(int)"),
        query("foo bar"),
        query("café", true),                   // found byte by byte
        query("i[a-z]+t", false, false, true), // regular expressions
        query("[0-9]+|_\\w+", true, false, true),
        query("^\\w+", false, false, true), // at a line's start only
        query("\\w+$", false, false, true),
        query("in\\w*", false, true, true), // whole words of a pattern
        query("\\bint\\b", true, false, true),
        query("x*", false, false, true), // empty matches are never found
        query("caf.", false, false, true),
    };
    for (const SearchQuery& q : queries) {
        SCOPED_TRACE(describe(q));
        const QueryMatcher matcher(q);
        ASSERT_TRUE(matcher.valid());
        const Matches expected = editorMatches(editor, q, bytes);
        ASSERT_FALSE(expected.isEmpty());
        // Whole, and in slices of any size.
        EXPECT_EQ(scanAll(matcher, bytes, bytes.size()), expected);
        for (qsizetype slice : {1, 7, 64})
            EXPECT_EQ(scanAll(matcher, bytes, slice), expected) << "slices of " << slice;
        // From every position, forwards and backwards, as those matches lie.
        for (qsizetype p = 0; p <= bytes.size(); ++p) {
            std::optional<TextMatch> first, last;
            for (const TextMatch& m : expected) {
                if (!first && m.start >= p)
                    first = m;
                if (m.start < p)
                    last = m;
            }
            EXPECT_EQ(matcher.firstFrom(view(bytes), p), first) << "first from " << p;
            EXPECT_EQ(matcher.lastBefore(view(bytes), p), last) << "last before " << p;
        }
        // Each match is there when looked for from its own start.
        for (const TextMatch& m : expected)
            EXPECT_EQ(matcher.at(view(bytes), m.start), m);
    }
}

TEST(QueryMatcher, LettersBeyondAsciiAreFoldedUnlessTheCaseMustMatch) {
    // The editor's own find folds only ASCII letters; the bar finds "CAFÉ"
    // for "café", as a user expects.
    //                        0    5     11   17     24     31
    const QByteArray bytes = "café CAFÉ Café\nxcafé ÉCOLE école";
    struct Case {
        SearchQuery q;
        Matches expected;
    } cases[] = {
        {query("café"), {{0, 5}, {6, 11}, {12, 17}, {19, 24}}},
        {query("CAFÉ", false, true), {{0, 5}, {6, 11}, {12, 17}}},
        {query("é"), {{3, 5}, {9, 11}, {15, 17}, {22, 24}, {25, 27}, {32, 34}}},
        {query("école", false, true), {{25, 31}, {32, 38}}},
        {query("École", true), {}},
        {query("ÉCOLE", true), {{25, 31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.q));
        const QueryMatcher matcher(c.q);
        EXPECT_EQ(matcher.fast(), c.q.matchCase);
        EXPECT_EQ(scanAll(matcher, bytes, 3), c.expected);
        if (c.expected.isEmpty())
            continue;
        const std::optional<TextMatch> second =
            c.expected.size() > 1 ? std::optional<TextMatch>(c.expected[1]) : std::nullopt;
        EXPECT_EQ(matcher.firstFrom(view(bytes), c.expected[0].start + 1), second);
        EXPECT_EQ(matcher.lastBefore(view(bytes), bytes.size()), c.expected.last());
        EXPECT_EQ(matcher.at(view(bytes), c.expected.last().start), c.expected.last());
    }
}

TEST(QueryMatcher, ATextThatOverlapsItselfIsTakenOnceAsTheCountTakesIt) {
    const QByteArray bytes = "aaaaa\naaa";
    const QueryMatcher matcher(query("aa"));
    const Matches expected = {{0, 2}, {2, 4}, {6, 8}};
    EXPECT_EQ(scanAll(matcher, bytes, 100), expected);
    EXPECT_EQ(matcher.lastBefore(view(bytes), 5), (TextMatch{2, 4}));
    EXPECT_EQ(matcher.lastBefore(view(bytes), 3), (TextMatch{2, 4}));
    EXPECT_EQ(matcher.lastBefore(view(bytes), 2), (TextMatch{0, 2}));
    // Looked for from inside, the text is still there.
    EXPECT_EQ(matcher.at(view(bytes), 1), (TextMatch{1, 3}));
}

TEST(QueryMatcher, AtTellsWhetherTheQueryStillMatchesRightThere) {
    const QByteArray bytes = "fofoo foo food\nx foo";
    struct Case {
        SearchQuery q;
        qsizetype position;
        std::optional<TextMatch> expected;
    } cases[] = {
        {query("foo"), 2, TextMatch{2, 5}},
        {query("foo"), 0, std::nullopt},
        {query("foo"), 1, std::nullopt},
        {query("foo", false, true), 6, TextMatch{6, 9}},
        {query("foo", false, true), 10, std::nullopt}, // "food"
        {query("foo", false, true), 2, std::nullopt},  // inside "fofoo"
        {query("fo+", false, false, true), 0, TextMatch{0, 2}},
        {query("fo+", false, false, true), 2, TextMatch{2, 5}},
        {query("fo+", false, false, true), 3, std::nullopt},
        {query("FOO", true), 17, std::nullopt},
        {query("x foo"), 15, TextMatch{15, 20}},
        {query("foo"), 20, std::nullopt}, // the end of the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryMatcher(c.q).at(view(bytes), c.position), c.expected)
            << describe(c.q) << " at " << c.position;
}

TEST(QueryMatcher, AnInvalidPatternOrAnEmptyTextFindsNothing) {
    const QByteArray bytes = "a(b) [c";
    for (const SearchQuery& q : {query("(", false, false, true), query("[c", false, false, true),
                                 query("a{2,1}", false, false, true), query("")}) {
        const QueryMatcher matcher(q);
        EXPECT_EQ(matcher.valid(), q.text.isEmpty()) << describe(q);
        EXPECT_FALSE(matcher.firstFrom(view(bytes), 0));
        EXPECT_FALSE(matcher.lastBefore(view(bytes), bytes.size()));
        EXPECT_FALSE(matcher.at(view(bytes), 0));
        EXPECT_TRUE(scanAll(matcher, bytes, 4).isEmpty());
    }
    // The same texts as plain text are found.
    EXPECT_EQ(QueryMatcher(query("[c")).firstFrom(view(bytes), 0), (TextMatch{5, 7}));
}

// ------------------------------------------------------------ typing and stepping

struct Bar {
    QByteArray bytes;
    IncrementalSearch search;
    SearchQuery q;
    TextMatch selection;

    explicit Bar(const QByteArray& text, qsizetype caret = 0) : bytes(text) {
        selection = {caret, caret};
    }
    // As the bar does before each step: the editor's selection first.
    std::optional<TextMatch> type(const char* text) {
        q.text = QString::fromUtf8(text);
        const QueryMatcher matcher(q);
        search.follow(selection, matcher, view(bytes));
        return show(search.requery(matcher, view(bytes)));
    }
    std::optional<TextMatch> next() {
        const QueryMatcher matcher(q);
        search.follow(selection, matcher, view(bytes));
        return show(search.next(matcher, view(bytes)));
    }
    std::optional<TextMatch> previous() {
        const QueryMatcher matcher(q);
        search.follow(selection, matcher, view(bytes));
        return show(search.previous(matcher, view(bytes)));
    }
    // The count reads the whole text; a step that waited takes its match.
    std::optional<TextMatch> settle() {
        const QueryMatcher matcher(q);
        MatchCount count;
        while (!count.step(matcher, view(bytes), 64)) {
        }
        return show(search.settle(matcher, view(bytes), count));
    }
    std::optional<TextMatch> show(std::optional<TextMatch> m) {
        if (m)
            selection = *m;
        return m;
    }
};

TEST(IncrementalSearch, TypingKeepsTheMatchWhileTheTextStillMatchesThere) {
    //                0123456789012345678901234
    Bar bar(QByteArray("x fo foo fox foo food foo"), 0);
    struct Step {
        const char* text;
        TextMatch expected;
    } steps[] = {
        {"f", {2, 3}},      {"fo", {2, 4}},
        {"foo", {5, 8}},                      // "fo" at 2 is no "foo": the first from the start
        {"food", {17, 21}},                   // never a later "foo", but the first "food"
        {"foo", {17, 20}},                    // deleting a letter keeps the match
        {"fo", {17, 19}},   {"fox", {9, 12}}, // from where the search started, before the match
        {"foxy", {}},                         // nowhere: nothing to show
        {"fox", {9, 12}},
    };
    for (const Step& step : steps) {
        const std::optional<TextMatch> shown = bar.type(step.text);
        if (step.expected.end == 0)
            EXPECT_FALSE(shown) << step.text;
        else
            EXPECT_EQ(shown, step.expected) << step.text;
    }
}

TEST(IncrementalSearch, TheSearchStartsAtTheCaretAndGoesRoundTheEnd) {
    //            012345678901234567
    Bar bar(QByteArray("foo bar foo bar"), 9); // inside the second foo
    EXPECT_EQ(bar.type("bar"), (TextMatch{12, 15}));
    EXPECT_FALSE(bar.search.wrapped());
    EXPECT_EQ(bar.type("fo"), (TextMatch{0, 2})); // nothing after the caret: round the end
    EXPECT_TRUE(bar.search.wrapped());

    // A selection that is a match is where typing starts from.
    Bar selected(QByteArray("foo bar foo bar"));
    selected.selection = {8, 11};
    EXPECT_EQ(selected.type("fo"), (TextMatch{8, 10}));
}

TEST(IncrementalSearch, NextAndPreviousGoRoundAndGoOnFromWhereTheUserMoved) {
    //            0123456789012345678901
    Bar bar(QByteArray("ab ab ab\nab"), 0);
    ASSERT_EQ(bar.type("ab"), (TextMatch{0, 2}));
    const TextMatch order[] = {{3, 5}, {6, 8}, {9, 11}, {0, 2}, {3, 5}};
    for (const TextMatch& expected : order)
        EXPECT_EQ(bar.next(), expected);
    EXPECT_EQ(bar.previous(), (TextMatch{0, 2}));
    EXPECT_EQ(bar.previous(), (TextMatch{9, 11}));
    EXPECT_TRUE(bar.search.wrapped());
    // The user clicks between the first two: Next goes on from the caret.
    bar.selection = {2, 2};
    EXPECT_EQ(bar.next(), (TextMatch{3, 5}));
    bar.selection = {4, 4};
    EXPECT_EQ(bar.previous(), (TextMatch{3, 5})); // starts before the caret
    // Typing after a Next goes on from there, also past a text found nowhere.
    EXPECT_EQ(bar.type("abx"), std::nullopt);
    EXPECT_EQ(bar.type("ab"), (TextMatch{3, 5}));

    // Without a match Next and Previous find nothing and leave the selection.
    Bar none(QByteArray("abc"), 1);
    EXPECT_FALSE(none.type("x"));
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.previous());
    EXPECT_EQ(none.selection, (TextMatch{1, 1}));
    // A single match is found again, without counting as going round.
    Bar one(QByteArray("abc"), 0);
    EXPECT_EQ(one.type("b"), (TextMatch{1, 2}));
    EXPECT_EQ(one.next(), (TextMatch{1, 2}));
    EXPECT_FALSE(one.search.wrapped());
}

TEST(IncrementalSearch, ASlowSearchReadsNoFurtherThanItsReachAndTakesTheRestFromTheCount) {
    const QByteArray filler = QByteArray("x\n").repeated(1000);
    const QByteArray bytes = "needle 1\n" + filler + "needle 2\n" + filler + "end\n";
    const qsizetype first = 0, second = bytes.indexOf("needle 2");
    Bar bar(bytes, 20);
    bar.q.regularExpression = true;
    bar.search.setReach(100);
    // Nothing within reach: nothing shown yet, until the count is through.
    EXPECT_FALSE(bar.type("ne+dle \\d"));
    EXPECT_TRUE(bar.search.pending());
    EXPECT_EQ(bar.settle(), (TextMatch{second, second + 8}));
    EXPECT_FALSE(bar.search.pending());
    // Next goes round the end by way of the count too.
    EXPECT_FALSE(bar.next());
    EXPECT_EQ(bar.settle(), (TextMatch{first, first + 8}));
    EXPECT_TRUE(bar.search.wrapped());
    EXPECT_FALSE(bar.previous());
    EXPECT_EQ(bar.settle(), (TextMatch{second, second + 8}));
    // Within reach a step needs no count.
    bar.selection = {second - 10, second - 10};
    EXPECT_EQ(bar.next(), (TextMatch{second, second + 8}));
    EXPECT_FALSE(bar.search.pending());
    // Plain text is read as far as needed at once.
    Bar plain(bytes, 20);
    plain.search.setReach(100);
    EXPECT_EQ(plain.type("needle"), (TextMatch{second, second + 6}));
    EXPECT_FALSE(plain.search.pending());
    // A pattern found nowhere ends the wait with nothing.
    EXPECT_FALSE(bar.type("ne+dle \\d{2}"));
    EXPECT_TRUE(bar.search.pending());
    EXPECT_FALSE(bar.settle());
    EXPECT_FALSE(bar.search.pending());
}

// ------------------------------------------------------------ counting

TEST(MatchCount, CountsInStepsOfAnySizeAndNumbersTheMatches) {
    QByteArray bytes;
    for (int i = 0; i < 50; ++i)
        bytes += "int x" + QByteArray::number(i) + ";\nfloat y;\r\n";
    for (const SearchQuery& q : {query("int"), query("i[n]t", false, false, true)}) {
        for (qsizetype budget : {1, 10, 100000}) {
            SCOPED_TRACE(describe(q) + " by " + std::to_string(budget));
            const QueryMatcher matcher(q);
            MatchCount count;
            int steps = 0;
            while (!count.step(matcher, view(bytes), budget))
                ++steps;
            EXPECT_EQ(count.total(), 50);
            EXPECT_FALSE(count.capped());
            // Small steps take many turns: no step reads the whole text.
            if (budget == 10) {
                EXPECT_GT(steps, 40);
            }
            const auto first = matcher.firstFrom(view(bytes), 0);
            const auto last = matcher.lastBefore(view(bytes), bytes.size());
            EXPECT_EQ(count.ordinal(*first), 1);
            EXPECT_EQ(count.ordinal(*last), 50);
            EXPECT_EQ(count.ordinal(TextMatch{1, 4}), 0);
        }
    }
}

TEST(MatchCount, StopsAtTheCapAndSaysSo) {
    const QByteArray bytes = "a a a a a";
    const QueryMatcher matcher(query("a"));
    for (const qsizetype cap : {4, 5, 6}) {
        MatchCount count(cap);
        while (!count.step(matcher, view(bytes), 1)) {
        }
        EXPECT_EQ(count.total(), qMin<qsizetype>(cap, 5)) << cap;
        EXPECT_EQ(count.capped(), cap < 5) << cap;
    }
}

TEST(MatchCount, WhatTheBarSays) {
    const QByteArray bytes = "foo bar foo baz foo";
    const auto said = [&](const SearchQuery& q, std::optional<TextMatch> current,
                          qsizetype cap = MatchCount::kDefaultCap, bool finish = true) {
        const QueryMatcher matcher(q);
        MatchCount count(cap);
        while (finish && !count.step(matcher, view(bytes), 4)) {
        }
        return describeMatches(matcher, count, current);
    };
    EXPECT_EQ(said(query("foo"), TextMatch{8, 11}), "2 of 3");
    EXPECT_EQ(said(query("foo"), TextMatch{0, 3}), "1 of 3");
    EXPECT_EQ(said(query("foo"), std::nullopt), "3 matches");
    EXPECT_EQ(said(query("foo"), TextMatch{1, 1}), "3 matches"); // a caret
    EXPECT_EQ(said(query("bar"), std::nullopt), "1 match");
    EXPECT_EQ(said(query("bar"), TextMatch{4, 7}), "1 of 1");
    EXPECT_EQ(said(query("qux"), std::nullopt), "No matches");
    EXPECT_EQ(said(query("foo"), TextMatch{0, 3}, 2), "1 of 2+");
    EXPECT_EQ(said(query("foo"), TextMatch{16, 19}, 2), "2+ matches");
    EXPECT_EQ(said(query("foo"), TextMatch{0, 3}, 10, false), "Counting...");
    EXPECT_EQ(said(query("fo(", false, false, true), std::nullopt), "Invalid regular expression");
    EXPECT_EQ(said(query(""), std::nullopt), "");
}

} // namespace
