#include "tools/ui/SciSearchReplace.h"

#include "platform/Prompter.h"
#include "tools/TextFinder.h"
#include "tools/ui/SearchReplace.h"

#include <Qsci/qsciscintilla.h>

namespace {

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

} // namespace

int TSciSearchReplace::searchFlags() const {
    int flags =
        (CaseSensitive ? SearchFlags::MatchCase : 0) | (WholeWords ? SearchFlags::WholeWords : 0);
    if (RegularExpression)
        flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
    return flags;
}

bool TSciSearchReplace::findMatch(qsizetype start, qsizetype end, qsizetype& at,
                                  qsizetype& length) {
    const QByteArray bytes = SearchText.toUtf8();
    send(Editor, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    send(Editor, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    send(Editor, QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(searchFlags()));
    at = Editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                               static_cast<unsigned long>(bytes.size()), bytes.constData());
    if (at < 0)
        return false;
    length = send(Editor, QsciScintillaBase::SCI_GETTARGETEND) - at;
    return true;
}

void TSciSearchReplace::selectMatch(qsizetype at, qsizetype length) {
    const int line =
        int(send(Editor, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at)));
    send(Editor, QsciScintillaBase::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
    send(Editor, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(at), long(at + length));
    send(Editor, QsciScintillaBase::SCI_SCROLLCARET);
    QByteArray bytes(length + 1, '\0');
    Editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, long(at), long(at + length),
                          bytes.data());
    FoundText = QString::fromUtf8(bytes.constData(), length);
}

qsizetype TSciSearchReplace::replaceMatch(qsizetype at, qsizetype length) {
    const QByteArray bytes = ReplaceText.toUtf8();
    send(Editor, QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(at));
    send(Editor, QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(at + length));
    const unsigned int message = RegularExpression ? QsciScintillaBase::SCI_REPLACETARGETRE
                                                   : QsciScintillaBase::SCI_REPLACETARGET;
    return Editor->SendScintilla(message, static_cast<unsigned long>(bytes.size()),
                                 bytes.constData());
}

bool TSciSearchReplace::DoSearchReplaceText(bool replace, bool backwards,
                                            Confirmation confirmation) {
    if (!Editor || SearchText.isEmpty())
        return false;
    const qsizetype length = send(Editor, QsciScintillaBase::SCI_GETLENGTH);
    qsizetype first = 0;
    qsizetype last = length;
    if (scopeStart_ >= 0) {
        first = qBound<qsizetype>(0, scopeStart_, length);
        last = qBound<qsizetype>(first, scopeEnd_, length);
    }
    qsizetype position = backwards ? last : first;
    if (SearchFromCaret) {
        const qsizetype selStart = send(Editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
        const qsizetype selEnd = send(Editor, QsciScintillaBase::SCI_GETSELECTIONEND);
        position = backwards ? qBound(first, selStart, last) : qBound(first, selEnd, last);
    }
    bool found = false;
    const bool grouped = replace && confirmation == Confirmation::ReplaceWithoutAsking;
    if (grouped)
        send(Editor, QsciScintillaBase::SCI_BEGINUNDOACTION);
    for (;;) {
        qsizetype at = -1;
        qsizetype matched = 0;
        if (backwards ? position < first : position > last)
            break;
        if (!findMatch(position, backwards ? first : last, at, matched))
            break;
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
        qsizetype stepped = matched;
        if (answer == PromptAnswer::Yes) {
            stepped = replaceMatch(at, matched);
            last += stepped - matched;
            send(Editor, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(at),
                 long(at + stepped));
        }
        if (backwards)
            position = matched == 0 ? at - 1 : at;
        else
            position = at + (stepped == 0 && matched == 0 ? 1 : stepped);
    }
    if (grouped)
        send(Editor, QsciScintillaBase::SCI_ENDUNDOACTION);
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
    if (replaceAll)
        SearchFromCaret = false;
    const bool found = DoSearchReplaceText(replace, SearchBackwards,
                                           replaceAll ? Confirmation::ReplaceWithoutAsking
                                                      : Confirmation::PromptEachReplacement);
    SearchFromCaret = fromCaret;
    clearSelectionScope();
    if (!found)
        prompter_.message(QStringLiteral("Search text \"%1\" not found.").arg(SearchText));
}
