/*
 * Answers a compile's questions about the window's open documents by looking each path up in the
 * DocumentTable. A path the table does not find counts as neither open nor modified, and saving it
 * does nothing.
 */
#include "compile/ui/OpenDocuments.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"

std::optional<CompileDocuments::Active> OpenDocuments::ActiveDocument() const {
    const Container* active = documents_.ActiveContainer();
    if (!active)
        return std::nullopt;
    return Active{active->FileName, active->LanguageCode};
}

bool OpenDocuments::IsDocumentOpen(const QString& path) const {
    return documents_.IndexOfDocument(path) >= 0;
}

bool OpenDocuments::IsDocumentModified(const QString& path) const {
    const int index = documents_.IndexOfDocument(path);
    return index >= 0 && documents_.Documents[index]->Modified;
}

void OpenDocuments::SaveDocument(const QString& path) {
    const int index = documents_.IndexOfDocument(path);
    if (index >= 0)
        documents_.SaveDocument(index, documents_.Documents[index]->FileName);
}

// An empty doFailSafe, as the constructor allows, makes this a no-op.
void OpenDocuments::DoFailSafe() {
    if (doFailSafe_)
        doFailSafe_();
}
