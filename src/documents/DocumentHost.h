#pragma once

#include <QString>

// What the document table needs of the window around it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void DoFailSafe() = 0;
    virtual void RefreshActiveDocumentViews() = 0;
    virtual void UpdateStatusBar() = 0;
    virtual void EnableDocumentCommands() = 0;
    virtual void DisableDocumentCommands() = 0;
    virtual void RebuildActiveDocumentsMenus() = 0;
    virtual void CheckActiveDocumentMenu(int index) = 0;
    virtual void CheckSyntaxMenu(int languageCode) = 0;
    virtual void SetSaveCommandsEnabled(bool enabled) = 0;
    virtual void SetWindowCaption(const QString& caption) = 0;
    // The Save dialog with the given title; the chosen path or empty.
    virtual QString ShowSaveDialog(const QString& title) = 0;
    // A passing notice about the active document, in the status bar.
    virtual void ShowNotice(const QString& text) { (void)text; }
};
