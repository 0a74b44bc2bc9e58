#include "tools/ui/SciSearchReplace.h"

#include "platform/Prompter.h"
#include "tools/LineRegex.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorLines.h"
#include "tools/ui/SearchReplace.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <memory>

namespace {

using Sci = QsciScintillaBase;

long send(QsciScintilla* editor, unsigned int message, unsigned long w = 0, long l = 0) {
    return editor->SendScintilla(message, w, l);
}

void remember(QStringList& history, const QString& text) {
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > 20)
        history.removeLast();
}

// Where a forward search goes on after a match, so that no empty match is
// taken twice at one place: after an empty match the search moves one
// character on (a line break of two characters counts as one), and an empty
// match right where the previous match ended is passed over.
class ForwardSteps {
public:
    ForwardSteps(QsciScintilla* editor, qsizetype from) : editor_(editor), position_(from) {}

    qsizetype position() const { return position_; }
    // An empty match where the last one ended: the search moves on instead.
    bool passOver(qsizetype at, qsizetype matched) {
        if (matched != 0 || at != barred_)
            return false;
        // At the very end there is no character to move past: the search ends.
        position_ = std::max(characterAfter(at), at + 1);
        barred_ = -1;
        return true;
    }
    // The match at `at` now spans `written` bytes (the same as it had when
    // it was left alone). False when nothing is left to search.
    bool moveOn(qsizetype at, qsizetype matched, qsizetype written, qsizetype last) {
        const qsizetype end = at + written;
        if (matched == 0) {
            if (end >= last)
                return false;
            position_ = characterAfter(end);
            barred_ = -1;
        } else {
            position_ = end;
            barred_ = end;
        }
        return true;
    }

private:
    qsizetype characterAfter(qsizetype at) const {
        return send(editor_, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(at));
    }
    QsciScintilla* editor_;
    qsizetype position_;
    qsizetype barred_ = -1;
};

// Shows how far a long Replace All has come, once it has run for a while,
// and lets the user cancel it. Between looks the window answers.
class ReplaceProgress {
public:
    ReplaceProgress(QString label, int shownAfterMs, QWidget* parent)
        : label_(std::move(label)), shownAfterMs_(shownAfterMs), parent_(parent) {
        clock_.start();
    }
    // False once the user cancelled.
    bool carryOn(qsizetype done, qsizetype total) {
        const qint64 now = clock_.elapsed();
        if (now < nextLook_)
            return true;
        // A few looks a second: the clock costs little, the events more.
        nextLook_ = now + 50;
        if (!dialog_) {
            if (now < shownAfterMs_)
                return true;
            dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0, 1000,
                                                        parent_);
            dialog_->setWindowTitle(QStringLiteral("OrbIDE"));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            dialog_->show();
        }
        dialog_->setValue(int(1000.0 * double(done) / double(qMax<qsizetype>(total, 1))));
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

private:
    QString label_;
    int shownAfterMs_;
    QWidget* parent_;
    QElapsedTimer clock_;
    qint64 nextLook_ = 0;
    std::unique_ptr<QProgressDialog> dialog_;
};

// Everything changed while it lives is one step of the editor's undo history.
class OneUndoStep {
public:
    explicit OneUndoStep(QsciScintilla* editor) : editor_(editor) {
        send(editor, Sci::SCI_BEGINUNDOACTION);
    }
    ~OneUndoStep() {
        if (editor_)
            send(editor_, Sci::SCI_ENDUNDOACTION);
    }
    OneUndoStep(const OneUndoStep&) = delete;
    OneUndoStep& operator=(const OneUndoStep&) = delete;

private:
    QPointer<QsciScintilla> editor_;
};

} // namespace

int TSciSearchReplace::searchFlags() const {
    int flags =
        (CaseSensitive ? SearchFlags::MatchCase : 0) | (WholeWords ? SearchFlags::WholeWords : 0);
    if (RegularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    return flags;
}

bool TSciSearchReplace::findMatch(qsizetype start, qsizetype end, qsizetype& at,
                                  qsizetype& length) {
    const QByteArray bytes = SearchText.toUtf8();
    send(Editor, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    send(Editor, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    send(Editor, Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(searchFlags()));
    at = Editor->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(bytes.size()),
                               bytes.constData());
    if (at < 0)
        return false;
    length = send(Editor, Sci::SCI_GETTARGETEND) - at;
    return true;
}

QString TSciSearchReplace::textAt(qsizetype at, qsizetype length) const {
    QByteArray bytes(length + 1, '\0');
    Editor->SendScintilla(Sci::SCI_GETTEXTRANGE, long(at), long(at + length), bytes.data());
    return QString::fromUtf8(bytes.constData(), length);
}

void TSciSearchReplace::selectMatch(qsizetype at, qsizetype length) {
    const int line = int(send(Editor, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at)));
    send(Editor, Sci::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
    send(Editor, Sci::SCI_SETSEL, static_cast<unsigned long>(at), long(at + length));
    send(Editor, Sci::SCI_SCROLLCARET);
    FoundText = textAt(at, length);
}

qsizetype TSciSearchReplace::replaceMatch(qsizetype at, qsizetype length) {
    const QByteArray bytes = ReplaceText.toUtf8();
    send(Editor, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(at));
    send(Editor, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(at + length));
    // With a regular expression, \1 and the like stand for the groups of the
    // search that found this match.
    const unsigned int message =
        RegularExpression ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
    return Editor->SendScintilla(message, static_cast<unsigned long>(bytes.size()),
                                 bytes.constData());
}

qsizetype TSciSearchReplace::replaceAll(qsizetype first, qsizetype last) {
    const QPointer<QsciScintilla> editor = Editor;
    ReplaceProgress progress(
        QStringLiteral("Replacing \"%1\" with \"%2\"...").arg(SearchText, ReplaceText),
        progressShownAfterMs_, Editor->window());
    // The editor reports the change once, at the end; no match is selected
    // or scrolled to on the way.
    EditorLines lines(*Editor);
    const OneUndoStep step(Editor);
    const auto carryOn = [&](qsizetype position) {
        return progress.carryOn(position - first, last - first) && editor;
    };
    if (RegularExpression)
        return replaceAllByLines(lines, first, last, carryOn);
    qsizetype count = 0;
    ForwardSteps steps(Editor, first);
    while (steps.position() <= last) {
        qsizetype at = -1;
        qsizetype matched = 0;
        if (!findMatch(steps.position(), last, at, matched))
            break;
        if (steps.passOver(at, matched))
            continue;
        if (count == 0)
            FoundText = textAt(at, matched);
        const qsizetype written = replaceMatch(at, matched);
        last += written - matched;
        ++count;
        if (!steps.moveOn(at, matched, written, last) || !carryOn(steps.position()))
            break;
    }
    return count;
}

qsizetype TSciSearchReplace::replaceAllByLines(EditorLines& lines, qsizetype first, qsizetype& last,
                                               const std::function<bool(qsizetype)>& carryOn) {
    // Line by line, each line whole, so that every match is judged with the
    // characters before it; the matches of a line are replaced from its end
    // so the earlier ones keep their places.
    const LineRegex regex(SearchText, CaseSensitive);
    if (!regex.valid())
        return 0;
    const QByteArray replacement = ReplaceText.toUtf8();
    qsizetype count = 0;
    int line = int(send(Editor, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(first)));
    while (line < lines.count()) {
        const qsizetype start = lines.start(line);
        if (start > last)
            break;
        const qsizetype end = lines.end(line);
        const QByteArray text = lines.rangeBytes(long(start), long(end));
        const QList<LineRegex::Match> found =
            regex.matches(text, qMax(first, start) - start, qMin(last, end) - start);
        qsizetype grown = 0;
        for (auto m = found.crbegin(); m != found.crend(); ++m) {
            const QByteArray with = LineRegex::substitute(replacement, text, *m);
            lines.replaceRangeBytes(long(start + m->start), long(start + m->end), with);
            grown += with.size() - (m->end - m->start);
        }
        if (count == 0 && !found.isEmpty())
            FoundText = QString::fromUtf8(
                text.mid(found.first().start, found.first().end - found.first().start));
        count += found.size();
        last += grown;
        // A replacement may have brought line breaks of its own.
        const qsizetype next = end + grown;
        line = int(send(Editor, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(next))) + 1;
        if (!carryOn(next))
            break;
    }
    return count;
}

bool TSciSearchReplace::DoSearchReplaceText(bool replace, bool backwards,
                                            Confirmation confirmation) {
    ReplacedCount = -1;
    if (!Editor || SearchText.isEmpty())
        return false;
    const qsizetype length = send(Editor, Sci::SCI_GETLENGTH);
    qsizetype first = 0;
    qsizetype last = length;
    if (scopeStart_ >= 0) {
        first = qBound<qsizetype>(0, scopeStart_, length);
        last = qBound<qsizetype>(first, scopeEnd_, length);
    }
    qsizetype position = backwards ? last : first;
    if (SearchFromCaret) {
        const qsizetype selStart = send(Editor, Sci::SCI_GETSELECTIONSTART);
        const qsizetype selEnd = send(Editor, Sci::SCI_GETSELECTIONEND);
        // From the far side of the selection, so a selected match counts
        // too; otherwise from its near side, past it.
        const bool overSelection =
            includeSelection_ || (replace && confirmation == Confirmation::ReplaceWithoutAsking);
        const qsizetype from =
            overSelection ? (backwards ? selEnd : selStart) : (backwards ? selStart : selEnd);
        position = qBound(first, from, last);
    }
    if (replace && confirmation == Confirmation::ReplaceWithoutAsking) {
        ReplacedCount = replaceAll(backwards ? first : position, last);
        return ReplacedCount > 0;
    }
    bool found = false;
    ForwardSteps steps(Editor, position);
    for (;;) {
        qsizetype at = -1;
        qsizetype matched = 0;
        if (!backwards)
            position = steps.position();
        if (backwards ? position < first : position > last)
            break;
        if (!findMatch(position, backwards ? first : last, at, matched))
            break;
        if (!backwards && steps.passOver(at, matched))
            continue;
        found = true;
        selectMatch(at, matched);
        if (!replace)
            break;
        PromptAnswer answer = PromptAnswer::Yes;
        if (confirmation == Confirmation::PromptEachReplacement)
            answer = prompter_.message(QStringLiteral("Replace this occurrence of \"%1\" with "
                                                      "\"%2\"?")
                                           .arg(FoundText, ReplaceText),
                                       PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel)
            break;
        qsizetype written = matched;
        if (answer == PromptAnswer::Yes) {
            written = replaceMatch(at, matched);
            last += written - matched;
            send(Editor, Sci::SCI_SETSEL, static_cast<unsigned long>(at), long(at + written));
        }
        if (backwards) {
            // Matches ending by the start of this one come next.
            if (matched == 0 && at <= first)
                break;
            position = matched == 0
                           ? send(Editor, Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(at))
                           : at;
        } else if (!steps.moveOn(at, matched, written, last)) {
            break;
        }
    }
    return found;
}

void TSciSearchReplace::showDialog(bool replace, QWidget* parent) {
    TfrmSearchReplace dialog(replace, parent);
    dialog.setSearchText(SearchText, SearchHistory);
    dialog.setReplaceText(ReplaceText, ReplaceHistory);
    dialog.setOptions({CaseSensitive, WholeWords, SearchBackwards, SearchFromCaret, SelectionOnly,
                       RegularExpression});
    if (dialog.exec() != QDialog::Accepted || !Editor)
        return;
    SearchText = dialog.searchText();
    ReplaceText = dialog.replaceText();
    remember(SearchHistory, SearchText);
    if (replace)
        remember(ReplaceHistory, ReplaceText);
    const TfrmSearchReplace::Options options = dialog.options();
    CaseSensitive = options.caseSensitive;
    WholeWords = options.wholeWords;
    SearchBackwards = options.backwards;
    SearchFromCaret = options.fromCaret;
    SelectionOnly = options.selectionOnly;
    RegularExpression = options.regularExpression;
    if (SearchText.isEmpty())
        return;
    const bool replaceAll = dialog.outcome() == TfrmSearchReplace::ReplaceAll;
    // "Selected text only" keeps the search within the selection the dialog
    // was opened over; without it, or without a selection, the whole text.
    clearSelectionScope();
    const bool fromCaret = SearchFromCaret;
    if (SelectionOnly && send(Editor, QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0) {
        setSelectionScope(send(Editor, QsciScintillaBase::SCI_GETSELECTIONSTART),
                          send(Editor, QsciScintillaBase::SCI_GETSELECTIONEND));
        SearchFromCaret = false;
    }
    if (replaceAll) {
        SearchFromCaret = false;
        if (beforeReplaceAll_)
            beforeReplaceAll_();
        if (!Editor)
            return;
    }
    // Replace starts at the selection's start: the match the dialog was
    // filled from is offered first.
    includeSelection_ = replace && !replaceAll;
    const bool found = DoSearchReplaceText(replace, SearchBackwards,
                                           replaceAll ? Confirmation::ReplaceWithoutAsking
                                                      : Confirmation::PromptEachReplacement);
    includeSelection_ = false;
    SearchFromCaret = fromCaret;
    clearSelectionScope();
    if (!found)
        prompter_.message(QStringLiteral("Search text \"%1\" not found.").arg(SearchText));
}
