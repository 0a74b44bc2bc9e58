#pragma once

#include <QString>
#include <QStringList>

class Container;
class DocumentTable;
class MultiSearchResults;
class Prompter;

// Writes multi-search rows back into their documents: one edited row, or a
// replacement previewed over every row. A row read from a file on disk opens
// its file first (a file already open is written in its document). Only a
// line that still holds what its row showed is written: the document may
// have changed since the search, and a row whose text is no longer at or
// near its line is marked stale instead.
class MultiSearchWriter {
public:
    MultiSearchWriter(DocumentTable& documents, Prompter& prompter)
        : documents_(documents), prompter_(prompter) {}

    // The edit of one row's cell, with a message when it is refused.
    void writeRow(MultiSearchResults& results, int row, const QString& text);

    struct Outcome {
        int lines = 0;        // lines written
        int documents = 0;    // documents written into
        int stale = 0;        // rows whose lines had changed
        QStringList refusals; // files that could not be opened
    };
    // Writes the preview of every row that is not stale, as one undo step per
    // document, and ends the preview. Nothing is saved.
    Outcome applyReplacement(MultiSearchResults& results);

private:
    // The open document of a row; a row read from disk opens its file. Null
    // when the row's document was closed, or its file cannot be opened (the
    // reason goes into `refusals`, or to the user when none is given).
    Container* documentOf(const MultiSearchResults& results, int row,
                          QStringList* refusals = nullptr);
    // Writes the text over the line that still holds the row's text; that
    // line, or -1 after the row was marked stale.
    int writeLine(MultiSearchResults& results, int row, Container& document, const QString& text);

    DocumentTable& documents_;
    Prompter& prompter_;
};
