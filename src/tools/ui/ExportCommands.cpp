/*
 * Turns the active editor's styled text into an XHTML page that is saved, optionally numbered, and
 * opened; it also prints the editor. ExportedHtmlPage walks the text line by line, groups bytes of
 * one style into spans of class S<style>, and writes a CSS rule for every style it met.
 * mnuCopyAsHTMLClick asks for a path, saves that page and offers numberLines, which rewrites the
 * saved file through HtmlLineNumbers, before opening the page. PrintEditor switches the print
 * colours and whitespace marks for one printRange and then restores them.
 */
#include "tools/ui/ExportCommands.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "tools/HtmlLineNumbers.h"
#include "widgets/CommandTable.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>

#include <set>

namespace {

// Shown with the path and the save error when the page cannot be written.
const QString kCreateFailed = QStringLiteral(
    "An error has occured while trying to generate the HTML file. The process failed to "
    "allocate memory on the heap for a stream object.");
// Asked after a successful save; Yes runs numberLines.
const QString kAskNumbers = QStringLiteral(
    "Generation completed. Would you like me to modify the file and include the line numbers?");
// Followed by the read error when the saved page cannot be read back.
const QString kNumbersFailed =
    QStringLiteral("An error has occured while generating the line numbers.\n\n");
// Yes copies the numbered lines to the clipboard.
const QString kSaveFailed = QStringLiteral(
    "An error has occured while generating your file. The line numbers got generated but an "
    "error occured while saving your file! Would you like me to copy the contents to the "
    "clipboard instead?");
const QString kCopied = QStringLiteral(
    "Contents have been copied. You can now paste the contents and try saving your file.");
const QString kClipboardFailed = QStringLiteral(
    "Well this is getting out of control. An error has occured while trying to write to the "
    "clipboard too!");
// %1 is the page's path; the text goes to notice.
const QString kNotOpened = QStringLiteral("The page %1 was written, but no program could open it.");

// Scintilla colours hold red in the low byte, and the bytes are written as red, green, blue. For
// example, 0x0000ff gives "#ff0000" and 0x102030 gives "#302010".
QString htmlColour(long bgr) {
    const auto value = static_cast<unsigned long>(bgr);
    return QStringLiteral("#%1%2%3")
        .arg(value & 0xff, 2, 16, QLatin1Char('0'))
        .arg((value >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((value >> 16) & 0xff, 2, 16, QLatin1Char('0'));
}

QString htmlText(const QString& text) {
    return text.toHtmlEscaped();
}

// The CSS declarations of one editor style.
QString styleDeclarations(QsciScintilla& editor, int style) {
    // Zeroed so that a style with no font reads as an empty name.
    char font[256] = {};
    editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                         static_cast<void*>(font));
    const long size = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, style);
    const bool bold = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, style) != 0;
    const bool italic = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0;
    const bool underline =
        editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETUNDERLINE, style) != 0;
    // Quotes in the font name become spaces, so the name cannot end the quoted CSS string.
    QString css;
    // A style without a font of its own is shown in the desktop's fixed font.
    css += font[0] ? QStringLiteral("font-family: '%1', monospace; ")
                         .arg(htmlText(QString::fromUtf8(font)).replace(u'\'', u' '))
                   : QStringLiteral("font-family: monospace; ");
    // With no positive size, font-size is left out and the size from the default style's rule
    // applies.
    if (size > 0)
        css += QStringLiteral("font-size: %1pt; ").arg(size);
    // Style, weight, decoration and both colours are always written, so a style's class sets each
    // of them over the default rule.
    css += italic ? QStringLiteral("font-style: italic; ") : QStringLiteral("font-style: normal; ");
    css += bold ? QStringLiteral("font-weight: bold; ") : QStringLiteral("font-weight: normal; ");
    css += underline ? QStringLiteral("text-decoration: underline; ")
                     : QStringLiteral("text-decoration: none; ");
    css += QStringLiteral("color: %1; background: %2;")
               .arg(htmlColour(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style)),
                    htmlColour(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style)));
    return css;
}

// A run of text in one style, as HTML. A space stays a space only between
// two other characters: the browser would fold a run of spaces, or one at
// either end of a line, away.
QString runHtml(const QString& text, bool atLineStart, bool atLineEnd, int tabWidth) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        // For example, "a  b" gives "a&nbsp; b": the first space has a space after it, and the
        // second stands between a space and a letter. A space at a run's edge in mid-line stays
        // plain, since atLineStart and atLineEnd speak only for the line's first and last runs.
        case ' ': {
            const bool first = atLineStart && i == 0;
            const bool last = i + 1 == text.size() ? atLineEnd : false;
            const bool beforeSpace = i + 1 < text.size() && text[i + 1] == u' ';
            out += (first || last || beforeSpace) ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            break;
        }
        // A tab becomes tabWidth non-breaking spaces whatever its column, and at least one.
        case '\t':
            out += QStringLiteral("&nbsp;").repeated(qMax(1, tabWidth));
            break;
        // The quote, ampersand and angle brackets are escaped; any other character, non-ASCII ones
        // included, is copied as it is.
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The class names S0, S1 and so on match the .S rules built from used.
QString spanOpen(int style) {
    return QStringLiteral("<span class=\"S%1\">").arg(style);
}

} // namespace

QString ExportedHtmlPage(QsciScintilla& editor, const QString& title, LineBreakStyle lineBreaks) {
    const QString fileBreak = TextCodec::lineBreakText(lineBreaks);
    // Styles the whole document (0 to -1, its end) first, so that every byte's style is current,
    // including text never scrolled into view.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The editor's own buffer is read in place for length bytes.
    const auto* text = reinterpret_cast<const char*>(
        editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // Only the low 8 bits are the style number.
    const auto styleAt = [&editor](long position) {
        return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position) &
                                0xff);
    };
    const int tabWidth = editor.tabWidth();

    // The line numbers are shown in style 10 by the numbering pass.
    std::set<int> used{10};
    QString body;
    long position = 0;
    // Each pass handles one line. A document ending in a line break gets a last pass with an empty
    // line and no break, which ends the loop.
    while (true) {
        // One document line: its runs, then its line break (if any).
        const long lineStart = position;
        long lineEnd = lineStart;
        // Lines end at a CR or an LF byte, so CR, LF and CRLF documents split the same way.
        while (lineEnd < length && text[lineEnd] != '\r' && text[lineEnd] != '\n')
            ++lineEnd;
        struct Run {
            int style;
            QString text;
        };
        QList<Run> runs;
        // A run is the longest stretch of bytes in one style; for example, bytes styled 5, 5, 5,
        // 0, 11 make runs of 3, 1 and 1 bytes.
        for (long at = lineStart; at < lineEnd;) {
            const int style = styleAt(at);
            long end = at + 1;
            while (end < lineEnd && styleAt(end) == style)
                ++end;
            runs << Run{style, QString::fromUtf8(text + at, end - at)};
            used.insert(style);
            at = end;
        }
        const bool hasBreak = lineEnd < length;
        // The style of the line break's first byte, or -1 when the document ends without a break.
        const int breakStyle = hasBreak ? styleAt(lineEnd) : -1;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const bool lastRun = i + 1 == runs.size();
            body += spanOpen(runs[i].style) + runHtml(runs[i].text, i == 0, lastRun, tabWidth);
            // The line break goes into the span of the run before it when
            // both have one style.
            if (!(lastRun && hasBreak && runs[i].style == breakStyle))
                body += QStringLiteral("</span>");
        }
        if (!hasBreak)
            break;
        used.insert(breakStyle);
        // The break gets its own span unless the last run's span was left open for it; an empty
        // line always opens one.
        if (runs.isEmpty() || runs.last().style != breakStyle)
            body += spanOpen(breakStyle);
        // <br/> ends the line in the browser, and fileBreak keeps the page's source lines in step
        // with the document's.
        body += QStringLiteral("<br/></span>") + fileBreak;
        // Steps over a CRLF as two bytes, and over a CR or LF alone as one.
        position =
            lineEnd +
            (text[lineEnd] == '\r' && lineEnd + 1 < length && text[lineEnd + 1] == '\n' ? 2 : 1);
    }

    // The colours and font of STYLE_DEFAULT set the page background and the base rule.
    const int defaultStyle = QsciScintillaBase::STYLE_DEFAULT;
    QString page;
    page += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") +
            fileBreak;
    page += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") + fileBreak;
    page += QStringLiteral("<head>") + fileBreak;
    page += QStringLiteral("<title>") + htmlText(title) + QStringLiteral("</title>") + fileBreak;
    page += QStringLiteral("<meta name=\"generator\" content=\"OrbIDE 2.0\" />") + fileBreak;
    page += QStringLiteral(
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />") +
            fileBreak;
    page += QStringLiteral("<style type=\"text/css\">") + fileBreak;
    page += QStringLiteral("body { background: %1; }")
                .arg(htmlColour(
                    editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, defaultStyle))) +
            fileBreak;
    // The numbers the numbering pass puts outside any span use the
    // editor's font as well.
    page += QStringLiteral(".mainbody, span { ") + styleDeclarations(editor, defaultStyle) +
            QStringLiteral(" }") + fileBreak;
    // std::set gives the rules in ascending style order and each style only once.
    for (const int style : used)
        page += QStringLiteral(".S%1 { ").arg(style) + styleDeclarations(editor, style) +
                QStringLiteral(" }") + fileBreak;
    page += QStringLiteral("</style>") + fileBreak;
    page += QStringLiteral("</head>") + fileBreak;
    page += QStringLiteral("<body><div class=\"mainbody\">") + fileBreak;
    // The body sits inside the div, so the .mainbody rule also covers text the numbering pass adds
    // outside any span.
    page += body + fileBreak;
    page += QStringLiteral("</div></body>") + fileBreak;
    page += QStringLiteral("</html>") + fileBreak;
    return page;
}

// Nothing happens without an active document, or when the save dialog is cancelled and gives an
// empty path.
void ExportCommands::mnuCopyAsHTMLClick() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("C++ Source File");
    request.filter = QStringLiteral("HTML Web File (*.html)|*.html");
    // The suggested name keeps the document's name up to its last suffix: "main.cpp" suggests
    // "main.html".
    request.fileName = QFileInfo(active->ShortName).completeBaseName() + QStringLiteral(".html");
    // A document never saved has no folder to start in, so the dialog picks its own.
    if (active->SavedOnce)
        request.folder = QFileInfo(active->FileName).absolutePath();
    request.defaultSuffix = QStringLiteral("html");
    const QString path = prompter_.saveFile(request);
    if (path.isEmpty())
        return;
    // Encoded as UTF-8 to match the page's charset meta.
    const QByteArray page =
        ExportedHtmlPage(*active->Editor, active->ShortName, active->Editor->lineBreakStyle())
            .toUtf8();
    // Written whole or not at all: a page that fails half-way never replaces
    // the one that was there, nor is it opened as if it were whole.
    QString reason;
    if (!TextFile::safeSave(path, page, &reason)) {
        prompter_.message(kCreateFailed + QStringLiteral("\n\n") + path + QStringLiteral(": ") +
                              reason,
                          PromptIcon::Error);
        return;
    }
    // Numbering comes before opening, so the opened page already carries the numbers.
    if (prompter_.message(kAskNumbers, PromptIcon::Question, PromptButtons::YesNo) ==
        PromptAnswer::Yes)
        numberLines(path);
    // Without a program for pages the export is still done: said once, in
    // passing, rather than in a box.
    if (!Desktop::openPath(path) && notice)
        notice(kNotOpened.arg(path));
}

// Reads the saved page back, numbers its lines through HtmlLineNumbers::AddLineNumbers, and writes
// it with the encoding it was read with. A failed read stops with a message; a failed write offers
// the clipboard instead.
void ExportCommands::numberLines(const QString& path) {
    const TextReadResult read = TextFile::read(path);
    if (!read.ok) {
        prompter_.message(kNumbersFailed + read.error, PromptIcon::Error);
        return;
    }
    QStringList lines = TextFile::splitLines(read.content.text);
    HtmlLineNumbers::AddLineNumbers(lines);
    // The page keeps the line breaks it was exported with, its document's.
    const QString lineBreak = TextCodec::lineBreakText(read.content.lineBreaks);
    QString text;
    for (const QString& line : std::as_const(lines))
        text += line + lineBreak;
    QString error;
    if (TextFile::write(path, text, read.content.encoding, &error))
        return;
    if (prompter_.message(kSaveFailed, PromptIcon::Error, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // The clipboard text joins lines with "\n", whatever the page's line breaks, and adds one
        // after the last line.
        clipboard->setText(lines.join(u'\n') + u'\n');
        prompter_.message(kCopied, PromptIcon::Information);
    } else {
        prompter_.message(kClipboardFailed, PromptIcon::Information);
    }
}

// Saves the print colour mode and the space and line-end marks, prints, then sets all three back
// whether or not printing succeeded. The result is printRange's, read as a bool.
bool ExportCommands::PrintEditor(QsciScintilla& editor, QsciPrinter& printer) {
    // Paper is white: the colours of the text stay, dark backgrounds go.
    const long colourMode = editor.SendScintilla(QsciScintillaBase::SCI_GETPRINTCOLOURMODE);
    editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                         QsciScintillaBase::SC_PRINT_COLOURONWHITEDEFAULTBG);
    // The marks of spaces and line ends are for the screen only.
    const long spaces = editor.SendScintilla(QsciScintillaBase::SCI_GETVIEWWS);
    const long lineEnds = editor.SendScintilla(QsciScintillaBase::SCI_GETVIEWEOL);
    editor.SendScintilla(QsciScintillaBase::SCI_SETVIEWWS, QsciScintillaBase::SCWS_INVISIBLE);
    editor.SendScintilla(QsciScintillaBase::SCI_SETVIEWEOL, 0UL);
    // Long lines wrap at words on the page.
    printer.setWrapMode(QsciScintilla::WrapWord);
    const bool printed = printer.printRange(&editor) != 0;
    editor.SendScintilla(QsciScintillaBase::SCI_SETVIEWWS, static_cast<unsigned long>(spaces));
    editor.SendScintilla(QsciScintillaBase::SCI_SETVIEWEOL, static_cast<unsigned long>(lineEnds));
    editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                         static_cast<unsigned long>(colourMode));
    return printed;
}

void ExportCommands::mnuPrintClick() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    // HighResolution renders the editor at the printer's full resolution.
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setDocName(active->ShortName);
    bool chosen = false;
    // When set, choosePrinter replaces the dialog: it sets up the printer and says whether to
    // print.
    if (choosePrinter) {
        chosen = choosePrinter(printer);
    } else {
        QPrintDialog dialog(&printer, active->Editor->window());
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen)
        return;
    if (!PrintEditor(*active->Editor, printer))
        prompter_.message(QStringLiteral("An error has occured while printing ") +
                              active->ShortName + QStringLiteral("."),
                          PromptIcon::Error);
}

void ExportCommands::AddCommands(CommandTable& commands) {
    commands.add({
        Command("mnuCopyAsHTML", "Export As HTML", {}, [this] { mnuCopyAsHTMLClick(); })
            .withIcon("document-export")
            .usableWhileBusy(),
        Command("mnuPrint", "Print Current File", QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { mnuPrintClick(); })
            .withIcon("document-print")
            .usableWhileBusy(),
    });
}
