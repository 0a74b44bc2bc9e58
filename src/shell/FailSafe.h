#pragma once

#include <QHash>
#include <QString>

#include <functional>

class Prompter;

// Copies the text of every open document into FailSafe/File<n>.txt before
// anything that could lose work. A copy whose document has not changed since
// it was last written is not written again; the files end up the same.
class FailSafeWriter {
public:
    struct Document {
        const void* identity; // the same pointer for the same open document
        quint64 revision;     // changes whenever the document's text changes
        std::function<QByteArray()> bytes;
    };

    FailSafeWriter(std::function<QString()> folder, Prompter& prompter)
        : folder_(std::move(folder)), prompter_(prompter) {}

    // Writes documents[i] to File<i>.txt; a failure on one is reported and
    // the others are still written.
    void DoFailSafe(const QList<Document>& documents);

    static const QString kFailureMessage;

private:
    struct Written {
        const void* identity = nullptr;
        quint64 revision = 0;
    };
    std::function<QString()> folder_;
    Prompter& prompter_;
    QHash<int, Written> written_;
    // A folder problem fails every copy; it is told once, until a copy
    // succeeds again.
    bool failureShown_ = false;
};
