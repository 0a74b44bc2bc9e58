#pragma once

#include "tools/FileSearchJob.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CommandTable;
class Container;
class DocumentTable;
class MultiSearchWriter;
class Prompter;
class QCheckBox;
class QComboBox;
class QWidget;
class TfrmMultiSearch;

// The Multisearch toolbar and its scan: every line that holds the text
// becomes a row of a fresh results window, whose edits go straight back into
// the documents. The open documents are scanned on the window's thread, letting
// its events through as it goes, so it can be stopped, and a scan that a newer
// one replaced ends without touching the window it no longer owns. "Project
// Files" and "Folder…" search files on disk without opening them (Find in
// Files), on a thread of their own; a file that is open is searched in its
// document.
class MultiSearchBar : public QObject {
    Q_OBJECT
public:
    // The ranges of chkMultiSearchRange, in its order.
    enum Range { AllFiles = 0, CurrentFile = 1, ProjectFiles = 2, Folder = 3 };

    MultiSearchBar(DocumentTable& documents, Prompter& prompter, std::function<void()> doFailSafe,
                   QWidget* window, std::function<QStringList()> openProjects = {},
                   QString settingsFile = {});
    ~MultiSearchBar() override;

    void tlbBtnMultiSearhClick();
    void tdMultiSearchClick(int row);
    void tdMultiSearchEditDone(int row, const QString& text);
    // Stops a running scan (the main window closing).
    void StopMultiSearch();
    bool scanning() const { return scanning_ > 0 || (fileSearch_ && fileSearch_->running()); }

    // Asks for the folder "Folder…" searches, starting at the last one; false
    // when the user cancelled.
    bool chooseFolder();
    const QString& folder() const { return folder_; }

    // Replace in Results: the rows show the replacement, then Apply writes it
    // or Cancel drops it.
    void previewReplacement(const QString& replacement);
    void applyReplacement();
    void cancelReplacement();

    TfrmMultiSearch* resultsWindow() const;

    void AddCommands(CommandTable& commands);

    QComboBox* cboMultiSearch = nullptr;
    QComboBox* chkMultiSearchRange = nullptr;
    QCheckBox* chkMultiSearchMatchCase = nullptr;
    QCheckBox* chkMultiSearchWholeWord = nullptr;

signals:
    // A search of files on disk has ended (also when it was stopped).
    void fileSearchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The search of "Project Files" or "Folder…" into the given window.
    void searchFiles(TfrmMultiSearch* results, const QString& text, int flags);
    // The files of the open projects; empty when no project is open.
    QStringList projectFiles() const;
    void rangeChanged(int index);

    DocumentTable& documents_;
    Prompter& prompter_;
    std::function<void()> doFailSafe_;
    QWidget* window_;
    std::function<QStringList()> openProjects_;
    QString settingsFile_;
    std::unique_ptr<MultiSearchWriter> writer_;
    QString folder_;
    // The range before the last change, to go back to when no folder is chosen.
    int previousRange_ = AllFiles;
    // The range became "Folder…", and whether the user picked it is not
    // known yet.
    bool folderChangePending_ = false;
    QPointer<TfrmMultiSearch> frmMultiSearch_;
    QPointer<FileSearchJob> fileSearch_;
    // Each scan's number; an older scan sees a newer one and ends.
    quint64 generation_ = 0;
    int scanning_ = 0;
};
