// The exported HTML page of a real editor and the numbering pass over it.

#include "documents/ui/OrbEditor.h"
#include "tools/HtmlLineNumbers.h"
#include "tools/ui/ExportCommands.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using Sci = QsciScintillaBase;

// Splits on CR LF or LF, so a CRLF page yields the same lines as an LF one. A final break leaves
// an empty last item, which is dropped: "a\nb\n" gives two lines, not three.
QStringList pageLines(const QString& page) {
    QStringList lines = page.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What a browser shows of one file line: the text without tags, entities
// decoded.
QString visibleText(QString line) {
    // Tags go first and &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and is not decoded a
    // second time.
    line.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    line.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    line.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    line.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    line.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    line.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return line;
}

struct Exported {
    QStringList lines;
    qsizetype bodyStart = 0; // the file line of the document's first line
};

// Each call uses a fresh editor with the cpp lexer, so the body carries styled spans. If the
// mainbody opener is missing, indexOf gives -1 and bodyStart becomes 0, which the tests reject.
Exported exportText(const QString& text, LineBreakStyle breaks = LineBreakStyle::LF) {
    OrbEditor editor;
    editor.setLexerName(QStringLiteral("cpp"));
    editor.setDocumentText(text);
    Exported out;
    out.lines = pageLines(ExportedHtmlPage(editor, QStringLiteral("a.cpp"), breaks));
    out.bodyStart = out.lines.indexOf(QStringLiteral("<body><div class=\"mainbody\">")) + 1;
    return out;
}

} // namespace

TEST(HtmlExport, NumbersEveryDocumentLineButTheLast) {
    struct Case {
        const char* name;
        QString text;
    };
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("int v%1 = %1;").arg(i);
    const QList<Case> cases = {
        {"three lines", QStringLiteral("int a;\nint b;\nint c;")},
        {"twelve lines", twelve.join(u'\n')},
        {"empty lines and a final break", QStringLiteral("int a;\n\n  // two\n\n")},
        {"markup in the code", QStringLiteral("if (a < b && c > \"<br/>\")\n  x = '&';\nend")},
        {"spaces at both ends", QStringLiteral("   lead\ntrail   \n a  b ")},
        {"CR LF breaks", QStringLiteral("int a;\r\nint b;\r\nint c;")},
        {"non-ASCII text", QStringLiteral("// caf\u00e9 \u65e5\u672c\nint x;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Split as pageLines does, but an empty last item is kept: "int a;\n\n  // two\n\n" gives
        // five document lines, the last one empty.
        const QStringList documentLines =
            c.text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
        // CRLF export is chosen only for texts that hold a CR.
        Exported page =
            exportText(c.text, c.text.contains(u'\r') ? LineBreakStyle::CRLF : LineBreakStyle::LF);
        ASSERT_GT(page.bodyStart, 0);
        // Each document line but the last ends a file line in "<br/></span>".
        for (qsizetype i = 0; i + 1 < documentLines.size(); ++i) {
            const QString& line = page.lines[page.bodyStart + i];
            EXPECT_TRUE(line.endsWith(QStringLiteral("<br/></span>"))) << line.toStdString();
            EXPECT_EQ(visibleText(line), documentLines[i]);
        }
        EXPECT_EQ(visibleText(page.lines[page.bodyStart + documentLines.size() - 1]),
                  documentLines.last());
        // At most three lines follow the last document line.
        EXPECT_LE(page.lines.size() - (page.bodyStart + documentLines.size()), 3);

        // Lines are edited in place, and the count returned is one less than the document's lines.
        // Three lines get "1." and "2.", and the last is left unnumbered.
        const int numbered = HtmlLineNumbers::AddLineNumbers(page.lines);
        EXPECT_EQ(numbered, documentLines.size() - 1);
        for (qsizetype i = 0; i < documentLines.size(); ++i) {
            const QString& line = page.lines[page.bodyStart + i];
            const QString expected = i + 1 < documentLines.size()
                                         ? QStringLiteral("%1. ").arg(i + 1) + documentLines[i]
                                         : documentLines[i];
            EXPECT_EQ(visibleText(line), expected) << "line " << i;
        }
        // The first number and its line sit in one more span that closes
        // at the line's end.
        const QString first = page.lines[page.bodyStart];
        EXPECT_TRUE(first.startsWith(QStringLiteral("<span class=\"S10\">1. <span")))
            << first.toStdString();
        EXPECT_TRUE(first.endsWith(QStringLiteral("<br/></span></span>"))) << first.toStdString();
        EXPECT_EQ(first.count(QStringLiteral("<span")), first.count(QStringLiteral("</span>")));
        EXPECT_EQ(page.lines.last(), QStringLiteral("</html>"));
    }
}

TEST(HtmlExport, TenthLineReadsTenWithoutLeadingZero) {
    QStringList text;
    for (int i = 0; i < 11; ++i)
        text << QStringLiteral("x%1").arg(i);
    Exported page = exportText(text.join(u'\n'));
    HtmlLineNumbers::AddLineNumbers(page.lines);
    // Body index 9 is the tenth document line, x9. It reads "10." with no padding, while index 8
    // reads "9.".
    EXPECT_TRUE(page.lines[page.bodyStart + 9].startsWith(QStringLiteral("10. <span")))
        << page.lines[page.bodyStart + 9].toStdString();
    EXPECT_TRUE(page.lines[page.bodyStart + 8].startsWith(QStringLiteral("9. <span")));
    // The eleventh line, x10, is the last one, so it gets no number.
    EXPECT_EQ(visibleText(page.lines[page.bodyStart + 10]), QStringLiteral("x10"));
}

TEST(HtmlExport, OneLineDocumentChangesOnlyByTrimming) {
    Exported page = exportText(QStringLiteral("int x;"));
    QStringList numbered = page.lines;
    // Indent the head as a hand-edited page might be.
    numbered[1] = QStringLiteral("  \t") + numbered[1] + QStringLiteral("  ");
    QStringList expected = page.lines;
    EXPECT_EQ(HtmlLineNumbers::AddLineNumbers(numbered), 0);
    EXPECT_EQ(numbered, expected);
}

TEST(HtmlExport, DropsWhatStandsMoreThanThreeLinesAfterTheLastNumber) {
    QStringList lines = {QStringLiteral("<head>"),
                         QStringLiteral("<span class=\"S1\">a<br/></span>"),
                         QStringLiteral("<span class=\"S1\">b</span>"),
                         QStringLiteral("</div></body>"),
                         QStringLiteral("</html>"),
                         QStringLiteral("<!-- one -->"),
                         QStringLiteral("<!-- two -->")};
    // Only "a<br/>" ends in a break, so it alone gets a number. The two comments after </html>
    // stand more than three lines past it and are removed, leaving five lines.
    EXPECT_EQ(HtmlLineNumbers::AddLineNumbers(lines), 1);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1],
              QStringLiteral("<span class=\"S10\">1. <span class=\"S1\">a<br/></span></span>"));
    EXPECT_EQ(lines[4], QStringLiteral("</html>"));
}

TEST(HtmlExport, StyleRulesCarryTheEditorsColoursAndFonts) {
    OrbEditor editor;
    editor.setLexerName(QStringLiteral("cpp"));
    editor.setDocumentText(QStringLiteral("int main() { return 0; }\n"));
    // The uintptr_t cast selects the SendScintilla overload that takes a string. Keyword set 0
    // gives int and return style 5 in the cpp lexer.
    editor.SendScintilla(Sci::SCI_SETKEYWORDS, uintptr_t(0), "int return");
    // Keywords (style 5) red and bold in a font of their own.
    editor.SendScintilla(Sci::SCI_STYLESETFORE, 5, 0x0000ff);
    editor.SendScintilla(Sci::SCI_STYLESETBOLD, 5, 1);
    editor.SendScintilla(Sci::SCI_STYLESETFONT, uintptr_t(5), "DejaVu Sans Mono");
    editor.SendScintilla(Sci::SCI_STYLESETSIZE, 5, 13);
    // The file name holds < and >, which must come out escaped in the title.
    const QString page = ExportedHtmlPage(editor, QStringLiteral("x<y>.cpp"), LineBreakStyle::LF);
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"S5\">int</span>")))
        << page.toStdString();
    const QRegularExpressionMatch rule =
        QRegularExpression(QStringLiteral("\\.S5 \\{([^}]*)\\}")).match(page);
    ASSERT_TRUE(rule.hasMatch());
    EXPECT_TRUE(rule.captured(1).contains(QStringLiteral("color: #ff0000")));
    EXPECT_TRUE(rule.captured(1).contains(QStringLiteral("font-weight: bold")));
    EXPECT_TRUE(rule.captured(1).contains(QStringLiteral("font-family: 'DejaVu Sans Mono'")));
    EXPECT_TRUE(rule.captured(1).contains(QStringLiteral("font-size: 13pt")));
    // Every class used has its rule, style 10 (the numbers) included.
    const QRegularExpression used(QStringLiteral("class=\"S(\\d+)\""));
    // Each class attribute in the page must have a matching ".S<n> {" rule.
    for (auto it = used.globalMatch(page); it.hasNext();) {
        const QString style = it.next().captured(1);
        EXPECT_TRUE(page.contains(QStringLiteral(".S") + style + QStringLiteral(" {")))
            << style.toStdString();
    }
    EXPECT_TRUE(page.contains(QStringLiteral(".S10 {")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>x&lt;y&gt;.cpp</title>")));
    EXPECT_TRUE(page.startsWith(
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"")));
}

TEST(HtmlExport, TabsBecomeAsManySpacesAsTheTabWidth) {
    OrbEditor editor;
    editor.setTabWidth(3);
    editor.setDocumentText(QStringLiteral("\tx\ny"));
    const QStringList lines =
        pageLines(ExportedHtmlPage(editor, QStringLiteral("t.txt"), LineBreakStyle::LF));
    const qsizetype body = lines.indexOf(QStringLiteral("<body><div class=\"mainbody\">")) + 1;
    // Tab width 3 turns the leading tab into three &nbsp; entities before the x.
    EXPECT_TRUE(lines[body].contains(QStringLiteral("&nbsp;&nbsp;&nbsp;x<br/>")))
        << lines[body].toStdString();
}
