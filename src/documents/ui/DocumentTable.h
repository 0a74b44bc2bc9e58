#pragma once

#include "documents/DataFileReports.h"
#include "documents/DocumentRules.h"
#include "platform/TextFile.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AppFolders;
class ColourChooser;
class Container;
class Prompter;
class QTabBar;
class QWidget;
class SessionManager;

// The open documents: one Container per tab of the tab bar, in tab order,
// and everything that creates, opens, saves, closes and renames them. It
// announces what happened through its signals; the two things it must ask
// of the program around it come as callables.
class DocumentTable : public QObject {
    Q_OBJECT
public:
    // Copies every open document into the fail-safe before anything risky.
    using FailSafeCopy = std::function<void()>;
    // The Save dialog with the given title: the chosen path, or empty.
    using SaveFileNameQuestion = std::function<QString(const QString& title)>;

    DocumentTable(QTabBar* tabs, QWidget* editorPanel, SessionManager* filesByType,
                  const AppFolders& folders, Prompter& prompter, FailSafeCopy takeFailSafeCopy,
                  SaveFileNameQuestion askSaveFileName, QObject* parent = nullptr);
    ~DocumentTable() override;

    // The pages the structure trees of new documents go on, and their images.
    void setStructurePages(QWidget* functionsPage, QWidget* classesPage, QList<QIcon> images = {});

    QList<Container*> Documents;
    QString LastClosedFile;
    // Where the editor-options dialog gets its colours; null: the colour dialog.
    ColourChooser* colourChooser = nullptr;

    int count() const { return int(Documents.size()); }
    int activeIndex() const;
    Container* ActiveContainer() const;
    // Changes whenever the text of the document changes (for the fail-safe).
    quint64 revisionOf(const Container* container) const;

    Container* NewDocument(int languageCode, bool listInFilesByType, const QString& name,
                           bool refreshViews);
    // A file already open is not opened again: its tab is activated. With
    // refusals given, a file that cannot be opened adds its message there
    // instead of showing it, so a caller opening many can report them at once.
    bool OpenDocument(const QString& path, QStringList* refusals = nullptr);
    void OpenFileList(const QStringList& list);
    void ActivateDocument(int index, bool refreshLanguage);
    void ActivateDocumentByName(const QString& path, bool refreshLanguage);
    // Every jump to a place in a file goes here: the file's document is
    // opened or brought forward with its language set up, the line (counted
    // from 0) selected and centred, the keyboard focus put in its editor and
    // the status bar brought up to date. A line below 0 keeps the caret
    // where it is. False when the file cannot be opened.
    bool ShowFileAtLine(const QString& path, int line);
    // Where the keyboard focus goes after a jump: a tree browsed with the
    // arrow keys keeps it.
    enum class JumpFocus { Editor, Unchanged };
    // The same for a document already open, saved or not.
    bool ShowFileAtLine(Container* document, int line, JumpFocus focus = JumpFocus::Editor);
    bool IsDocumentOpen(const QString& path) const;
    int IndexOfDocument(const QString& path) const;
    bool QuerySaveDocument(int index);
    bool SaveDocument(int index, QString fileName);
    bool SaveDocumentAs(int index);
    void CloseSourceFile();
    // The close button of a tab: closes that tab's document, after its own save
    // question, and leaves the tab that was active in front.
    void CloseTab(int index);
    void UpdateCaption(const QString& text);
    void AddToFilesByType(int languageCode, const QString& path);
    // A file renamed elsewhere (by a project, say): its open document takes
    // the new path and name, its tab and, when active, the window caption
    // follow, and so do the "Files by Type" entries of the old path.
    void FollowRenamedFile(const QString& oldPath, const QString& newPath);
    // Clears a document's modified mark; captions and Save follow as after a
    // save.
    void ClearModifiedMark(int index);
    // The caption of a document's tab: its name, marked when modified.
    QString tabCaption(const Container* container) const;

    // Work brought back after a crash: the text the document had, and how
    // its file is stored.
    struct RecoveredText {
        QString path; // the document's file; its name when never saved
        bool savedOnce = false;
        int languageCode = 0;
        QString text;
        TextEncoding encoding = TextEncoding::Utf8;
        LineBreakStyle lineBreaks = LineBreakStyle::LF;
    };
    // Puts the text into the document's tab (the file's own tab when it is
    // open, else a new one) marked modified; the file on disk is left as it
    // is until the user saves. The tab's former text is one Undo away.
    // Gives the tab's index, or -1 when no tab could take the text.
    int RestoreRecoveredText(const RecoveredText& recovered);

    // Menu commands.
    void SaveActive();
    void SaveActiveAs();
    void SaveAll();
    void SaveAsAll();
    void SaveAllFromLeft();
    void SaveAsAllFromLeft();
    void SaveAllFromRight();
    void SaveAsAllFromRight();
    void CloseCurrentFile();
    void CloseAll();
    void CloseAllFromLeft();
    void CloseAllFromRight();
    void UndoLastClose();
    void ReOpenCurrentFile();
    void ReloadCurrentFile();
    void RestoreOriginalContents();
    void RenameCurrentFile();
    void DeleteCurrentFile();
    void ShowProperties();

    static constexpr qint64 kLargestFile = DocumentRules::kLargestFile;
    // Files from this size on open with a progress window that can cancel.
    static constexpr qint64 kProgressShownFrom = qint64(128) * 1024 * 1024;
    void setProgressShownFrom(qint64 bytes) { progressShownFrom_ = bytes; }
    // Files from this size on keep their original contents in the file
    // opened, not in memory.
    static constexpr qint64 kOriginalKeptInMemoryUpTo = DocumentStream::kChunk;
    // The editor lays out a line as a whole to show any part of it, some
    // 0.45 s of CPU per MB, and keeps the layout (five bytes per byte of the
    // line) for as long as the caret stays on it: without that cache every
    // repaint would take as long. A file with a line longer than this opens
    // only when the user agrees.
    static constexpr qsizetype kLongestLineShownWithoutAsking = 8 * 1024 * 1024;

signals:
    void documentCreated(Container* container);
    // A document's text or modified mark changed (captions, Save button).
    void documentModified(Container* container);
    // The document at this tab came to the front, or is a new one there.
    void activeDocumentChanged(int index);
    // Tabs were added, removed, moved or renamed.
    void tabsChanged();
    // The window's caption for the active document.
    void captionChanged(const QString& caption);
    // What the status bar shows of the active document changed.
    void statusChanged();
    // The active document's modified mark may have changed without an edit
    // (a save, a reload, restored work): Save follows it.
    void modifiedMarkChanged();
    // The active document's text or file changed as a whole (opened, saved,
    // reloaded): what is built from it, such as its structure trees, is out
    // of date.
    void activeDocumentViewsOutdated();
    // The last open document was closed.
    void lastDocumentClosed();
    // A passing notice about the active document, for the status bar.
    void noticeRequested(const QString& text);
    void zoomInRequested();
    void zoomOutRequested();
    void selectionPresenceChanged(bool hasSelection);

private:
    // Reads the stream into the document; large files show their progress
    // and may be cancelled.
    DocumentStream::Outcome loadShowingProgress(Container* container, DocumentStream& stream,
                                                const QString& name);
    // The original contents of a document kept by its file move into memory
    // before a save writes over that very file.
    void keepOriginalBeforeWritingOver(Container* container, const QString& path);
    qint64 progressShownFrom_ = kProgressShownFrom;
    void attachEditorEvents(Container* container);
    void onTabMoved(int from, int to);
    void onTabClicked(int index);
    void onDocumentTextChanged(Container* container);
    bool writeDocument(int index, const QString& path);
    void replaceTextFromFile(Container* container, const QString& path);
    // Asks before a save replaces what another program wrote to the file
    // since we last read or wrote it; false when the user says No.
    bool mayReplaceChangesOnDisk(const Container* container, const QString& path);
    // Offers the new text of a file another program changed; a file that is
    // gone is left to the next save.
    void offerReloadOfChangedFile(int index);
    // False when the file could not be read, or no longer reads as text:
    // the editor's text then stays.
    bool reloadKeepingCaretLine(int index);
    void markDiffersFromDisk(Container* container);
    void applyStoredZoom(Container* container);
    void showOnly(Container* container);
    void afterRename(Container* container, const QString& oldPath, const QString& newPath);
    // The tab other than `except` whose document is tied to the file, or -1.
    int tabHoldingFile(const QString& path, int except = -1) const;
    // Refuses a save onto a file that another tab holds: the two tabs would
    // overwrite each other's edits.
    bool refuseFileOfAnotherTab(int index, const QString& path);

    QTabBar* tabs_;
    QWidget* editorPanel_;
    SessionManager* filesByType_;
    const AppFolders& folders_;
    Prompter& prompter_;
    FailSafeCopy takeFailSafeCopy_;
    SaveFileNameQuestion askSaveFileName_;
    QWidget* functionsPage_ = nullptr;
    QWidget* classesPage_ = nullptr;
    QList<QIcon> structureImages_;
    DataFileReports dataFileReports_;
    bool switchingTabs_ = false;
    bool offeringReload_ = false;
};
