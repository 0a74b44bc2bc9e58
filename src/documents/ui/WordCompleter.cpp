/*
 * Runs the editor's autocompletion list from Scintilla notifications. Each added character, or one
 * deleted while the list is open, calls refresh. refresh reads the word before the caret from the
 * document buffer, then either narrows the last word list or scans the document again. userChose_
 * records whether the user moved into the list, which decides what Enter does in keyArriving.
 * inputDepth_, raised by InputScope while a key is handled or while the list is shown or closed
 * here, lets selectionMoved ignore moves the user did not make.
 */
#include "documents/ui/WordCompleter.h"

#include "documents/WordCompletion.h"
#include "documents/ui/OrbEditor.h"

#include <QKeyEvent>

#include <cstdint>

using Sci = QsciScintillaBase;

WordCompleter::WordCompleter(OrbEditor* editor) : QObject(editor), editor_(editor) {
    connect(editor_, &Sci::SCN_CHARADDED, this, &WordCompleter::refresh);
    // The list stays open while letters are deleted, so deletions rebuild it too.
    connect(editor_, &Sci::SCN_AUTOCCHARDELETED, this, &WordCompleter::refresh);
    connect(editor_, &Sci::SCN_AUTOCSELECTIONCHANGE, this, &WordCompleter::selectionMoved);
}

void WordCompleter::setEnabled(bool on) {
    // Closing happens first, while the list can still be cancelled. Turning completion on shows
    // nothing until the next character.
    if (!on)
        close();
    enabled_ = on;
}

WordCompleter::InputScope::InputScope(WordCompleter& completer, const QKeyEvent* key)
    : completer_(completer) {
    // Enter is judged before the depth rises, before the editor sees the key.
    if (key != nullptr)
        completer_.keyArriving(*key);
    ++completer_.inputDepth_;
}

WordCompleter::InputScope::~InputScope() {
    --completer_.inputDepth_;
}

bool WordCompleter::listShown() const {
    return editor_->SendScintilla(Sci::SCI_AUTOCACTIVE) != 0;
}

void WordCompleter::keyArriving(const QKeyEvent& key) {
    if (!listShown()) {
        // A choice made in an earlier list does not carry over.
        userChose_ = false;
        return;
    }
    // The keypad's keys count as the same keys; any other modifier makes
    // them editing keys, which close the list.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        userChose_ = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A list nobody looked into must not eat the line break.
        if (!userChose_)
            close();
        break;
    default:
        break;
    }
}

void WordCompleter::selectionMoved() {
    // Outside any scope, the move came from a click.
    if (inputDepth_ == 0)
        userChose_ = true;
}

void WordCompleter::refresh() {
    if (!enabled_)
        return;
    const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // A non-empty selection is never completed.
    if (editor_->SendScintilla(Sci::SCI_GETANCHOR) != caret) {
        close();
        return;
    }
    const auto* data =
        static_cast<const char*>(editor_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    // Positions are byte offsets into this buffer; a null pointer gives empty text.
    const QByteArrayView text(data, data != nullptr ? editor_->documentLength() : 0);
    const qsizetype start = WordCompletion::wordStartBefore(text, caret);
    const QByteArrayView typed = text.sliced(start, caret - start);
    // With kCharactersBeforeList at 1, only an empty word closes the list.
    if (typed.size() < kCharactersBeforeList) {
        close();
        return;
    }

    const QString typedWord = QString::fromUtf8(typed);
    // Typing on from "pr" at offset 40 to "prin" at 40 narrows the stored words without a rescan.
    // Deleting back to "p" is shorter than the root, so the text is scanned again.
    const bool narrowing =
        listShown() && start == rootStart_ && typed.size() >= root_.size() &&
        typed.first(root_.size())
                .compare(root_, kIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    QStringList words;
    if (narrowing) {
        words = WordCompletion::narrowed(rootWords_, typedWord, kIgnoreCase);
    } else {
        rootWords_ = WordCompletion::wordsBeginningWith(text, typed, start, kIgnoreCase);
        root_ = typed.toByteArray();
        rootStart_ = start;
        words = rootWords_;
    }
    if (!WordCompletion::worthOffering(words, typedWord)) {
        close();
        return;
    }
    // Typing moves the list to the entry of what is typed: the choice is the
    // list's again.
    userChose_ = false;
    // An open list with the same words is not sent again.
    if (!listShown() || words != shown_)
        show(words, int(typed.size()));
}

void WordCompleter::show(const QStringList& words, int typedLength) {
    // Showing moves the list's selection; the scope keeps that from counting as the user's choice.
    const InputScope showing(*this, nullptr);
    editor_->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, long(kIgnoreCase));
    // The list stays while letters are taken back; it is closed here.
    editor_->SendScintilla(Sci::SCI_AUTOCSETCANCELATSTART, 0L);
    editor_->SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, long(' '));
    // Scintilla trusts this order, so the words must already come sorted.
    editor_->SendScintilla(Sci::SCI_AUTOCSETORDER, long(Sci::SC_ORDER_PRESORTED));
    const QByteArray list = words.join(u' ').toUtf8();
    // The typed length tells Scintilla how many bytes an accepted entry replaces.
    editor_->SendScintilla(Sci::SCI_AUTOCSHOW, uintptr_t(typedLength), list.constData());
    shown_ = words;
    userChose_ = false;
}

void WordCompleter::close() {
    shown_.clear();
    // Offset -1 matches no word start, so the next refresh scans anew.
    rootStart_ = -1;
    if (listShown()) {
        const InputScope closing(*this, nullptr);
        editor_->SendScintilla(Sci::SCI_AUTOCCANCEL);
    }
}
