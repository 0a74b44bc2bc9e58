#include "tools/ui/MultiSearchBar.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/Prompter.h"
#include "tools/MultiSearchResults.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorFind.h"
#include "tools/ui/EditorLines.h"
#include "tools/ui/MultiSearch.h"
#include "widgets/CommandTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// How long the scan may run before it lets waiting events through. Shorter
// than a user can notice; long enough that a scan of many thousand hits is
// not spent painting a status line nobody can read.
constexpr qint64 kYieldEveryMs = 10;

QString lineText(const char* text, const LineHit& hit) {
    return QString::fromUtf8(text + hit.lineStart, hit.lineEnd - hit.lineStart);
}

// The line holding the next match from `from`, by the editor's own find
// operation: for texts the byte scan cannot follow.
std::optional<LineHit> nextByEditor(OrbEditor* editor, const QString& text, int flags,
                                    qsizetype from) {
    const qsizetype end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qsizetype match = findInEditor(editor, text, flags, from, end);
    if (match < 0)
        return std::nullopt;
    LineHit hit;
    hit.match = match;
    hit.line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(match)));
    hit.lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                          static_cast<unsigned long>(hit.line));
    hit.lineEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                        static_cast<unsigned long>(hit.line));
    return hit;
}

} // namespace

MultiSearchBar::MultiSearchBar(DocumentTable& documents, Prompter& prompter,
                               std::function<void()> doFailSafe, QWidget* window)
    : QObject(window), documents_(documents), prompter_(prompter),
      doFailSafe_(std::move(doFailSafe)), window_(window) {
    cboMultiSearch = new QComboBox(window);
    cboMultiSearch->setObjectName(QStringLiteral("cboMultiSearch"));
    cboMultiSearch->setEditable(true);
    cboMultiSearch->setInsertPolicy(QComboBox::NoInsert);
    cboMultiSearch->setMinimumWidth(180);
    cboMultiSearch->setEditText(QStringLiteral("Seach Text"));
    cboMultiSearch->setAccessibleName(QStringLiteral("Multi search text"));
    cboMultiSearch->lineEdit()->installEventFilter(this);
    chkMultiSearchRange = new QComboBox(window);
    chkMultiSearchRange->setObjectName(QStringLiteral("chkMultiSearchRange"));
    chkMultiSearchRange->addItems({QStringLiteral("All Files"), QStringLiteral("Current File")});
    chkMultiSearchRange->setAccessibleName(QStringLiteral("Multi search: documents to scan"));
    chkMultiSearchMatchCase = new QCheckBox(QStringLiteral("Match Case"), window);
    chkMultiSearchMatchCase->setObjectName(QStringLiteral("chkMultiSearchMatchCase"));
    chkMultiSearchMatchCase->setAccessibleName(QStringLiteral("Multi search: match case"));
    chkMultiSearchWholeWord = new QCheckBox(QStringLiteral("Whole Words"), window);
    chkMultiSearchWholeWord->setObjectName(QStringLiteral("chkMultiSearchWholeWord"));
    chkMultiSearchWholeWord->setAccessibleName(QStringLiteral("Multi search: whole words"));
    connect(cboMultiSearch, &QComboBox::editTextChanged, this, [this] { tlbBtnMultiSearhClick(); });
    connect(chkMultiSearchRange, &QComboBox::currentIndexChanged, this,
            [this] { tlbBtnMultiSearhClick(); });
}

MultiSearchBar::~MultiSearchBar() {
    StopMultiSearch();
}

TfrmMultiSearch* MultiSearchBar::resultsWindow() const {
    return frmMultiSearch_;
}

void MultiSearchBar::StopMultiSearch() {
    if (frmMultiSearch_)
        frmMultiSearch_->StopRequested = true;
}

bool MultiSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == cboMultiSearch->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            tlbBtnMultiSearhClick();
    }
    return QObject::eventFilter(watched, event);
}

void MultiSearchBar::tlbBtnMultiSearhClick() {
    doFailSafe_();
    if (frmMultiSearch_) {
        frmMultiSearch_->StopRequested = true;
        delete frmMultiSearch_.data();
    }
    QPointer<TfrmMultiSearch> results = new TfrmMultiSearch(prompter_, window_);
    frmMultiSearch_ = results;
    connect(results.data(), &TfrmMultiSearch::rowClicked, this,
            &MultiSearchBar::tdMultiSearchClick);
    connect(results->results(), &MultiSearchResults::lineEdited, this,
            &MultiSearchBar::tdMultiSearchEditDone);
    // Below the toolbars, at the right, so the search box stays in view.
    const QRect frame = window_->geometry();
    results->move(frame.right() - results->width() - 20,
                  frame.top() + std::min(200, std::max(0, frame.height() - results->height())));
    results->show();
    const quint64 run = ++generation_;

    const QString text = cboMultiSearch->currentText();
    if (text.isEmpty())
        return;
    const int flags = (chkMultiSearchMatchCase->isChecked() ? SearchFlags::MatchCase : 0) |
                      (chkMultiSearchWholeWord->isChecked() ? SearchFlags::WholeWords : 0);
    QList<QPointer<Container>> chosen;
    if (chkMultiSearchRange->currentIndex() == 0) {
        for (Container* c : std::as_const(documents_.Documents))
            chosen << c;
    } else if (Container* active = documents_.ActiveContainer()) {
        chosen << active;
    }

    ++scanning_;
    const TextFinder finder(text, flags);
    QList<MultiSearchResults::Row> pending;
    QElapsedTimer sinceYield;
    sinceYield.start();
    // The status line names the position of the last match listed; it is
    // drawn when events are let through, so its text is set then.
    qsizetype position = -1;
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
                if (!document)
                    break;
                // The user typed into this document meanwhile: its lines
                // are counted afresh and the hit is looked for again.
                if (documents_.revisionOf(document) != revision) {
                    revision = documents_.revisionOf(document);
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
            position = hit->match;
            from = hit->lineEnd;
            hit = next(from);
            if (results->StopRequested)
                break;
        }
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
    if (run == generation_)
        cboMultiSearch->setFocus();
}

void MultiSearchBar::tdMultiSearchClick(int row) {
    if (!frmMultiSearch_ || row < 0 || row >= frmMultiSearch_->results()->rowCount())
        return;
    const MultiSearchResults::Row& r = frmMultiSearch_->results()->row(row);
    // The row's line is read before the jump: bringing a document forward
    // can start a new search, which rebuilds the rows.
    const int line = r.line;
    if (auto* document = qobject_cast<Container*>(r.document.data()))
        documents_.ShowFileAtLine(document, line);
}

void MultiSearchBar::tdMultiSearchEditDone(int row, const QString& text) {
    if (!frmMultiSearch_ || row < 0 || row >= frmMultiSearch_->results()->rowCount())
        return;
    const QPointer<MultiSearchResults> results = frmMultiSearch_->results();
    const MultiSearchResults::Row r = results->row(row);
    auto* document = qobject_cast<Container*>(r.document.data());
    if (!document || !documents_.Documents.contains(document))
        return;
    int line = -1;
    {
        EditorLines lines(*document->Editor);
        // The row keeps the line number it was found at; lines inserted or
        // deleted above since then move its text. Only a line that still
        // holds what the row showed is written.
        line = lineStillHolding(r.line, r.text, lines.count(),
                                [&lines](int candidate) { return lines.text(candidate); });
        // An edit committed with its text unchanged still changes the line.
        if (line >= 0)
            lines.overwrite(line, text);
    }
    if (line < 0) {
        if (results)
            results->markStale(row);
        prompter_.message(QStringLiteral("Line %1 of %2 no longer holds \"%3\" and no line near "
                                         "it does: the document changed after the search. "
                                         "Nothing was written; search again to edit this line.")
                              .arg(r.line + 1)
                              .arg(document->ShortName, r.text),
                          PromptIcon::Warning);
        return;
    }
    if (results)
        results->lineWritten(row, line, text);
    document->SelectLine(line);
    emit document->statusRefreshRequested();
}

void MultiSearchBar::AddCommands(CommandTable& commands) {
    commands.add(Command("tlbBtnMultiSearh", "Search", {}, [this] { tlbBtnMultiSearhClick(); })
                     .withIcon("edit-find")
                     .usableWhileBusy());
    commands.action(QStringLiteral("tlbBtnMultiSearh"))
        ->setToolTip(QStringLiteral("Search all open documents"));
    commands.addControl(QStringLiteral("cboMultiSearch"), cboMultiSearch);
    commands.addControl(QStringLiteral("chkMultiSearchRange"), chkMultiSearchRange);
    commands.addControl(QStringLiteral("chkMultiSearchMatchCase"), chkMultiSearchMatchCase);
    commands.addControl(QStringLiteral("chkMultiSearchWholeWord"), chkMultiSearchWholeWord);
}
