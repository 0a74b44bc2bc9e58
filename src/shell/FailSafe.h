#pragma once

#include "shell/FailSafeIndex.h"

#include <QHash>
#include <QString>

#include <functional>

class Prompter;

// Copies the text of every open document into FailSafe/File<n>.txt before
// anything that could lose work. A copy whose document has not changed since
// it was last written is not written again; the files end up the same.
// Beside the copies, the index names each copy's document; it says the run
// is still going until RecordCleanExit.
class FailSafeWriter {
public:
    struct Document {
        const void* identity; // the same pointer for the same open document
        quint64 revision;     // changes whenever the document's text changes
        std::function<QByteArray()> bytes;
        FailSafeEntry entry{}; // the document's name and form (copy and digest are filled here)
    };

    FailSafeWriter(std::function<QString()> folder, Prompter& prompter)
        : folder_(std::move(folder)), prompter_(prompter) {}

    // Writes documents[i] to File<i>.txt; a failure on one is reported and
    // the others are still written. Then the index of the copies written.
    void DoFailSafe(const QList<Document>& documents);
    // The index says the program ended normally: nothing is offered at the
    // next start.
    void RecordCleanExit();
    // A second window over the same folder leaves the index to the first.
    void setIndexed(bool indexed) { indexed_ = indexed; }

    static const QString kFailureMessage;

private:
    struct Written {
        const void* identity = nullptr;
        quint64 revision = 0;
        QByteArray sha1;
    };
    void writeIndex(const QString& folder, bool cleanExit);

    std::function<QString()> folder_;
    Prompter& prompter_;
    QHash<int, Written> written_;
    // The documents of the last run, in copy order, for the index.
    QList<FailSafeEntry> entries_;
    QByteArray indexWritten_;
    bool indexed_ = true;
    // A folder problem fails every copy; it is told once, until a copy
    // succeeds again.
    bool failureShown_ = false;
};
