#pragma once

#include "platform/TextFile.h"

#include <QString>

#include <functional>

class CommandTable;
class DocumentTable;
class Prompter;
class QPrinter;
class QsciPrinter;
class QsciScintilla;

// The page Export As HTML writes: the editor's text with its colouring, one
// CSS rule per style used. Every document line but the last ends its file
// line with "<br/></span>" (the line break inside the span of its style);
// only the two closing lines follow the last document line.
QString ExportedHtmlPage(QsciScintilla& editor, const QString& title, LineBreakStyle lineBreaks);

// File > Export As HTML and Print Current File, on the active document.
class ExportCommands {
public:
    ExportCommands(DocumentTable& documents, Prompter& prompter)
        : documents_(documents), prompter_(prompter) {}

    void mnuCopyAsHTMLClick();
    void mnuPrintClick();
    // Prints the whole text of an editor, with its colours on white and its
    // line numbers, to a printer already set up. False when nothing could be
    // printed.
    static bool PrintEditor(QsciScintilla& editor, QsciPrinter& printer);

    // Lets the user choose and set up the printer; false when cancelled. The
    // print dialog unless replaced.
    std::function<bool(QPrinter&)> choosePrinter;
    // Shows a passing notice (the window's status bar).
    std::function<void(const QString&)> notice;

    void AddCommands(CommandTable& commands);

private:
    void numberLines(const QString& path);
    DocumentTable& documents_;
    Prompter& prompter_;
};
