/*
 * Checks the byte-level TextFinder against the editor's own search on one UTF-8 buffer, from many
 * start points, forwards and backwards, with every flag combination. LineScanner is checked to
 * report each matching line once, with the line number and line end the editor gives.
 * countLineEnds is checked to count LF, CR LF and lone CR line ends the same way.
 */
#include "tools/TextFinder.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QString>

namespace {

// The editor's own find operation, which the byte scan must agree with.
long editorFind(QsciScintilla& editor, const QString& text, int flags, long start, long end) {
    // The editor searches between target start and target end; a start past the end makes it
    // search backwards. It returns the byte position of the match, or -1.
    const QByteArray bytes = text.toUtf8();
    editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    return editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                static_cast<uintptr_t>(bytes.size()), bytes.constData());
}

TEST(TextFinder, AgreesWithTheEditorForwardsAndBackwardsWithEveryFlag) {
    QsciScintilla editor;
    // In the UTF-8 code page, editor positions are byte offsets into the same bytes the finder
    // gets, which the length assertion below confirms.
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    // Long enough that the sixteen-byte blocks and the byte-wise tails both
    // take part; words next to punctuation, digits, underscores, line breaks
    // and letters beyond ASCII.
    const QString text =
        QString::fromUtf8("int print(int x) { return x_int + int2 + (int)y; }\r\nINT Int iNt\nint\n"
                          "«int» éint inté int_ _int int-int\tint\rint.int,int;int int");
    editor.setText(text);
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const QByteArray bytes = text.toUtf8();
    ASSERT_EQ(length, bytes.size());
    // The needles include ones next to punctuation, non-ASCII words, and "t\r\nI", which crosses a
    // CR LF line end.
    const QString needles[] = {"int",   "INT",     "i",  "t",     "(int)", "int ",  " int",
                               "x_int", "int;int", "nt", "«int»", "éint",  "t\r\nI"};
    for (const QString& needle : needles) {
        for (int flags : {0, SearchFlags::MatchCase, SearchFlags::WholeWords,
                          SearchFlags::MatchCase | SearchFlags::WholeWords}) {
            const TextFinder finder(needle, flags);
            // Needles the finder cannot handle with these flags are skipped. For example, a
            // non-ASCII needle is only usable with MatchCase.
            if (!finder.usable())
                continue;
            // Every third byte offset from 0 up to the length is used as a start. A backward
            // search passes 0 as its end.
            for (long start = 0; start <= length; start += 3) {
                EXPECT_EQ(finder.findForward(bytes.constData(), length, start, length),
                          editorFind(editor, needle, flags, start, length))
                    << needle.toStdString() << " flags " << flags << " forward from " << start;
                EXPECT_EQ(finder.findBackward(bytes.constData(), length, start, 0),
                          editorFind(editor, needle, flags, start, 0))
                    << needle.toStdString() << " flags " << flags << " backward from " << start;
            }
            // A range that ends inside a match does not find it.
            EXPECT_EQ(finder.findForward(bytes.constData(), length, 0, 2),
                      editorFind(editor, needle, flags, 0, 2));
        }
    }
}

// A non-ASCII needle is usable only when case must match; otherwise its case folding is left to
// the editor.
TEST(TextFinder, CaseFoldingBeyondAsciiIsLeftToTheEditor) {
    EXPECT_FALSE(TextFinder(QString::fromUtf8("é"), 0).usable());
    EXPECT_FALSE(TextFinder(QString::fromUtf8("é"), SearchFlags::WholeWords).usable());
    EXPECT_TRUE(TextFinder(QString::fromUtf8("é"), SearchFlags::MatchCase).usable());
    EXPECT_TRUE(TextFinder("int", 0).usable());
}

TEST(LineScanner, GivesEachMatchingLineOnceWithTheEditorsLineNumbers) {
    // LF, CR LF and lone CR line ends; a line with three hits; a hit at the
    // far end of a line followed by one at the start of the next.
    const QByteArray text = "a int\r\nint int int\rx\nb int\nint\n\nint";
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.setText(QString::fromUtf8(text));
    const TextFinder finder("int", SearchFlags::WholeWords);
    LineScanner scanner(finder);
    QList<int> lines;
    QList<QByteArray> texts;
    qsizetype from = 0;
    while (auto hit = scanner.next(text.constData(), text.size(), from)) {
        lines << hit->line;
        texts << text.mid(hit->lineStart, hit->lineEnd - hit->lineStart);
        EXPECT_EQ(hit->line, editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                  static_cast<unsigned long>(hit->match)));
        EXPECT_EQ(hit->lineEnd, editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                                     static_cast<unsigned long>(hit->line)));
        from = hit->lineEnd;
    }
    EXPECT_EQ(lines, QList<int>({0, 1, 3, 4, 6}));
    EXPECT_EQ(texts, QList<QByteArray>({"a int", "int int int", "b int", "int", "int"}));
    // Counting starts afresh when told the text changed, and when asked for an earlier place.
    scanner.rebase();
    EXPECT_EQ(scanner.next(text.constData(), text.size(), 20)->line, 3);
    EXPECT_EQ(scanner.next(text.constData(), text.size(), 0)->line, 0);
}

// Mixes CR LF, lone CR and LF over 1000 lines. The expected count is every LF plus every CR that
// is not followed by an LF.
TEST(LineScanner, CountsLineEndsInLargeBuffersExactly) {
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += i % 7 == 0 ? "x\r\n" : (i % 11 == 0 ? "yy\r" : "zzz\n");
    qsizetype expected = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        expected += text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n');
    EXPECT_EQ(countLineEnds(text.constData(), text.size(), 0, text.size()), expected);
    const QByteArray lf = QByteArray("abc\n").repeated(1000);
    EXPECT_EQ(countLineEnds(lf.constData(), lf.size(), 0, lf.size()), 1000);
    // The range from byte 1 up to byte 9 holds the LFs at bytes 3 and 7.
    EXPECT_EQ(countLineEnds(lf.constData(), lf.size(), 1, 9), 2);
}

} // namespace
