/*
 * Declares the adapter that presents the window's DocumentTable to compiles through the
 * CompileDocuments interface.
 */
#pragma once

#include "compile/CompileDocuments.h"

#include <functional>

class DocumentTable;

// The open documents of the window as a compile sees them.
class OpenDocuments : public CompileDocuments {
public:
    // The table is held by reference, not owned, so it must outlive this object; doFailSafe may be
    // empty.
    OpenDocuments(DocumentTable& documents, std::function<void()> doFailSafe)
        : documents_(documents), doFailSafe_(std::move(doFailSafe)) {}

    std::optional<Active> ActiveDocument() const override;
    bool IsDocumentOpen(const QString& path) const override;
    bool IsDocumentModified(const QString& path) const override;
    void SaveDocument(const QString& path) override;
    void DoFailSafe() override;

private:
    DocumentTable& documents_;
    std::function<void()> doFailSafe_;
};
