#include "tools/ui/MultiSearchWriter.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/Prompter.h"
#include "tools/MultiSearchResults.h"
#include "tools/ui/EditorLines.h"

#include <QPointer>

Container* MultiSearchWriter::documentOf(const MultiSearchResults& results, int row,
                                         QStringList* refusals) {
    const MultiSearchResults::Row& r = results.row(row);
    if (auto* document = qobject_cast<Container*>(r.document.data()))
        return documents_.Documents.contains(document) ? document : nullptr;
    if (!r.fromFile)
        return nullptr; // its document was closed
    if (const int open = documents_.IndexOfDocument(r.file); open >= 0)
        return documents_.Documents[open];
    const QString file = r.file;
    if (!documents_.OpenDocument(file, refusals))
        return nullptr;
    const int opened = documents_.IndexOfDocument(file);
    if (opened < 0)
        return nullptr;
    // A document just read takes its language's look and the preferences.
    documents_.ActivateDocument(opened, true);
    return documents_.Documents[opened];
}

int MultiSearchWriter::writeLine(MultiSearchResults& results, int row, Container& document,
                                 const QString& text) {
    const MultiSearchResults::Row r = results.row(row);
    int line = -1;
    {
        EditorLines lines(*document.Editor);
        // The row keeps the line number it was found at; lines inserted or
        // deleted above since then move its text. Only a line that still
        // holds what the row showed is written.
        line = lineStillHolding(r.line, r.text, lines.count(),
                                [&lines](int candidate) { return lines.text(candidate); });
        // An edit committed with its text unchanged still changes the line.
        if (line >= 0)
            lines.overwrite(line, text);
    }
    if (line < 0)
        results.markStale(row);
    else
        results.lineWritten(row, line, text);
    return line;
}

void MultiSearchWriter::writeRow(MultiSearchResults& results, int row, const QString& text) {
    if (row < 0 || row >= results.rowCount())
        return;
    const QPointer<MultiSearchResults> alive(&results);
    const MultiSearchResults::Row r = results.row(row);
    // Opening a file lets events through (a large one shows its progress):
    // the results may be gone when it is open.
    QPointer<Container> document = documentOf(results, row);
    if (!document || !alive)
        return;
    const int line = writeLine(results, row, *document, text);
    if (line < 0) {
        prompter_.message(QStringLiteral("Line %1 of %2 no longer holds \"%3\" and no line near "
                                         "it does: the document changed after the search. "
                                         "Nothing was written; search again to edit this line.")
                              .arg(r.line + 1)
                              .arg(document->ShortName, r.text),
                          PromptIcon::Warning);
        return;
    }
    document->SelectLine(line);
    emit document->statusRefreshRequested();
}

MultiSearchWriter::Outcome MultiSearchWriter::applyReplacement(MultiSearchResults& results) {
    Outcome outcome;
    if (!results.previewing())
        return outcome;
    const QPointer<MultiSearchResults> alive(&results);
    const QPointer<Container> wasActive = documents_.ActiveContainer();
    // The rows of each document, in the order the documents come first.
    QList<QPointer<Container>> order;
    QHash<Container*, QList<int>> rowsOf;
    for (int row = 0; row < results.rowCount() && alive; ++row) {
        if (results.row(row).stale || results.previewText(row) == results.row(row).text)
            continue;
        Container* document = documentOf(results, row, &outcome.refusals);
        if (!alive)
            return outcome;
        if (!document)
            continue;
        if (!rowsOf.contains(document))
            order << document;
        rowsOf[document] << row;
    }
    for (const QPointer<Container>& document : std::as_const(order)) {
        if (!document || !documents_.Documents.contains(document.data()))
            continue;
        int written = 0;
        OrbEditor* editor = document->Editor;
        // Undone in one step, as a Replace All in the document would be.
        editor->beginUndoAction();
        for (int row : std::as_const(rowsOf[document.data()])) {
            if (writeLine(results, row, *document, results.previewText(row)) >= 0)
                ++written;
            else
                ++outcome.stale;
        }
        editor->endUndoAction();
        if (written > 0) {
            outcome.lines += written;
            ++outcome.documents;
            emit document->statusRefreshRequested();
        }
    }
    results.endPreview();
    // The user stays in the document they were in; files opened for the
    // replacement wait in their tabs to be looked at and saved.
    if (wasActive && documents_.Documents.contains(wasActive.data()))
        documents_.ShowFileAtLine(wasActive.data(), -1, DocumentTable::JumpFocus::Unchanged);
    return outcome;
}
