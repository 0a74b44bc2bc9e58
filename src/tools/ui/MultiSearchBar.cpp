/*
 * Runs the toolbar's multi-search: editing the search text, pressing Enter, changing the range or
 * picking a folder each replaces the results window with a new one and starts a fresh search into
 * it. Open documents are scanned on the GUI thread, which lets waiting events through every few
 * milliseconds, so a newer search can start while an older one is still on the stack; the
 * `generation_` counter and a guarded window pointer tell each scan when it has been overtaken.
 * Project files and folders go to a FileSearchJob, which is owned by the window and reports rows
 * back through signals. Preview and Apply of a replacement in the results go through
 * MultiSearchWriter.
 */
#include "tools/ui/MultiSearchBar.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "projects/ProjectServices.h"
#include "tools/MultiSearchResults.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorFind.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchWriter.h"
#include "widgets/CommandTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTimer>

namespace {

// How long the scan may run before it lets waiting events through. Shorter
// than a user can notice; long enough that a scan of many thousand hits is
// not spent painting a status line nobody can read.
constexpr qint64 kYieldEveryMs = 10;

// hit.lineStart and hit.lineEnd are byte offsets into the editor's UTF-8 buffer, so the line is
// decoded from exactly those bytes.
QString lineText(const char* text, const LineHit& hit) {
    return QString::fromUtf8(text + hit.lineStart, hit.lineEnd - hit.lineStart);
}

// The line holding the next match from `from`, by the editor's own find
// operation: for texts the byte scan cannot follow.
std::optional<LineHit> nextByEditor(OrbEditor* editor, const QString& text, int flags,
                                    qsizetype from) {
    // The whole text is the search range. findInEditor gives a negative position when there is no
    // match from `from` onward.
    const qsizetype end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qsizetype match = findInEditor(editor, text, flags, from, end);
    if (match < 0)
        return std::nullopt;
    LineHit hit;
    hit.match = match;
    // Scintilla works in positions, so the row's line, its start and its end are derived from the
    // match. The line end comes before the end-of-line characters, so they never reach the row
    // text.
    hit.line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(match)));
    hit.lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                          static_cast<unsigned long>(hit.line));
    hit.lineEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                        static_cast<unsigned long>(hit.line));
    return hit;
}

// Every line of an open document holding the text, at once: for a document
// met by a search of files, which must not let events through in between.
QList<MultiSearchResults::Row> rowsOfDocument(Container* document, const QString& text, int flags) {
    QList<MultiSearchResults::Row> rows;
    const TextFinder finder(text, flags);
    LineScanner scanner(finder);
    qsizetype from = 0;
    for (;;) {
        // The buffer is fetched again on every pass rather than once before the loop. A null
        // buffer ends the scan with whatever rows have been found so far.
        const EditorBuffer buffer = bufferOf(document->Editor);
        const std::optional<LineHit> hit =
            finder.usable()
                ? (buffer.text ? scanner.next(buffer.text, buffer.length, from) : std::nullopt)
                : nextByEditor(document->Editor, text, flags, from);
        if (!hit)
            break;
        MultiSearchResults::Row row;
        row.file = document->FileName;
        row.line = hit->line;
        // The row text must be read the same way the hit was found: from buffer bytes when the
        // finder can scan them, otherwise from the editor's own text range.
        row.text = finder.usable()
                       ? lineText(buffer.text, *hit)
                       : document->Editor->textRange(int(hit->lineStart), int(hit->lineEnd));
        row.document = document;
        rows << row;
        from = hit->lineEnd;
    }
    return rows;
}

// Picks the singular or plural noun from the count: countOf(1, "line", "lines") gives "1 line",
// countOf(0, "line", "lines") gives "0 lines".
QString countOf(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// What a search of files found and what it left out.
QString fileSearchSummary(int lines, int files, const FileSearchJob::Progress& progress,
                          bool stopped) {
    // For example, 5 lines in 2 files with 10 files searched and 1 binary file gives "5 lines in 2
    // files (10 files searched; left out: 1 binary)", with "Stopped: " in front when the job was
    // stopped.
    QString text = (stopped ? QStringLiteral("Stopped: ") : QString()) +
                   countOf(lines, "line", "lines") + QStringLiteral(" in ") +
                   countOf(files, "file", "files") + QStringLiteral(" (") +
                   countOf(progress.searched, "file", "files") + QStringLiteral(" searched");
    QStringList left;
    if (progress.binary > 0)
        left << QStringLiteral("%1 binary").arg(progress.binary);
    // The size limit is shown in whole megabytes, since the division by 1024*1024 truncates.
    if (progress.tooLarge > 0)
        left << QStringLiteral("%1 larger than %2 MB")
                    .arg(progress.tooLarge)
                    .arg(FileSearchJob::largestFile() / (1024 * 1024));
    if (progress.unreadable > 0)
        left << QStringLiteral("%1 unreadable").arg(progress.unreadable);
    if (!left.isEmpty())
        text += QStringLiteral("; left out: ") + left.join(QStringLiteral(", "));
    return text + u')';
}

const QString kNoProject =
    QStringLiteral("No project is open: open a project (File > Open Project) to search its files.");

} // namespace

// The folder stored by an earlier session is read only when a settings file was given. Otherwise
// the Folder range starts with no folder and asks for one.
MultiSearchBar::MultiSearchBar(DocumentTable& documents, Prompter& prompter,
                               std::function<void()> doFailSafe, QWidget* window,
                               std::function<QStringList()> openProjects, QString settingsFile)
    : QObject(window), documents_(documents), prompter_(prompter),
      doFailSafe_(std::move(doFailSafe)), window_(window), openProjects_(std::move(openProjects)),
      settingsFile_(std::move(settingsFile)),
      writer_(std::make_unique<MultiSearchWriter>(documents, prompter)) {
    if (!settingsFile_.isEmpty())
        folder_ = SettingsStore(settingsFile_)
                      .getString(SettingsKeys::kMain, SettingsKeys::kMultiSearchFolder, QString());
    cboMultiSearch = new QComboBox(window);
    cboMultiSearch->setObjectName(QStringLiteral("cboMultiSearch"));
    cboMultiSearch->setEditable(true);
    // With NoInsert, the typed text is never added as a list item. Enter is caught by the event
    // filter on the line edit instead.
    cboMultiSearch->setInsertPolicy(QComboBox::NoInsert);
    cboMultiSearch->setMinimumWidth(180);
    cboMultiSearch->setEditText(QStringLiteral("Seach Text"));
    cboMultiSearch->setAccessibleName(QStringLiteral("Multi search text"));
    cboMultiSearch->lineEdit()->installEventFilter(this);
    chkMultiSearchRange = new QComboBox(window);
    chkMultiSearchRange->setObjectName(QStringLiteral("chkMultiSearchRange"));
    chkMultiSearchRange->addItems({QStringLiteral("All Files"), QStringLiteral("Current File"),
                                   QStringLiteral("Project Files"), QStringLiteral("Folder…")});
    // The tooltips are keyed by range index. The Folder tooltip shows the chosen folder once there
    // is one.
    chkMultiSearchRange->setItemData(
        ProjectFiles, QStringLiteral("The files of the open projects, as they are on disk"),
        Qt::ToolTipRole);
    chkMultiSearchRange->setItemData(
        Folder,
        folder_.isEmpty() ? QStringLiteral("Every text file below a folder you choose") : folder_,
        Qt::ToolTipRole);
    chkMultiSearchRange->setAccessibleName(QStringLiteral("Multi search: documents to scan"));
    chkMultiSearchMatchCase = new QCheckBox(QStringLiteral("Match Case"), window);
    chkMultiSearchMatchCase->setObjectName(QStringLiteral("chkMultiSearchMatchCase"));
    chkMultiSearchMatchCase->setAccessibleName(QStringLiteral("Multi search: match case"));
    chkMultiSearchWholeWord = new QCheckBox(QStringLiteral("Whole Words"), window);
    chkMultiSearchWholeWord->setObjectName(QStringLiteral("chkMultiSearchWholeWord"));
    chkMultiSearchWholeWord->setAccessibleName(QStringLiteral("Multi search: whole words"));
    // Every edit of the search text starts a new search, even a half-typed one.
    connect(cboMultiSearch, &QComboBox::editTextChanged, this, [this] { tlbBtnMultiSearhClick(); });
    connect(chkMultiSearchRange, &QComboBox::currentIndexChanged, this,
            &MultiSearchBar::rangeChanged);
    // The user's pick of "Folder…", also of the range it already is, asks
    // for the folder.
    connect(chkMultiSearchRange, &QComboBox::activated, this, [this](int index) {
        // Only Folder needs this handling. Other picks are handled by rangeChanged through
        // currentIndexChanged.
        if (index != Folder)
            return;
        // Clearing the flag cancels the deferred search queued by rangeChanged, so a user's pick
        // asks for a folder only once.
        folderChangePending_ = false;
        if (chooseFolder()) {
            previousRange_ = Folder;
            tlbBtnMultiSearhClick();
        } else if (previousRange_ != Folder) {
            // No folder, no such range: back to the one before, whose rows
            // the window still shows.
            const QSignalBlocker block(chkMultiSearchRange);
            // The blocker keeps this restore from reaching rangeChanged, which would start yet
            // another search.
            chkMultiSearchRange->setCurrentIndex(previousRange_);
        }
    });
}

void MultiSearchBar::rangeChanged(int index) {
    // Any range other than Folder is remembered as the one to fall back to, and is searched at
    // once.
    if (index != Folder) {
        previousRange_ = index;
        tlbBtnMultiSearhClick();
        return;
    }
    // A pick by the user is followed at once by `activated`, which asks for
    // the folder; a change made otherwise searches the folder known, and
    // asks only when there is none.
    folderChangePending_ = true;
    // For a user's pick, currentIndexChanged arrives before activated. Deferring by one event-loop
    // turn lets activated clear folderChangePending_ first. If the change was made by code, no
    // activated follows, the flag is still set, and this lambda runs.
    QTimer::singleShot(0, this, [this] {
        if (!folderChangePending_)
            return;
        folderChangePending_ = false;
        // A known folder is searched without asking. With no folder and a cancelled prompt, the
        // range goes back to the previous one without starting a search.
        if (folder_.isEmpty() && !chooseFolder()) {
            const QSignalBlocker block(chkMultiSearchRange);
            chkMultiSearchRange->setCurrentIndex(previousRange_);
            return;
        }
        previousRange_ = Folder;
        tlbBtnMultiSearhClick();
    });
}

// The prompt opens at the last folder, or at the home folder when none has been chosen.
bool MultiSearchBar::chooseFolder() {
    const QString chosen = prompter_.folder(QStringLiteral("Find in Files: the folder to search"),
                                            folder_.isEmpty() ? QDir::homePath() : folder_);
    // An empty answer means the prompt was cancelled, and the folder stays as it was.
    if (chosen.isEmpty())
        return false;
    // The cleaned path is what the tooltip shows, what the settings store keeps and what
    // searchFiles searches.
    folder_ = QDir::cleanPath(chosen);
    chkMultiSearchRange->setItemData(Folder, folder_, Qt::ToolTipRole);
    if (!settingsFile_.isEmpty())
        SettingsStore(settingsFile_)
            .setString(SettingsKeys::kMain, SettingsKeys::kMultiSearchFolder, folder_);
    return true;
}

MultiSearchBar::~MultiSearchBar() {
    // Stopping ends a running scan or file job before the bar's members go away.
    StopMultiSearch();
}

TfrmMultiSearch* MultiSearchBar::resultsWindow() const {
    return frmMultiSearch_;
}

void MultiSearchBar::StopMultiSearch() {
    if (frmMultiSearch_)
        frmMultiSearch_->cmdStopMultiSearchClick();
}

bool MultiSearchBar::eventFilter(QObject* watched, QEvent* event) {
    // The key is not consumed: the base filter's answer is returned, so the line edit still gets
    // Return or Enter after the search has run.
    if (event->type() == QEvent::KeyPress && watched == cboMultiSearch->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            tlbBtnMultiSearhClick();
    }
    return QObject::eventFilter(watched, event);
}

void MultiSearchBar::tlbBtnMultiSearhClick() {
    // doFailSafe_ runs before anything else, including before the old window is torn down.
    doFailSafe_();
    if (frmMultiSearch_) {
        // Stop is requested first so that a scan still on the stack sees StopRequested, as well as
        // its window being gone.
        frmMultiSearch_->cmdStopMultiSearchClick();
        // Its search of files, a child of the window, ends and is waited for.
        delete frmMultiSearch_.data();
    }
    // Each search gets a new window. The QPointer lets the scan below notice when the window is
    // deleted during processEvents.
    QPointer<TfrmMultiSearch> results = new TfrmMultiSearch(prompter_, window_);
    frmMultiSearch_ = results;
    connect(results.data(), &TfrmMultiSearch::rowClicked, this,
            &MultiSearchBar::tdMultiSearchClick);
    connect(results->results(), &MultiSearchResults::lineEdited, this,
            &MultiSearchBar::tdMultiSearchEditDone);
    connect(results.data(), &TfrmMultiSearch::replacePreviewRequested, this,
            &MultiSearchBar::previewReplacement);
    connect(results.data(), &TfrmMultiSearch::replaceApplyRequested, this,
            &MultiSearchBar::applyReplacement);
    connect(results.data(), &TfrmMultiSearch::replaceCancelRequested, this,
            &MultiSearchBar::cancelReplacement);
    // Below the toolbars, at the right, so the search box stays in view.
    const QRect frame = window_->geometry();
    // Example: with a frame 900 high and a window 400 high, the top is frame top + min(200, 500) =
    // +200. With a frame 300 high, max(0, -100) gives 0, so the window sits at the frame top.
    results->move(frame.right() - results->width() - 20,
                  frame.top() + std::min(200, std::max(0, frame.height() - results->height())));
    results->show();
    // `run` identifies this scan. Any later call increments generation_, which tells this one,
    // through yield and stopped, to give up.
    const quint64 run = ++generation_;

    const QString text = cboMultiSearch->currentText();
    // An empty search text leaves the new window empty, with no query set.
    if (text.isEmpty())
        return;
    const int flags = (chkMultiSearchMatchCase->isChecked() ? SearchFlags::MatchCase : 0) |
                      (chkMultiSearchWholeWord->isChecked() ? SearchFlags::WholeWords : 0);
    results->results()->setQuery(text, flags);
    const int range = chkMultiSearchRange->currentIndex();
    if (range == ProjectFiles || range == Folder) {
        // File searches run in a job and report back later, so this call returns at once.
        searchFiles(results, text, flags);
        return;
    }
    QList<QPointer<Container>> chosen;
    // "Current File" with no active document scans nothing, and the window stays empty.
    if (range == AllFiles) {
        for (Container* c : std::as_const(documents_.Documents))
            chosen << c;
    } else if (Container* active = documents_.ActiveContainer()) {
        chosen << active;
    }

    // scanning_ counts scans on the stack, not just one: a scan can nest inside another's
    // processEvents.
    ++scanning_;
    const TextFinder finder(text, flags);
    QList<MultiSearchResults::Row> pending;
    QElapsedTimer sinceYield;
    sinceYield.start();
    // The status line names the position of the last match listed; it is
    // drawn when events are let through, so its text is set then.
    qsizetype position = -1;
    // Captures position by reference, so it shows the last match appended at the moment the status
    // line is drawn.
    const auto showPosition = [&] {
        if (results && position >= 0)
            results->lblMultiSearchStatus->setText(QStringLiteral("Scanning File - Pos: ") +
                                                   QString::number(position));
    };
    // Hands the rows found so far to the window and lets waiting events
    // through; false when this scan must end: its window was closed, stopped
    // or replaced by a newer scan's.
    const auto yield = [&] {
        if (results)
            results->results()->append(pending);
        pending.clear();
        showPosition();
        // Events let through here can close documents, close the window, or start another search
        // through an edit of the text or a range change.
        QApplication::processEvents();
        sinceYield.restart();
        return results && run == generation_;
    };
    const auto stopped = [&] { return !results || run != generation_ || results->StopRequested; };

    bool ended = false;
    for (const QPointer<Container>& document : std::as_const(chosen)) {
        if (!document)
            continue;
        LineScanner scanner(finder);
        quint64 revision = documents_.revisionOf(document);
        // A new LineScanner is made for each document. The buffer is fetched anew on each call,
        // because typing can move or grow it between hits.
        const auto next = [&](qsizetype from) -> std::optional<LineHit> {
            if (!finder.usable())
                return nextByEditor(document->Editor, text, flags, from);
            const EditorBuffer buffer = bufferOf(document->Editor);
            if (!buffer.text)
                return std::nullopt;
            return scanner.next(buffer.text, buffer.length, from);
        };
        qsizetype from = 0;
        std::optional<LineHit> hit = next(from);
        while (hit) {
            if (sinceYield.elapsed() >= kYieldEveryMs) {
                if (!yield()) {
                    ended = true;
                    break;
                }
                // The QPointer is null when the document was closed during the yield. The scan
                // then moves on to the next document.
                if (!document)
                    break;
                // The user typed into this document meanwhile: its lines
                // are counted afresh and the hit is looked for again.
                if (documents_.revisionOf(document) != revision) {
                    revision = documents_.revisionOf(document);
                    // rebase drops what the scanner had counted so far. The hit is searched again
                    // from the end of the last listed line, so lines already listed are not listed
                    // twice.
                    scanner.rebase();
                    hit = next(from);
                    if (!hit)
                        break;
                }
            }
            const EditorBuffer buffer = bufferOf(document->Editor);
            MultiSearchResults::Row row;
            row.file = document->FileName;
            row.line = hit->line;
            row.text = finder.usable()
                           ? lineText(buffer.text, *hit)
                           : document->Editor->textRange(int(hit->lineStart), int(hit->lineEnd));
            row.document = document.data();
            pending << row;
            // Each row is buffered in `pending` and reaches the window only at the next yield or
            // at the end.
            position = hit->match;
            from = hit->lineEnd;
            hit = next(from);
            if (results->StopRequested)
                break;
        }
        // A yield follows every document, so its rows appear and events flow even when it took
        // under 10 ms. The check short-circuits, so after `ended` no further yield happens.
        if (ended || !yield() || stopped()) {
            ended = true;
            break;
        }
    }
    // A finished scan is at no position; a stopped one shows where it stopped.
    if (!ended && results) {
        results->results()->append(pending);
        results->lblMultiSearchStatus->clear();
    }
    --scanning_;
    // Only the newest scan returns focus to the search box. An older one unwinding later does not.
    if (run == generation_)
        cboMultiSearch->setFocus();
}

void MultiSearchBar::tdMultiSearchClick(int row) {
    // Rows can be rebuilt between the click and this call, so the index is checked against the
    // current row count.
    if (!frmMultiSearch_ || row < 0 || row >= frmMultiSearch_->results()->rowCount())
        return;
    const MultiSearchResults::Row& r = frmMultiSearch_->results()->row(row);
    // The row's line is read before the jump: bringing a document forward
    // can start a new search, which rebuilds the rows.
    const int line = r.line;
    // A row from an open document jumps within it while that document is alive. A row found on
    // disk opens the file by path. A row whose document has closed does nothing.
    if (auto* document = qobject_cast<Container*>(r.document.data()))
        documents_.ShowFileAtLine(document, line);
    else if (r.fromFile)
        documents_.ShowFileAtLine(QString(r.file), line); // opened when it is not open yet
}

void MultiSearchBar::tdMultiSearchEditDone(int row, const QString& text) {
    // Edits of a row's text are written through the writer into the results of the current window.
    if (frmMultiSearch_)
        writer_->writeRow(*frmMultiSearch_->results(), row, text);
}

QStringList MultiSearchBar::projectFiles() const {
    QStringList files;
    const QStringList projects = openProjects_ ? openProjects_() : QStringList();
    for (const QString& project : projects) {
        // A project whose file list cannot be read adds nothing. Documents of each open project
        // are added as well, so the list is simply the two lists one after another for every
        // project.
        files += ProjectServices::GetProjectFiles(project, prompter_).value_or(QStringList());
        files += ProjectServices::GetProjectDocuments(project);
    }
    return files;
}

void MultiSearchBar::searchFiles(TfrmMultiSearch* results, const QString& text, int flags) {
    FileSearchJob::Scope scope;
    QString where;
    if (chkMultiSearchRange->currentIndex() == ProjectFiles) {
        scope.files = projectFiles();
        // Two messages separate "no project open" from "projects open but no files". openProjects_
        // is asked again here to tell the two apart.
        if (scope.files.isEmpty()) {
            results->lblMultiSearchStatus->setText(
                openProjects_ && !openProjects_().isEmpty()
                    ? QStringLiteral("The open projects have no files.")
                    : kNoProject);
            return;
        }
        where = QStringLiteral("the project files");
    } else {
        if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) {
            results->lblMultiSearchStatus->setText(
                folder_.isEmpty()
                    ? QStringLiteral("No folder chosen: choose Folder… in the range list.")
                    : QStringLiteral("The folder %1 does not exist: choose Folder… again.")
                          .arg(folder_));
            return;
        }
        scope.folder = folder_;
        where = folder_;
    }
    // A file open in a tab is searched in its document, as the user sees it.
    QHash<FileIdentity, QPointer<Container>> open;
    for (Container* document : std::as_const(documents_.Documents)) {
        // A document never saved has no file on disk to match against, so it is left out.
        if (!document->SavedOnce)
            continue;
        if (const std::optional<FileIdentity> identity = FileIdentity::of(document->FileName))
            open.insert(*identity, document);
    }
    const QList<FileIdentity> openKeys = open.keys();
    // The job is a child of the results window, so deleting the window also ends the job. The set
    // of open identities lets the job mark those files as open rather than report their disk
    // lines.
    auto* job = new FileSearchJob(scope, text, flags,
                                  QSet<FileIdentity>(openKeys.begin(), openKeys.end()), results);
    fileSearch_ = job;
    const QPointer<TfrmMultiSearch> window = results;
    connect(results, &TfrmMultiSearch::stopRequested, job, &FileSearchJob::stop);
    // The handlers use the window as their context and are disconnected when it is destroyed. The
    // captured map and flags fix what this run searches.
    connect(job, &FileSearchJob::found, results,
            [this, window, open, text, flags, where](const QList<FileSearchJob::FileResult>& files,
                                                     const FileSearchJob::Progress& progress) {
                QList<MultiSearchResults::Row> rows;
                for (const FileSearchJob::FileResult& file : files) {
                    // An open file is rescanned from its document in one pass, with no events let
                    // through. It is skipped when its tab has closed since the search began.
                    if (file.open) {
                        Container* document = open.value(file.identity);
                        if (document && documents_.Documents.contains(document))
                            rows += rowsOfDocument(document, text, flags);
                        continue;
                    }
                    for (const FoundLine& line : file.lines) {
                        MultiSearchResults::Row row;
                        row.file = file.path;
                        row.line = line.line;
                        row.text = line.text;
                        row.fromFile = true;
                        rows << row;
                    }
                }
                window->results()->append(rows);
                window->showProgress(progress.searched, progress.total);
                // progress.total is -1 while the job is still listing files. Example of the later
                // text: "Searching the project files: file 3 of 10, 7 lines found".
                window->lblMultiSearchStatus->setText(
                    progress.total < 0
                        ? QStringLiteral("Listing the files of %1...").arg(where)
                        : QStringLiteral("Searching %1: file %2 of %3, %4 found")
                              .arg(where)
                              .arg(progress.searched)
                              .arg(progress.total)
                              .arg(countOf(window->results()->rowCount(), "line", "lines")));
            });
    connect(job, &FileSearchJob::finished, results,
            [this, window](const FileSearchJob::Progress& progress, bool stopped) {
                MultiSearchResults* model = window->results();
                QSet<QString> files;
                // The file count in the summary is the number of distinct paths among all rows,
                // whether the rows came from open documents or from disk.
                for (int row = 0; row < model->rowCount(); ++row)
                    files.insert(model->row(row).file);
                window->hideProgress();
                window->lblMultiSearchStatus->setText(
                    fileSearchSummary(model->rowCount(), int(files.size()), progress, stopped));
                emit fileSearchFinished();
            });
    // A total of -1 shows the progress bar as busy until the job knows how many files there are.
    results->showProgress(0, -1);
    results->lblMultiSearchStatus->setText(QStringLiteral("Listing the files of %1...").arg(where));
    job->start();
}

void MultiSearchBar::previewReplacement(const QString& replacement) {
    if (!frmMultiSearch_ || frmMultiSearch_->results()->rowCount() == 0)
        return;
    // While scanning() holds, rows are still arriving, so no preview is made and the status line
    // says why.
    if (scanning()) {
        frmMultiSearch_->lblMultiSearchStatus->setText(
            QStringLiteral("The search is still running: wait for it or stop it, then replace."));
        return;
    }
    // The preview changes only what the rows show. Nothing reaches the documents until Apply.
    frmMultiSearch_->results()->previewReplacement(replacement);
    frmMultiSearch_->showPreviewButtons(true);
    frmMultiSearch_->lblMultiSearchStatus->setText(
        QStringLiteral("The rows show \"%1\" replaced by \"%2\": Apply writes them into the "
                       "documents, Cancel leaves them as they are.")
            .arg(frmMultiSearch_->results()->queryText(), replacement));
}

void MultiSearchBar::cancelReplacement() {
    if (!frmMultiSearch_)
        return;
    // endPreview puts the rows back as they were found, and the buttons return to "Replace in
    // Results".
    frmMultiSearch_->results()->endPreview();
    frmMultiSearch_->showPreviewButtons(false);
    frmMultiSearch_->lblMultiSearchStatus->clear();
}

void MultiSearchBar::applyReplacement() {
    if (!frmMultiSearch_ || !frmMultiSearch_->results()->previewing())
        return;
    // The guarded pointer is checked again after the writer has run, since the window may be gone
    // by then.
    const QPointer<TfrmMultiSearch> results = frmMultiSearch_;
    // Many documents change at once: their text so far is kept first.
    doFailSafe_();
    // Example: 3 lines in 2 documents gives "3 lines replaced in 2 documents; nothing is saved
    // yet". With no document changed, the saving note is left off.
    const MultiSearchWriter::Outcome outcome = writer_->applyReplacement(*results->results());
    const QString done =
        countOf(outcome.lines, "line", "lines") + QStringLiteral(" replaced in ") +
        countOf(outcome.documents, "document", "documents") +
        (outcome.documents > 0 ? QStringLiteral("; nothing is saved yet") : QString());
    if (results) {
        results->showPreviewButtons(false);
        results->lblMultiSearchStatus->setText(done);
    }
    emit documents_.noticeRequested(done);
    QStringList problems;
    // countOf with the verb folded into the nouns gives "1 line was" or "4 lines were".
    if (outcome.stale > 0)
        problems << QStringLiteral("%1 not replaced: the document changed after the search and "
                                   "the line no longer holds what its row showed (the row is "
                                   "struck out). Search again to replace it.")
                        .arg(countOf(outcome.stale, "line was", "lines were"));
    if (!outcome.refusals.isEmpty())
        problems << QStringLiteral("These files could not be opened, nothing was replaced in "
                                   "them:\n") +
                        outcome.refusals.join(u'\n');
    // Stale rows and files that could not be opened are reported together in one warning,
    // separated by a blank line. No warning is shown when there is neither.
    if (!problems.isEmpty())
        prompter_.message(problems.join(QStringLiteral("\n\n")), PromptIcon::Warning);
}

void MultiSearchBar::AddCommands(CommandTable& commands) {
    // Find in Files searches files on disk: no document needs to be open.
    commands.add(Command("tlbBtnMultiSearh", "Search", {}, [this] { tlbBtnMultiSearhClick(); })
                     .withIcon("edit-find")
                     .withoutDocument()
                     .usableWhileBusy());
    commands.action(QStringLiteral("tlbBtnMultiSearh"))
        ->setToolTip(QStringLiteral("Search the open documents, the project files or a folder"));
    // The four controls are registered under their object names, so the command table can place
    // them.
    commands.addControl(QStringLiteral("cboMultiSearch"), cboMultiSearch, false);
    commands.addControl(QStringLiteral("chkMultiSearchRange"), chkMultiSearchRange, false);
    commands.addControl(QStringLiteral("chkMultiSearchMatchCase"), chkMultiSearchMatchCase, false);
    commands.addControl(QStringLiteral("chkMultiSearchWholeWord"), chkMultiSearchWholeWord, false);
}
