/*
 * Reads and edits a QScintilla document by line number through Scintilla messages, using byte
 * positions. The constructor saves the editor's wrap mode, event mask, layout cache and line
 * count, then suspends them. The destructor puts them back, if the editor still exists, and emits
 * textChanged and linesChanged once for the whole batch. In between, each editing method sets
 * changed_ and wraps its change in an UndoStep, and every read goes through rangeBytes and UTF-8
 * conversion.
 */
#include "tools/ui/EditorLines.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

namespace {

using Sci = QsciScintillaBase;

// One step of the undo history for everything done while it lives.
class UndoStep {
public:
    // Scintilla nests begin and end undo actions: a step opened inside another joins the outer
    // one, which removeWholeLines relies on.
    explicit UndoStep(QsciScintilla& editor) : editor_(editor) {
        editor_.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    }
    ~UndoStep() { editor_.SendScintilla(Sci::SCI_ENDUNDOACTION); }
    // Not copyable, since a copy would end the undo action a second time.
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    QsciScintilla& editor_;
};

// Replaces the text between two positions byte for byte (NUL bytes too).
void replaceBytes(QsciScintilla& editor, long from, long to, const QByteArray& bytes) {
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    editor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
}

} // namespace

// lineCount_ is taken before any change, for the destructor's comparison.
EditorLines::EditorLines(QsciScintilla& editor)
    : editor_(editor), alive_(&editor), wrapMode_(editor.SendScintilla(Sci::SCI_GETWRAPMODE)),
      modificationEvents_(editor.SendScintilla(Sci::SCI_GETMODEVENTMASK)),
      layoutCache_(editor.SendScintilla(Sci::SCI_GETLAYOUTCACHE)), lineCount_(count()) {
    // Every change walks the editor's cache of laid-out lines, which a tall
    // rectangle fills with one entry per line (quadratic in the block's
    // height): kept to the caret's line for the batch, a change costs the
    // same whatever the height.
    editor_.SendScintilla(Sci::SCI_SETLAYOUTCACHE, long(Sci::SC_CACHE_CARET));
    // Only a wrapping editor is switched here, and only that editor is switched back.
    if (wrapMode_ != Sci::SC_WRAP_NONE)
        editor_.SendScintilla(Sci::SCI_SETWRAPMODE, long(Sci::SC_WRAP_NONE));
    // An event mask of zero stops Scintilla's modification notifications for the batch, so
    // QScintilla has no change to answer.
    editor_.SendScintilla(Sci::SCI_SETMODEVENTMASK, 0L);
}

EditorLines::~EditorLines() {
    // The editor was destroyed during the batch, so there is nothing to restore or signal.
    if (!alive_)
        return;
    editor_.SendScintilla(Sci::SCI_SETMODEVENTMASK, modificationEvents_);
    editor_.SendScintilla(Sci::SCI_SETLAYOUTCACHE, layoutCache_);
    if (wrapMode_ != Sci::SC_WRAP_NONE)
        editor_.SendScintilla(Sci::SCI_SETWRAPMODE, wrapMode_);
    // What the unreported changes would have said, once.
    if (changed_) {
        emit editor_.textChanged();
        // The comparison is with the count at the start; for example, a line replaced in place
        // leaves the count unchanged and sends no linesChanged.
        if (count() != lineCount_)
            emit editor_.linesChanged();
    }
}

int EditorLines::count() const {
    return int(editor_.SendScintilla(Sci::SCI_GETLINECOUNT));
}

long EditorLines::start(int line) const {
    return editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long EditorLines::end(int line) const {
    return editor_.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

// An empty or reversed range gives empty bytes without asking the editor.
QByteArray EditorLines::rangeBytes(long from, long to) const {
    if (to <= from)
        return QByteArray();
    // SCI_GETTEXTRANGE writes a terminating NUL after the text, so the buffer has one byte more,
    // which is chopped off afterwards. For example, from 10 to 14 asks for 5 bytes and keeps 4.
    QByteArray bytes(qsizetype(to - from + 1), '\0');
    editor_.SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return bytes;
}

QString EditorLines::range(long from, long to) const {
    return QString::fromUtf8(rangeBytes(from, to));
}

QString EditorLines::text(int line) const {
    return range(start(line), end(line));
}

QStringList EditorLines::texts(int first, int last) const {
    QStringList lines;
    // qMax keeps a reversed range (last before first) from reserving a negative size, and the loop
    // then adds nothing.
    lines.reserve(qMax(0, last - first + 1));
    for (int line = first; line <= last; ++line)
        lines << text(line);
    return lines;
}

void EditorLines::replaceRange(long from, long to, const QString& text) {
    replaceRangeBytes(from, to, text.toUtf8());
}

void EditorLines::replaceRangeBytes(long from, long to, const QByteArray& bytes) {
    changed_ = true;
    UndoStep step(editor_);
    replaceBytes(editor_, from, to, bytes);
}

bool EditorLines::replace(int line, const QString& text) {
    const long from = start(line);
    const long to = end(line);
    const QByteArray bytes = text.toUtf8();
    // The length is compared first, so the text is read back only when it could match. For
    // example, a line "abc" set to "abc" gives false and no undo step, while "abd" replaces it.
    if (to - from == bytes.size() && range(from, to).toUtf8() == bytes)
        return false;
    changed_ = true;
    UndoStep step(editor_);
    replaceBytes(editor_, from, to, bytes);
    return true;
}

void EditorLines::overwrite(int line, const QString& text) {
    replaceRange(start(line), end(line), text);
}

void EditorLines::insertBefore(int line, const QString& text) {
    changed_ = true;
    UndoStep step(editor_);
    if (line >= count()) {
        const long length = editor_.SendScintilla(Sci::SCI_GETLENGTH);
        replaceBytes(editor_, length, length, (lineBreak() + text).toUtf8());
        return;
    }
    // Otherwise the text and its line break go at the line's start, pushing that line down by one.
    const long at = start(line);
    replaceBytes(editor_, at, at, (text + lineBreak()).toUtf8());
}

void EditorLines::remove(int line) {
    const long from = start(line);
    // Deleting up to the next line's start takes the line break too. The last line ends at its
    // text, so the break before it stays.
    const long to = line + 1 < count() ? start(line + 1) : end(line);
    // An empty last line leaves nothing to delete: no change and no undo step.
    if (to <= from)
        return;
    changed_ = true;
    UndoStep step(editor_);
    editor_.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
}

void EditorLines::removeWhole(int line) {
    const bool last = line + 1 >= count();
    // For a last line that is not the first, starting at the previous line's end takes the break
    // before it. In "a\nb", removeWhole(1) deletes bytes 1 to 3 and leaves "a".
    const long from = last && line > 0 ? end(line - 1) : start(line);
    const long to = last ? end(line) : start(line + 1);
    if (to <= from)
        return;
    changed_ = true;
    UndoStep step(editor_);
    editor_.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
}

void EditorLines::removeWholeLines(const QList<int>& lines) {
    if (lines.isEmpty())
        return;
    UndoStep step(editor_);
    for (const int line : lines)
        removeWhole(line);
}

QString EditorLines::lineBreak() const {
    // SC_EOL_CRLF gives "\r\n", SC_EOL_CR gives "\r", and any other mode gives "\n".
    switch (editor_.SendScintilla(Sci::SCI_GETEOLMODE)) {
    case Sci::SC_EOL_CRLF:
        return QStringLiteral("\r\n");
    case Sci::SC_EOL_CR:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\n");
    }
}

void EditorLines::select(long anchor, long caret) {
    editor_.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void EditorLines::selectLines(int first, int last) {
    // The selection runs from the first line's start to the last line's end, without its line
    // break.
    select(start(first), end(last));
}
