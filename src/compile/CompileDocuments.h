#pragma once

#include <QString>

#include <optional>

// What a compile needs of the open documents: the active one, whether a file
// has unsaved changes, saving it, and the fail-safe copies.
class CompileDocuments {
public:
    struct Active {
        QString path;
        int languageCode = 0;
    };

    virtual ~CompileDocuments() = default;
    virtual std::optional<Active> ActiveDocument() const = 0;
    virtual bool IsDocumentOpen(const QString& path) const = 0;
    virtual bool IsDocumentModified(const QString& path) const = 0;
    virtual void SaveDocument(const QString& path) = 0;
    virtual void DoFailSafe() = 0;
};
