/*
 * Keeps the open documents. Documents holds one Container per tab, in the tab bar's order, and
 * every method uses a tab index as an index into it. Opening reads a file through a DocumentStream
 * into a new Container. Activating shows that container's editor and brings its tab, trees,
 * preferences and zoom forward. Saving writes through Container::saveTo after checking the file's
 * disk stamp. Closing removes the active tab and its container, then brings a neighbour forward.
 * The switchingTabs_ flag is set around each tab change made here, so that currentChanged does not
 * activate a second time, and offeringReload_ keeps the reload question from nesting.
 */
#include "documents/ui/DocumentTable.h"

#include "documents/DocumentRules.h"
#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "documents/ui/SessionManager.h"
#include "platform/AppFolders.h"
#include "platform/DesktopActions.h"
#include "platform/FileStamp.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/RecycleBin.h"
#include "platform/SaveTemporaries.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTabBar>

#include <sys/stat.h>
#include <unistd.h>

// Clicks, moves and close buttons on the tab bar are routed back into this table. A double-click
// ignores the index the bar reports and closes the active document.
DocumentTable::DocumentTable(QTabBar* tabs, QWidget* editorPanel, SessionManager* filesByType,
                             const AppFolders& folders, Prompter& prompter,
                             FailSafeCopy takeFailSafeCopy, SaveFileNameQuestion askSaveFileName,
                             QObject* parent)
    : QObject(parent), tabs_(tabs), editorPanel_(editorPanel), filesByType_(filesByType),
      folders_(folders), prompter_(prompter), takeFailSafeCopy_(std::move(takeFailSafeCopy)),
      askSaveFileName_(std::move(askSaveFileName)) {
    connect(tabs_, &QTabBar::tabMoved, this, &DocumentTable::onTabMoved);
    connect(tabs_, &QTabBar::tabBarClicked, this, &DocumentTable::onTabClicked);
    // Changes made by this table set switchingTabs_ and are skipped here. Other changes, such as
    // those from the keyboard, activate the new index.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!switchingTabs_ && index >= 0 && index < count())
            ActivateDocument(index, true);
    });
    connect(tabs_, &QTabBar::tabBarDoubleClicked, this, [this](int) { CloseCurrentFile(); });
    connect(tabs_, &QTabBar::tabCloseRequested, this, &DocumentTable::CloseTab);
}

DocumentTable::~DocumentTable() {
    // The table owns its containers: they are deleted here and in CloseSourceFile.
    qDeleteAll(Documents);
}

void DocumentTable::setStructurePages(QWidget* functionsPage, QWidget* classesPage,
                                      QList<QIcon> images) {
    functionsPage_ = functionsPage;
    classesPage_ = classesPage;
    structureImages_ = std::move(images);
}

int DocumentTable::activeIndex() const {
    // Returns -1 whenever no document is open, even if the bar still reports an index.
    return Documents.isEmpty() ? -1 : tabs_->currentIndex();
}

Container* DocumentTable::ActiveContainer() const {
    const int index = activeIndex();
    // Also returns null when the bar's index falls outside Documents.
    return index >= 0 && index < count() ? Documents[index] : nullptr;
}

quint64 DocumentTable::revisionOf(const Container* container) const {
    // Not the modified mark: a save must not have the fail-safe copy the
    // whole text again.
    return container->textRevision();
}

QString DocumentTable::tabCaption(const Container* container) const {
    return DocumentRules::tabCaption(container->ShortName, container->Modified);
}

void DocumentTable::UpdateCaption(const QString& text) {
    Container* active = ActiveContainer();
    // The window caption is sent even when no document is open. A tab only gets its caption, with
    // the modified mark, when there is an active document.
    emit captionChanged(DocumentRules::windowCaption(text, active, active && active->Modified));
    if (!active)
        return;
    tabs_->setTabText(activeIndex(), tabCaption(active));
}

// Called once per new container, from NewDocument. The container is the sender, so each connection
// lasts as long as the container does.
void DocumentTable::attachEditorEvents(Container* container) {
    connect(container, &Container::textModified, this,
            [this, container] { onDocumentTextChanged(container); });
    connect(container, &Container::statusRefreshRequested, this, &DocumentTable::statusChanged);
    connect(container, &Container::zoomInRequested, this, &DocumentTable::zoomInRequested);
    connect(container, &Container::zoomOutRequested, this, &DocumentTable::zoomOutRequested);
    connect(container, &Container::selectionPresenceChanged, this,
            &DocumentTable::selectionPresenceChanged);
    connect(container, &Container::structureLineChosen, this,
            [this, container](int line) { ShowFileAtLine(container, line, JumpFocus::Unchanged); });
    // New editor options apply at once to every document shown with that file.
    connect(container, &Container::propertyFileSaved, this, [this, container](const QString& path) {
        for (Container* other : Documents) {
            if (other != container && other->PropertiesLoaded && other->PropertyFile == path)
                other->ReloadPropertyFile();
        }
    });
    // Ctrl with an arrow moves to the next or previous tab.
    connect(container, &Container::nextTabRequested, this, [this] {
        const int index = activeIndex();
        // Unlike stepTab this does not wrap: on the last tab the request does nothing.
        if (index >= 0 && index < count() - 1) {
            ActivateDocument(index + 1, true);
            ActiveContainer()->ApplyLanguageSetup();
        }
    });
    connect(container, &Container::previousTabRequested, this, [this] {
        const int index = activeIndex();
        // On the first tab the request does nothing.
        if (index > 0) {
            ActivateDocument(index - 1, true);
            ActiveContainer()->ApplyLanguageSetup();
        }
    });
}

void DocumentTable::onDocumentTextChanged(Container* container) {
    // The container keeps its own modified mark; this keeps the window in step.
    container->Editor->fitLineNumberMargin();
    if (container == ActiveContainer()) {
        emit modifiedMarkChanged();
        UpdateCaption(container->FileName);
    } else if (const int index = int(Documents.indexOf(container)); index >= 0) {
        // A document changed from elsewhere (a multi-search edit, Replace in
        // Results) shows its mark in its tab before it is brought forward.
        const QString caption = tabCaption(container);
        // The captions are compared first, so the tab text is set only when the mark actually
        // changes.
        if (tabs_->tabText(index) != caption)
            tabs_->setTabText(index, caption);
    }
    // Emitted for every changed document, whether it is active or not.
    emit documentModified(container);
}

void DocumentTable::showOnly(Container* container) {
    // Editors share one panel and the active one is raised; an opaque editor
    // keeps Qt from painting the ones behind it on every switch.
    container->Editor->setAutoFillBackground(true);
    container->Editor->show();
    container->BringEditorToFront();
}

// The zoom level is read from the settings file on each call, so a zoom stored in the meantime
// applies at the next activation. SettingsKeys supplies the default when nothing is stored.
void DocumentTable::applyStoredZoom(Container* container) {
    const int zoom =
        SettingsStore(folders_.settingsFile())
            .getInt(SettingsKeys::kMain, SettingsKeys::kZoomLevel, SettingsKeys::kZoomLevelDefault);
    container->Editor->setZoom(zoom);
    container->Editor->fitLineNumberMargin();
}

Container* DocumentTable::NewDocument(int languageCode, bool listInFilesByType, const QString& name,
                                      bool refreshViews) {
    // The fail-safe copy is taken before the table gains the new document.
    takeFailSafeCopy_();
    auto* container = new Container(editorPanel_, languageCode, structureImages_, functionsPage_,
                                    classesPage_, folders_, prompter_, &dataFileReports_);
    // The container is appended before its tab is added at the end, so both get the same index.
    Documents.append(container);

    container->Editor->setCursorPosition(0, 0);
    container->Modified = false;
    attachEditorEvents(container);
    emit documentCreated(container);

    const QString caption =
        name.isEmpty() ? DocumentRules::newDocumentName(Documents.size()) : name;
    // Guarded so that the bar's currentChanged does not run ActivateDocument while the new
    // document is still being set up.
    switchingTabs_ = true;
    const int index = tabs_->addTab(caption);
    tabs_->setCurrentIndex(index);
    switchingTabs_ = false;
    showOnly(container);
    emit tabsChanged();

    // Until the document is saved, FileName holds the caption, and IndexOfDocument matches the
    // unsaved document by that name.
    container->FileName = caption;
    container->ShortName = caption;
    container->LanguageCode = languageCode;

    container->FocusEditor();
    // OpenDocument passes false here, and adds the Files by Type entry itself once the file has
    // loaded.
    if (listInFilesByType)
        AddToFilesByType(languageCode, container->FileName);
    emit activeDocumentChanged(index);
    // OpenDocument passes false here, and emits this signal itself after the text has been read.
    if (refreshViews)
        emit activeDocumentViewsOutdated();
    container->BringTreesToFront();
    applyStoredZoom(container);
    UpdateCaption(tabs_->tabText(index));
    emit statusChanged();
    return container;
}

bool DocumentTable::OpenDocument(const QString& path, QStringList* refusals) {
    // One file, one tab: otherwise saving one tab overwrites the other's edits.
    if (const int open = tabHoldingFile(path); open >= 0) {
        ActivateDocument(open, true);
        return true;
    }
    // When a refusals list is given, a refusal is collected quietly and no message appears.
    // Without a list, the refusal is shown, after the bracket warning if there is one.
    const DocumentRules::Refusal refusal = DocumentRules::refusalOf(path);
    if (refusals && !refusal.text.isEmpty()) {
        *refusals << refusal.text;
        return false;
    }
    if (const QString warning = DocumentRules::bracketWarning(path); !warning.isEmpty())
        prompter_.message(warning, PromptIcon::Warning);
    if (!refusal.text.isEmpty()) {
        prompter_.message(refusal.text, refusal.icon);
        return false;
    }
    // kLargestFile is handed to the stream as its size limit.
    auto stream = std::make_unique<DocumentStream>(path, kLargestFile);
    // Returns false in both modes. With a list it adds "path: error"; without one it shows two
    // error messages.
    const auto refuseUnreadable = [&](const QString& error) {
        if (refusals) {
            *refusals << path + QStringLiteral(": ") + error;
            return false;
        }
        prompter_.message(QStringLiteral("OpenDocument(AnsiString) - try/catch: An error has "
                                         "occured while trying to open ") +
                              path,
                          PromptIcon::Error);
        prompter_.message(error, PromptIcon::Error);
        return false;
    };
    if (!stream->isOpen())
        return refuseUnreadable(stream->error());
    // What a save of this file killed half-way left beside it.
    TextFile::removeStaleTemporaries(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    const int code = LanguageCodeFromPath(path);
    // Created with the full path as tab caption and without a Files by Type entry. The caption
    // becomes the short file name straight away, and the entry is added only after the text has
    // loaded.
    Container* container = NewDocument(code, false, path, false);
    const QString name = StringHelpers::GetFileNamePart(path);
    tabs_->setTabText(activeIndex(), name);
    // Nothing of the text is painted, and so laid out, before it is all read
    // and the user has agreed to see a very long line.
    container->Editor->setUpdatesEnabled(false);
    const DocumentStream::Outcome outcome = loadShowingProgress(container, *stream, name);
    // Activates the half-loaded container without a language refresh and closes it as the active
    // tab. LastClosedFile is saved first because CloseSourceFile overwrites it.
    const auto discard = [&] {
        // No half-open document stays open.
        const int index = int(Documents.indexOf(container));
        if (index >= 0) {
            const QString lastClosed = LastClosedFile;
            ActivateDocument(index, false);
            CloseSourceFile();
            LastClosedFile = lastClosed; // it was never open
        }
    };
    if (outcome != DocumentStream::Outcome::Done) {
        discard();
        // A Failed outcome reports the stream's error. Any other outcome that is not Done returns
        // false without a message.
        return outcome == DocumentStream::Outcome::Failed ? refuseUnreadable(stream->error())
                                                          : false;
    }
    // Asked before the caret is placed: placing it lays out its line.
    if (container->LongestLine > kLongestLineShownWithoutAsking &&
        prompter_.message(DocumentRules::longLineQuestion(path, container->LongestLine),
                          PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        discard();
        return false;
    }
    container->Editor->setUpdatesEnabled(true);
    // The caret at the start, without scrolling to it: the text has just
    // been read into an editor shown from its start, and scrolling to the
    // caret lays out its line, once more than the first paint does.
    container->Editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);

    container->FileName = path;
    container->ShortName = name;
    container->Modified = false;
    emit modifiedMarkChanged();
    LastClosedFile = path;
    // A file below kOriginalKeptInMemoryUpTo bytes has its text copied into memory. A larger file
    // keeps its open stream instead. RestoreOriginalContents reads that stream back, and
    // keepOriginalBeforeWritingOver may turn it into text before a save writes over the file.
    if (stream->size() < kOriginalKeptInMemoryUpTo)
        container->OriginalContents = container->documentText();
    else
        container->OriginalFile = std::move(stream);
    tabs_->setTabText(activeIndex(), name);
    // The menus were built while the tab still showed the whole path.
    emit tabsChanged();
    UpdateCaption(path);
    container->SavedOnce = true;
    // DiskStamp is the stamp that offerReloadOfChangedFile and mayReplaceChangesOnDisk compare
    // against.
    container->DiskStamp = FileStamp::of(path);
    AddToFilesByType(code, path);
    emit statusChanged();
    // The structure trees show the file just read.
    emit activeDocumentViewsOutdated();
    if (container->HasVeryLongLine)
        emit noticeRequested(name +
                             QStringLiteral(" has lines longer than 1 MB: it is shown without "
                                            "syntax highlighting and without word wrap."));
    // If the stream was moved into the container above, the local stream is null. The format is
    // therefore read from whichever of the two owns it.
    if (container->OriginalFile ? container->OriginalFile->format().looksBinary
                                : stream->format().looksBinary)
        prompter_.message(path + QStringLiteral(" does not look like a text file. It is shown "
                                                "as text; its bytes are kept as they are when "
                                                "you save it."));
    return true;
}

DocumentStream::Outcome DocumentTable::loadShowingProgress(Container* container,
                                                           DocumentStream& stream,
                                                           const QString& name) {
    // Files smaller than progressShownFrom_ load directly, without a dialog.
    if (stream.size() < progressShownFrom_)
        return container->loadFrom(stream);
    QProgressDialog progress(QStringLiteral("Opening ") + name + QStringLiteral("..."),
                             QStringLiteral("Cancel"), 0, 1000, tabs_->window());
    progress.setWindowTitle(QStringLiteral("OrbIDE"));
    progress.setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once, rather than after QProgressDialog's usual
    // delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // processEvents can run a close of this very document. The guarded pointer then turns null,
    // and the callback reports false.
    const QPointer<Container> alive(container);
    // Kept at 1 or more, so an empty file divides by 1 rather than by 0.
    const double total = double(qMax<qint64>(stream.size(), 1));
    return container->loadFrom(stream, Container::LoadKind::Opening, [&](qint64 bytesRead) {
        // Between pieces the window answers: it repaints and can cancel.
        progress.setValue(int(qMin(1000.0, 1000.0 * double(bytesRead) / total)));
        QCoreApplication::processEvents();
        return alive && !progress.wasCanceled();
    });
}

void DocumentTable::OpenFileList(const QStringList& list) {
    for (const QString& entry : list) {
        // Entries that are not absolute paths are skipped.
        if (!PathForms::looksAbsolute(entry))
            continue;
        if (!IsDocumentOpen(entry))
            OpenDocument(entry);
        else if (list.size() < 2)
            ActivateDocumentByName(entry, true);
    }
    // Activates whichever tab is in front at the end, with its language setup.
    if (count() > 0)
        ActivateDocument(activeIndex(), true);
}

void DocumentTable::ActivateDocument(int index, bool refreshLanguage) {
    if (index < 0 || index >= count())
        return;
    Container* container = Documents[index];
    showOnly(container);
    switchingTabs_ = true;
    tabs_->setCurrentIndex(index);
    switchingTabs_ = false;
    container->FocusEditor();
    // Kept across the set-up calls below and written back, so activating never changes the
    // document's modified mark.
    const bool modified = container->Modified;
    if (refreshLanguage)
        container->ApplyLanguageSetup();
    emit activeDocumentChanged(index);
    container->BringTreesToFront();
    container->ApplyEditorPreferences();
    emit modifiedMarkChanged();
    emit activeDocumentViewsOutdated();
    emit statusChanged();
    applyStoredZoom(container);
    container->Modified = modified;
    UpdateCaption(container->FileName);
    // Checked on every activation, so a file changed by another program is noticed when its tab
    // comes forward.
    offerReloadOfChangedFile(index);
}

void DocumentTable::offerReloadOfChangedFile(int index) {
    Container* container = Documents[index];
    // A document never saved has no file to compare with. The offeringReload_ flag stops an
    // activation nested inside the question from asking again.
    if (offeringReload_ || !container->SavedOnce)
        return;
    const FileStamp now = FileStamp::of(container->FileName);
    if (!now.changedSince(container->DiskStamp))
        return;
    // The question can activate other tabs; it is asked once per change.
    offeringReload_ = true;
    // Stored before asking, so the same change is never asked about twice, whatever the answer.
    container->DiskStamp = now;
    const bool reloaded =
        prompter_.message(container->FileName +
                              QStringLiteral(" has been changed by another program. Reload it?"),
                          PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes &&
        reloadKeepingCaretLine(int(Documents.indexOf(container)));
    // The text kept is no longer what the file holds: closing asks to save it.
    if (!reloaded && Documents.contains(container))
        markDiffersFromDisk(container);
    offeringReload_ = false;
}

void DocumentTable::markDiffersFromDisk(Container* container) {
    container->DiffersFromDisk = true;
    // The document is flagged both as differing from disk and as modified. The tab caption is
    // refreshed for any tab; the window is refreshed only when this tab is active.
    container->Modified = true;
    const int index = int(Documents.indexOf(container));
    tabs_->setTabText(index, tabCaption(container));
    if (index == activeIndex()) {
        emit modifiedMarkChanged();
        UpdateCaption(container->FileName);
        emit statusChanged();
    }
}

bool DocumentTable::reloadKeepingCaretLine(int index) {
    if (index < 0)
        return false;
    Container* container = Documents[index];
    if (const QString refusal = DocumentRules::reloadRefusal(container->FileName);
        !refusal.isEmpty()) {
        prompter_.message(refusal, PromptIcon::Warning);
        return false;
    }
    int line = 0;
    int column = 0;
    // Only the caret's line survives the reload; the caret comes back at column 0 of that line.
    container->Editor->getCursorPosition(&line, &column);
    DocumentStream stream(container->FileName, kLargestFile);
    if (!stream.isOpen() || container->loadFrom(stream, Container::LoadKind::Replacing) !=
                                DocumentStream::Outcome::Done) {
        prompter_.message(container->FileName + QStringLiteral(": ") + stream.error(),
                          PromptIcon::Error);
        return false;
    }
    container->DiskStamp = FileStamp::of(container->FileName);
    container->Editor->setCursorPosition(qMin(line, container->Editor->lines() - 1), 0);
    // The document is the file again.
    ClearModifiedMark(index);
    return true;
}

void DocumentTable::ActivateDocumentByName(const QString& path, bool refreshLanguage) {
    ActivateDocument(IndexOfDocument(path), refreshLanguage);
}

bool DocumentTable::ShowFileAtLine(const QString& path, int line) {
    int index = IndexOfDocument(path);
    // An unknown path is opened first, and a failed open ends the jump with false.
    if (index < 0) {
        if (!OpenDocument(path))
            return false;
        // A document just read takes its language's look and the preferences.
        index = activeIndex();
        ActivateDocument(index, true);
    }
    return ShowFileAtLine(Documents[index], line);
}

bool DocumentTable::ShowFileAtLine(Container* document, int line, JumpFocus focus) {
    const int index = int(Documents.indexOf(document));
    if (index < 0)
        return false;
    // The document in front is set up already; activating it again would
    // rebuild its structure trees, which may be what the jump came from.
    if (index != activeIndex())
        ActivateDocument(index, true);
    // A negative line only brings the document forward, without selecting anything.
    if (line >= 0) {
        document->SelectLine(line);
        document->ScrollLineToCentre(line);
    }
    // The user goes on at that line in the editor, and the status bar shows
    // where the caret went.
    if (focus == JumpFocus::Editor)
        document->FocusEditor();
    emit statusChanged();
    return true;
}

int DocumentTable::tabHoldingFile(const QString& path, int except) const {
    // A document never saved is tied to no file, whatever its generated name.
    const PathForms::FileIdentity wanted(path);
    for (int i = 0; i < count(); ++i) {
        // refuseFileOfAnotherTab passes its own index as except, so a tab saving to its own file
        // is not refused.
        if (i != except && Documents[i]->SavedOnce &&
            wanted.sameAs(PathForms::FileIdentity(Documents[i]->FileName)))
            return i;
    }
    return -1;
}

bool DocumentTable::refuseFileOfAnotherTab(int index, const QString& path) {
    // Returns true when the save is refused and reported; false lets the save go on.
    if (tabHoldingFile(path, index) < 0)
        return false;
    prompter_.message(path + QStringLiteral(" is open in another tab. Close it first or save "
                                            "under another name."),
                      PromptIcon::Error);
    return true;
}

bool DocumentTable::IsDocumentOpen(const QString& path) const {
    return IndexOfDocument(path) >= 0;
}

int DocumentTable::IndexOfDocument(const QString& path) const {
    // The file's own tab, whatever name it was reached by; a document never
    // saved goes by its name.
    if (const int holding = tabHoldingFile(path); holding >= 0)
        return holding;
    for (int i = 0; i < count(); ++i) {
        if (!Documents[i]->SavedOnce && PathForms::isSamePath(Documents[i]->FileName, path))
            return i;
    }
    return -1;
}

bool DocumentTable::QuerySaveDocument(int index) {
    // Returns true when the caller may close: the document has no changes, the answer is No, or
    // the save succeeds. Cancel, any other answer, or a failed save returns false.
    ActivateDocument(index, true);
    Container* container = Documents.value(index);
    if (!container || !container->Modified)
        return true;
    switch (prompter_.message(container->FileName +
                                  QStringLiteral(" has been changed. Would you like to save it?"),
                              PromptIcon::Information, PromptButtons::YesNoCancel)) {
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Yes:
        return SaveDocument(index, container->FileName);
    default:
        return false;
    }
}

bool DocumentTable::mayReplaceChangesOnDisk(const Container* container, const QString& path) {
    // Asks only when saving over the file the document came from, the document has been saved or
    // opened here, and the file's stamp has changed since. Every other case goes ahead without a
    // question.
    if (!container->SavedOnce || !PathForms::isSameFile(container->FileName, path) ||
        !FileStamp::of(path).changedSince(container->DiskStamp))
        return true;
    return prompter_.message(path + QStringLiteral(" has been changed by another program since "
                                                   "it was opened. Save anyway and replace "
                                                   "those changes?"),
                             PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::Yes;
}

bool DocumentTable::writeDocument(int index, const QString& path) {
    Container* container = Documents[index];
    if (!mayReplaceChangesOnDisk(container, path))
        return false;
    // Must run before saveTo, which may write over the very file the kept stream reads from.
    keepOriginalBeforeWritingOver(container, path);
    QString error;
    if (container->saveTo(path, &error)) {
        // The new stamp keeps this save from being taken as a change made by another program.
        container->DiskStamp = FileStamp::of(path);
        return true;
    }
    prompter_.message(QStringLiteral("ERROR!! An error has occured while trying to save: ") + path +
                          QStringLiteral(".\n\nYour file was NOT saved!\n\n") + error,
                      PromptIcon::Error);
    return false;
}

void DocumentTable::keepOriginalBeforeWritingOver(Container* container, const QString& path) {
    // Acts only for a document whose original is kept as an open stream, and only when saving onto
    // that same file.
    if (!container->OriginalFile || !container->OriginalFile->isFile(path))
        return;
    // A save replaces the file by a new one, except where it must write into
    // the file itself: a file with other hard links, or in a folder that
    // takes no new file.
    const QFileInfo info(path);
    struct stat status {};
    // The save counts as in place if stat fails, if the file has more than one hard link, or if
    // the folder is not writable by this process. In those cases the save writes into the bytes
    // the kept stream reads.
    const bool inPlace = ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
                         status.st_nlink > 1 ||
                         ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0;
    if (!inPlace)
        return;
    // A sink that gathers the whole UTF-8 text; restart drops whatever was gathered so far.
    struct Collect : DocumentStream::Sink {
        QByteArray text;
        void restart() override { text.clear(); }
        bool append(QByteArrayView utf8, qint64) override {
            text.append(utf8);
            return true;
        }
    } collect;
    // The text is copied only while the file still holds what was opened; otherwise
    // OriginalContents keeps its previous value.
    if (container->OriginalFile->unchangedSinceOpened() &&
        container->OriginalFile->readInto(collect) == DocumentStream::Outcome::Done)
        container->OriginalContents = QString::fromUtf8(collect.text);
    // The stream is dropped in both cases.
    container->OriginalFile.reset();
}

void DocumentTable::afterRename(Container* container, const QString& oldPath,
                                const QString& newPath) {
    // The tree entry is renamed first, while its old path still identifies it.
    filesByType_->RenameEntry(oldPath, newPath);
    container->FileName = newPath;
    container->ShortName = StringHelpers::GetFileNamePart(newPath);
}

bool DocumentTable::SaveDocument(int index, QString fileName) {
    takeFailSafeCopy_();
    if (index < 0 || index >= count())
        return false;
    Container* container = Documents[index];
    // A never-saved document first asks for a name. An empty answer counts as a cancel, and
    // nothing is written.
    if (!container->SavedOnce) {
        ActivateDocument(index, true);
        const QString chosen =
            askSaveFileName_(QStringLiteral("Save ") + fileName + QStringLiteral(" As "));
        if (chosen.isEmpty())
            return false;
        fileName = chosen;
    }
    // The save stops if another tab already holds the file, or if the write is refused, which
    // includes a No to the disk-change question.
    if (refuseFileOfAnotherTab(index, fileName) || !writeDocument(index, fileName))
        return false;
    const QString oldPath = container->FileName;
    tabs_->setTabText(index, StringHelpers::GetFileNamePart(fileName));
    afterRename(container, oldPath, fileName);
    emit tabsChanged();
    container->MarkSaved();
    // The caption follows the active document, which need not be the one just saved, for example
    // during Save All.
    UpdateCaption(activeIndex() == index ? fileName : ActiveContainer()->FileName);
    filesByType_->RenameExactEntries(oldPath, fileName);
    emit activeDocumentViewsOutdated();
    emit modifiedMarkChanged();
    // Set last. SaveActiveAs sets it before calling, so that this method does not ask for a name
    // again.
    container->SavedOnce = true;
    emit statusChanged();
    return true;
}

bool DocumentTable::SaveDocumentAs(int index) {
    takeFailSafeCopy_();
    if (index < 0 || index >= count())
        return false;
    // Always asks for a name, even for a document that has a file, so SaveAsAll shows one dialog
    // per document.
    ActivateDocument(index, true);
    Container* container = Documents[index];
    const QString chosen =
        askSaveFileName_(QStringLiteral("Save ") + container->ShortName + QStringLiteral(" As "));
    if (chosen.isEmpty())
        return false;
    if (refuseFileOfAnotherTab(index, chosen) || !writeDocument(index, chosen))
        return false;
    const QString oldPath = container->FileName;
    tabs_->setTabText(index, StringHelpers::GetFileNamePart(chosen));
    afterRename(container, oldPath, chosen);
    container->MarkSaved();
    UpdateCaption(chosen);
    emit activeDocumentViewsOutdated();
    emit modifiedMarkChanged();
    container->SavedOnce = true;
    emit statusChanged();
    emit tabsChanged();
    filesByType_->RenameExactEntries(oldPath, chosen);
    return true;
}

void DocumentTable::CloseSourceFile() {
    takeFailSafeCopy_();
    if (count() == 0)
        return;
    // Always closes the active document.
    const int active = activeIndex();
    int closing = active;
    // next is an index into the list after the removal. With 4 tabs and the last one (3) active,
    // next is 2. With tab 0 active, the former tab 1 becomes tab 0. With tab 1 active, the former
    // tab 2 becomes tab 1. A single document leaves nothing to activate.
    int next = -1;
    if (count() == 1) {
        closing = 0;
    } else if (active == count() - 1) {
        next = active - 1;
    } else if (active == 0) {
        next = 0;
    } else {
        next = active;
    }
    Container* container = Documents[closing];
    // Recorded for UndoLastClose.
    LastClosedFile = ActiveContainer()->FileName;
    filesByType_->RemoveFileEntry(container->FileName);
    // No control of the closing document may keep the focus while it goes.
    if (QWidget* window = tabs_->window())
        window->setFocus();
    // Guarded because removing the current tab changes the bar's current index while the container
    // is still in Documents, which would activate a document by a shifted index.
    switchingTabs_ = true;
    tabs_->removeTab(closing);
    switchingTabs_ = false;
    Documents.removeAt(closing);
    delete container;
    emit tabsChanged();
    emit statusChanged();
    if (Documents.isEmpty()) {
        UpdateCaption(QStringLiteral("No Open Files"));
        emit lastDocumentClosed();
    } else if (next >= 0) {
        ActivateDocument(next, true);
    }
}

void DocumentTable::CloseTab(int index) {
    if (index < 0 || index >= count())
        return;
    // The tab being closed need not be the active one: QuerySaveDocument activates it first.
    // Afterwards the table returns to the tab that was in front, unless that was the tab closed.
    Container* wasActive = ActiveContainer();
    // The question, when there is one, shows the document it is about.
    if (QuerySaveDocument(index))
        CloseSourceFile();
    const int back = int(Documents.indexOf(wasActive));
    if (back >= 0 && back != activeIndex())
        ActivateDocument(back, true);
}

void DocumentTable::FollowRenamedFile(const QString& oldPath, const QString& newPath) {
    const int index = IndexOfDocument(oldPath);
    if (index >= 0) {
        Container* container = Documents[index];
        container->FileName = newPath;
        container->ShortName = StringHelpers::GetFileNamePart(newPath);
        tabs_->setTabText(index, tabCaption(container));
        if (index == activeIndex())
            UpdateCaption(newPath);
    }
    // The Files by Type entry is renamed even when no tab holds the file.
    filesByType_->RenameExactEntries(oldPath, newPath);
}

void DocumentTable::ClearModifiedMark(int index) {
    if (index < 0 || index >= count())
        return;
    Container* container = Documents[index];
    container->MarkSaved();
    tabs_->setTabText(index, tabCaption(container));
    if (index == activeIndex()) {
        emit modifiedMarkChanged();
        UpdateCaption(container->FileName);
        emit statusChanged();
    }
}

// Returns the index of the tab that now holds the recovered text.
int DocumentTable::RestoreRecoveredText(const RecoveredText& recovered) {
    // Only a text that had a file is matched against the open tabs.
    int index = recovered.savedOnce ? tabHoldingFile(recovered.path) : -1;
    // A file that is still there opens as usual first, so that its tab knows
    // the file as it is on disk (a later save asks before replacing a change
    // made elsewhere).
    if (index < 0 && recovered.savedOnce && QFileInfo(recovered.path).isFile() &&
        OpenDocument(recovered.path))
        index = tabHoldingFile(recovered.path);
    Container* container = nullptr;
    if (index >= 0) {
        container = Documents[index];
        ActivateDocument(index, false);
    } else {
        const QString name =
            recovered.savedOnce ? StringHelpers::GetFileNamePart(recovered.path) : recovered.path;
        // Used for a file no longer on disk, or a text never saved. A saved text's tab shows its
        // file name; an unsaved text's tab shows its recorded name.
        container = NewDocument(recovered.languageCode, false, name, false);
        index = activeIndex();
        container->FileName = recovered.path;
        container->ShortName = name;
        container->SavedOnce = recovered.savedOnce;
        AddToFilesByType(recovered.languageCode, recovered.path);
        emit tabsChanged();
    }
    container->Encoding = recovered.encoding;
    container->LineBreaks = recovered.lineBreaks;
    container->Editor->setLineBreakStyle(recovered.lineBreaks);
    container->setDocumentText(recovered.text);
    // Marked modified in both the container and the editor, so closing the tab asks to save the
    // recovered text.
    container->Modified = true;
    container->Editor->setModified(true);
    tabs_->setTabText(index, tabCaption(container));
    emit modifiedMarkChanged();
    UpdateCaption(container->FileName);
    emit statusChanged();
    return index;
}

void DocumentTable::AddToFilesByType(int languageCode, const QString& path) {
    takeFailSafeCopy_();
    // Languages without a Files by Type category are not listed.
    const QString category = languageInfo(languageCode).filesByTypeCategory;
    if (!category.isEmpty())
        filesByType_->AddFileEntry(category, path);
}

void DocumentTable::onTabMoved(int from, int to) {
    if (from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Keeps Documents in the bar's order after a drag. Out-of-range indexes are ignored.
    Documents.move(from, to);
    emit tabsChanged();
}

void DocumentTable::onTabClicked(int index) {
    if (index >= 0 && index < count())
        ActivateDocument(index, true);
}

void DocumentTable::SaveActive() {
    // Saves the active document to its own FileName. A never-saved document is asked for a name
    // inside SaveDocument.
    if (Container* c = ActiveContainer())
        SaveDocument(activeIndex(), c->FileName);
}

void DocumentTable::SaveActiveAs() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    const int index = activeIndex();
    const QString chosen =
        askSaveFileName_(QStringLiteral("Save ") + container->ShortName + QStringLiteral(" As "));
    if (chosen.isEmpty())
        return;
    // The name is chosen: save as a document that has a file already.
    const bool savedOnce = container->SavedOnce;
    container->SavedOnce = true;
    if (!SaveDocument(index, chosen))
        container->SavedOnce = savedOnce;
}

void DocumentTable::SaveAll() {
    for (int i = 0; i < count(); ++i)
        SaveDocument(i, Documents[i]->FileName);
}

void DocumentTable::SaveAsAll() {
    for (int i = 0; i < count(); ++i)
        SaveDocumentAs(i);
}

void DocumentTable::SaveAllFromLeft() {
    const int active = activeIndex();
    // Saves from tab 0 up to the active tab inclusive. With nothing open, active is -1 and nothing
    // is saved.
    for (int i = 0; i <= active && i < count(); ++i)
        SaveDocument(i, Documents[i]->FileName);
}

void DocumentTable::SaveAsAllFromLeft() {
    const int active = activeIndex();
    for (int i = 0; i <= active && i < count(); ++i)
        SaveDocumentAs(i);
}

void DocumentTable::SaveAllFromRight() {
    const int active = activeIndex();
    // Saves from the last tab down to the active one inclusive.
    for (int i = count() - 1; i >= active && i >= 0; --i)
        SaveDocument(i, Documents[i]->FileName);
}

void DocumentTable::SaveAsAllFromRight() {
    const int active = activeIndex();
    for (int i = count() - 1; i >= active && i >= 0; --i)
        SaveDocumentAs(i);
}

void DocumentTable::CloseCurrentFile() {
    if (count() > 0 && QuerySaveDocument(activeIndex()))
        CloseSourceFile();
}

void DocumentTable::CloseAll() {
    // Works from the last tab down. Each QuerySaveDocument activates its tab, so CloseSourceFile
    // closes exactly that tab.
    for (int i = count() - 1; i >= 0; --i) {
        // A cancel stops the loop, and the tabs not yet reached stay open.
        if (!QuerySaveDocument(i)) {
            if (Container* active = ActiveContainer()) {
                active->Modified = true;
                UpdateCaption(active->FileName);
            }
            return;
        }
        CloseSourceFile();
    }
}

void DocumentTable::CloseAllFromLeft() {
    const int active = activeIndex();
    // Each pass closes whatever is now tab 0, active + 1 times in all. With tab 2 active, tabs 0,
    // 1 and 2 close.
    for (int n = 0; n <= active; ++n) {
        if (count() == 0 || !QuerySaveDocument(0))
            return;
        CloseSourceFile();
    }
}

void DocumentTable::CloseAllFromRight() {
    const int active = activeIndex();
    // Each pass activates tab i through the question and closes it, from the last tab down to the
    // active one.
    for (int i = count() - 1; i >= active && i >= 0; --i) {
        if (!QuerySaveDocument(i))
            return;
        CloseSourceFile();
    }
}

void DocumentTable::UndoLastClose() {
    // LastClosedFile is set both when a document is opened and when one is closed.
    if (LastClosedFile.isEmpty()) {
        prompter_.message(QStringLiteral(
            "The buffer is empty. A file has not been previously closed in this session."));
        return;
    }
    const QString path = LastClosedFile;
    if (!IsDocumentOpen(path))
        OpenDocument(path);
    ActivateDocumentByName(path, true);
}

void DocumentTable::replaceTextFromFile(Container* container, const QString& path) {
    // Goes through the editor like an edit, so the document counts as changed.
    DocumentStream stream(path, kLargestFile);
    if (!stream.isOpen() || container->loadFrom(stream, Container::LoadKind::Replacing) !=
                                DocumentStream::Outcome::Done) {
        prompter_.message(path + QStringLiteral(": ") + stream.error(), PromptIcon::Error);
        return;
    }
    // DiskStamp is updated only after a complete load.
    container->DiskStamp = FileStamp::of(path);
}

void DocumentTable::ReOpenCurrentFile() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    // Only Yes continues, and a file missing from disk stops the reopen before anything is read.
    if (prompter_.message(QStringLiteral("This will re-open/reload the current file into the "
                                         "same window again. All of your changes will be lost. "
                                         "Would you like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    if (!QFileInfo::exists(container->FileName)) {
        prompter_.message(container->FileName +
                          QStringLiteral(" does not exist on disk. Operation aborted."));
        return;
    }
    replaceTextFromFile(container, container->FileName);
}

void DocumentTable::ReloadCurrentFile() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    // Any answer other than No goes on to reload.
    if (prompter_.message(QStringLiteral("Pressing \"Yes\" will reload the current file into the "
                                         "current window. All changes made to the current file "
                                         "will be lost. Are you sure you want to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) == PromptAnswer::No)
        return;
    replaceTextFromFile(container, container->FileName);
}

void DocumentTable::RestoreOriginalContents() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    if (prompter_.message(QStringLiteral("This will restore your file to the original contents "
                                         "when it was first opened (for this session). Would "
                                         "you like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // A large file kept as an open stream is read back from that stream; otherwise the in-memory
    // copy is used.
    if (container->OriginalFile) {
        // A file changed in place by another program no longer holds them.
        if (!container->OriginalFile->unchangedSinceOpened() ||
            container->loadFrom(*container->OriginalFile, Container::LoadKind::Replacing) !=
                DocumentStream::Outcome::Done)
            prompter_.message(container->FileName +
                                  QStringLiteral(" has been changed by another program since it "
                                                 "was opened: its original contents are lost."),
                              PromptIcon::Error);
        return;
    }
    if (container->OriginalContents.isEmpty()) {
        prompter_.message(
            QStringLiteral("There is nothing to restore. The original buffer is empty."));
        return;
    }
    container->setDocumentText(container->OriginalContents);
}

void DocumentTable::RenameCurrentFile() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    const QString oldPath = container->FileName;
    if (!QFileInfo::exists(oldPath)) {
        prompter_.message(QStringLiteral("File ") + oldPath +
                          QStringLiteral(" cannot be renamed because it does not exist on disk."));
        return;
    }
    InputRequest request;
    request.caption = QStringLiteral("OrbIDE User Input Dialog");
    request.pageCaption = QStringLiteral("Rename File");
    request.groupCaption = QStringLiteral("Rename File");
    request.initialText = container->ShortName;
    request.firstLine = QStringLiteral("This will let you rename ") + oldPath +
                        QStringLiteral(" to the name you will specify below.");
    request.secondLine = QStringLiteral("Enter the new name of the file without the path. "
                                        "Please make sure you include the extension of the file.");
    request.twoLines = true;
    // A cancelled dialog gives no value and ends here, like a blank name.
    const QString answer = prompter_.input(request).value_or(QString()).trimmed();
    if (answer.isEmpty())
        return;
    // A typed name must stay a name: "../x" or "a/b" would reach another folder.
    if (!StringHelpers::IsValidFileName(answer)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                          QStringLiteral(". Is there a file with the same name in the folder?"));
        return;
    }
    // The typed name is joined to the old file's folder.
    const QString newPath = StringHelpers::GetDirFromPath(oldPath) + PathForms::kSeparator + answer;
    if (prompter_.message(oldPath + QStringLiteral(" will be renamed to ") + newPath +
                              QStringLiteral(". Would you like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // Renaming onto an existing file would replace it; refuse like the system does elsewhere.
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                          QStringLiteral(". Is there a file with the same name in the folder?"));
        return;
    }
    // Only the names change; the document's text and modified mark stay as they were.
    container->FileName = newPath;
    container->ShortName = answer;
    tabs_->setTabText(activeIndex(), tabCaption(container));
    filesByType_->RenameExactEntries(oldPath, newPath);
    emit tabsChanged();
    UpdateCaption(newPath);
}

void DocumentTable::DeleteCurrentFile() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    const QString path = container->FileName;
    if (!QFileInfo::exists(path)) {
        prompter_.message(
            path + QStringLiteral(" cannot be deleted because the file does not exist on disk."));
        return;
    }
    if (prompter_.message(path + QStringLiteral(" will be moved to the Recycle Bin. Are you sure?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // A failed move ends the delete here; MoveToRecycleBin is given the prompter.
    if (!MoveToRecycleBin(path, prompter_))
        return;
    // Answering No keeps the tab and its text open.
    if (prompter_.message(path + QStringLiteral(" has been moved to the Recycle Bin. Would you "
                                                "like to close its contents/tab now?"),
                          PromptIcon::Information, PromptButtons::YesNo) == PromptAnswer::Yes) {
        emit statusChanged();
        CloseSourceFile();
    }
}

void DocumentTable::ShowProperties() {
    Container* container = ActiveContainer();
    if (!container)
        return;
    if (!QFileInfo::exists(container->FileName)) {
        prompter_.message(DocumentRules::doesNotExist(container->FileName), PromptIcon::Information,
                          PromptButtons::Ok,
                          kApplicationTitle +
                              QStringLiteral(" - Attempting to show File Properties"));
        return;
    }
    DesktopActions::ShowShellProperties(container->FileName, prompter_);
}
