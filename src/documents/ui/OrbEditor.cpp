/*
 * Wraps QScintilla as a document's editor. Text goes in and out as raw UTF-8 through Scintilla
 * messages that carry explicit lengths, so NUL bytes survive. Each typed character reaches
 * closeAfterCharacter through SCN_CHARADDED, which may insert a matching closer marked with a
 * hidden indicator or, in markup, a closing tag. Undo and redo, whether run as commands, by key or
 * by Scintilla's own message, silence modification events for the step and report it once
 * afterwards. Key, mouse and wheel input pass first through the optional OrbEditorEvents handler,
 * which can keep them from the editor and hears of them afterwards.
 */
#include "documents/ui/OrbEditor.h"

#include "documents/ui/WordCompleter.h"

#include <Qsci/qscicommandset.h>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cstdint>

namespace {

// HTML void elements never get a closing tag.
bool isVoidElement(const QString& name) {
    // Built once on first use; the lookup ignores letter case, so "BR" and "br" both count as
    // void.
    static const QStringList voids = {
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),
        QStringLiteral("col"),   QStringLiteral("embed"),  QStringLiteral("hr"),
        QStringLiteral("img"),   QStringLiteral("input"),  QStringLiteral("link"),
        QStringLiteral("meta"),  QStringLiteral("param"),  QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),    QStringLiteral("keygen"),
        QStringLiteral("frame"), QStringLiteral("isindex")};
    return voids.contains(name, Qt::CaseInsensitive);
}

// Bytes from 0x80 up count as word bytes, so every byte of a multi-byte UTF-8 character, as in
// "é", is taken as part of a word.
bool isWordByte(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

} // namespace

OrbEditor::OrbEditor(QWidget* parent) : QsciScintilla(parent) {
    // Documents are decoded when they are opened, so the editor always holds UTF-8.
    setUtf8(true);
    // New text gets LF line breaks until the document sets its own style.
    setLineBreakStyle(LineBreakStyle::LF);
    // The null lexer leaves the text unstyled until a language's lexer is chosen.
    setLexerName(QStringLiteral("null"));

    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginLineNumbers(kLineNumberMargin, true);
    // Sizes the margin for the empty document: two digits plus one, the width of "999".
    fitLineNumberMargin();

    // The component's own completion stays off: it cannot tell the word
    // typed from an entry worth taking, and its list would take Enter.
    setAutoCompletionSource(AcsNone);
    // A threshold of -1 keeps the component's list from opening however many characters are typed;
    // WordCompleter does the completing instead.
    setAutoCompletionThreshold(-1);
    wordCompleter_ = new WordCompleter(this);

    // Defined hidden, the marks on inserted closers are never drawn; closeAfterCharacter only
    // reads them.
    indicatorDefine(HiddenIndicator, kAutoCloserIndicator);
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &OrbEditor::closeAfterCharacter);
    // The margin's width in pixels depends on both the zoom and the line count, so a change in
    // either refits it.
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, &OrbEditor::fitLineNumberMargin);
    connect(this, &QsciScintilla::linesChanged, this, &OrbEditor::fitLineNumberMargin);
    // Every change notification passes through here, so a multi-step undo or redo started outside
    // undo() and redo() is caught at its first change.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int modificationType) { holdReportsOfUndoStep(modificationType); });
}

// undo() and redo() clear the event mask before they start, so their changes never arrive here.
// Only a step run by Scintilla's own message does. Its first change, with SC_MULTISTEPUNDOREDO set
// and not the last-step flag, clears the mask. A one-change step, or one already held, passes
// through untouched.
void OrbEditor::holdReportsOfUndoStep(int modificationType) {
    // A step of several changes being undone or redone some other way than
    // by undo() and redo() (a script sending the editor's own message): its
    // first change was reported, the rest are held.
    if (holdingUndoReports_ || !(modificationType & SC_MULTISTEPUNDOREDO) ||
        (modificationType & SC_LASTSTEPINUNDOREDO))
        return;
    holdingUndoReports_ = true;
    // The mask is saved so that reportHeldUndoStep restores exactly what was set, not a default.
    heldEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    // With a zero timeout this runs once control returns to the event loop, after the whole step
    // has been applied.
    QTimer::singleShot(0, this, &OrbEditor::reportHeldUndoStep);
}

void OrbEditor::reportHeldUndoStep() {
    // A queued call that finds nothing held does nothing, so a stray second call leaves the mask
    // alone.
    if (!holdingUndoReports_)
        return;
    holdingUndoReports_ = false;
    SendScintilla(SCI_SETMODEVENTMASK, heldEventMask_);
    // The held changes were never reported, so textChanged and linesChanged go out once for the
    // whole step.
    emit textChanged();
    emit linesChanged();
}

void OrbEditor::withReportsHeld(unsigned int message) {
    // The line count from before is compared at the end, so linesChanged goes out only when the
    // step added or removed lines.
    const int lineCount = lines();
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    // Wrapped, each change lays out its line again at once; unwrapped for
    // the step, only what is shown is wrapped afterwards.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, long(SC_WRAP_NONE));
    // SCI_UNDO or SCI_REDO runs the whole step with no modification events sent.
    SendScintilla(message);
    if (wrap != SC_WRAP_NONE) {
        SendScintilla(SCI_SETWRAPMODE, wrap);
        // Brings the caret back into view once wrapping is restored.
        SendScintilla(SCI_SCROLLCARET);
    }
    // The mask is restored before the signals, so changes their receivers make are reported as
    // usual.
    SendScintilla(SCI_SETMODEVENTMASK, events);
    emit textChanged();
    if (lines() != lineCount)
        emit linesChanged();
}

void OrbEditor::undo() {
    if (isUndoAvailable())
        withReportsHeld(SCI_UNDO);
}

void OrbEditor::redo() {
    if (isRedoAvailable())
        withReportsHeld(SCI_REDO);
}

void OrbEditor::setDocumentText(const QString& text) {
    // Converted to UTF-8 once. APPENDTEXT takes its byte count, so a NUL inside the text is kept
    // instead of ending it.
    const QByteArray bytes = text.toUtf8();
    // With word wrap on, Scintilla lays out every inserted line at once (20 s
    // for a million lines); switched on afterwards, it wraps only what is shown.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, long(SC_WRAP_NONE));
    // CLEARALL and APPENDTEXT inside one undo action let a single undo bring back the old text.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, uintptr_t(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, wrap);
}

QByteArray OrbEditor::documentBytes() const {
    const int length = documentLength();
    // SCI_GETCHARACTERPOINTER gives the document as one contiguous buffer, of which exactly
    // documentLength bytes are copied; an empty document gives an empty array.
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    if (data == nullptr || length <= 0)
        return QByteArray();
    return QByteArray(data, length);
}

QString OrbEditor::documentText() const {
    const int length = documentLength();
    // Same buffer as documentBytes, decoded from UTF-8 instead of copied raw.
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    if (data == nullptr || length <= 0)
        return QString();
    return QString::fromUtf8(data, length);
}

int OrbEditor::documentLength() const {
    return int(SendScintilla(SCI_GETLENGTH));
}

void OrbEditor::setLineBreakStyle(LineBreakStyle style) {
    switch (style) {
    case LineBreakStyle::CRLF:
        SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
        break;
    case LineBreakStyle::CR:
        SendScintilla(SCI_SETEOLMODE, SC_EOL_CR);
        break;
    case LineBreakStyle::LF:
        SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
        break;
    }
}

LineBreakStyle OrbEditor::lineBreakStyle() const {
    // Any mode other than CRLF or CR is read as LF.
    switch (SendScintilla(SCI_GETEOLMODE)) {
    case SC_EOL_CRLF:
        return LineBreakStyle::CRLF;
    case SC_EOL_CR:
        return LineBreakStyle::CR;
    default:
        return LineBreakStyle::LF;
    }
}

void OrbEditor::setLexerName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    // Scintilla takes the name as a NUL-terminated byte string in lParam.
    SendScintilla(SCI_SETLEXERLANGUAGE, uintptr_t(0), bytes.constData());
}

QString OrbEditor::lexerName() const {
    char name[128] = {};
    // A first call without a buffer only asks the name's length. A name too long for the 128-byte
    // buffer with its terminator gives an empty string.
    const long length = SendScintilla(SCI_GETLEXERLANGUAGE, 0UL, static_cast<void*>(nullptr));
    if (length <= 0 || length >= long(sizeof(name)))
        return QString();
    SendScintilla(SCI_GETLEXERLANGUAGE, 0UL, static_cast<void*>(name));
    return QString::fromUtf8(name, int(length));
}

QString OrbEditor::textRange(int start, int end) const {
    if (end <= start)
        return QString();
    // One byte more than the range holds the NUL that SCI_GETTEXTRANGE writes; the decode leaves
    // it out. For start 10 and end 14 the buffer is 5 bytes and 4 are decoded.
    QByteArray buffer(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, long(start), long(end), buffer.data());
    return QString::fromUtf8(buffer.constData(), end - start);
}

int OrbEditor::positionNearPoint(const QPoint& point) const {
    // SCI_POSITIONFROMPOINTCLOSE answers -1 when the point is not near any character.
    return int(SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()),
                             long(point.y())));
}

void OrbEditor::setLineNumbersVisible(bool visible) {
    // The flag is kept so that later zoom and line-count changes know whether to refit.
    lineNumbersVisible_ = visible;
    if (visible)
        fitLineNumberMargin();
    else
        setMarginWidth(kLineNumberMargin, 0);
}

bool OrbEditor::lineNumbersVisible() const {
    return lineNumbersVisible_;
}

void OrbEditor::fitLineNumberMargin() {
    if (!lineNumbersVisible_)
        return;
    // Never fewer than two digits: 5 lines give "999", and 1234 lines give four digits and
    // "99999".
    const int digits = qMax(2, int(QString::number(qMax(1, lines())).size()));
    // One digit more than needed leaves room between the numbers and the text.
    setMarginWidth(kLineNumberMargin, QString(digits + 1, u'9'));
}

int OrbEditor::zoom() const {
    return int(SendScintilla(SCI_GETZOOM));
}

void OrbEditor::setZoom(int zoom) {
    // Setting the zoom lays the whole document out again, even at the same
    // level, and activating a tab sets it every time.
    if (zoom != this->zoom())
        zoomTo(zoom);
}

void OrbEditor::setWordCompletion(bool on) {
    wordCompleter_->setEnabled(on);
}

bool OrbEditor::wordCompletion() const {
    return wordCompleter_->isEnabled();
}

void OrbEditor::inputMethodEvent(QInputMethodEvent* event) {
    // The scope lasts for the whole call, so WordCompleter treats composed input as typing too,
    // though it has no key event.
    const WordCompleter::InputScope typing(*wordCompleter_, nullptr);
    QsciScintilla::inputMethodEvent(event);
}

void OrbEditor::keyPressEvent(QKeyEvent* event) {
    // The scope covers the handler, the undo keys and the base handling alike, so WordCompleter
    // treats all of them as typing.
    const WordCompleter::InputScope typing(*wordCompleter_, event);
    // The editor's own keys for Undo and Redo take the same way as the commands.
    const QsciCommand* bound = standardCommands()->boundTo(event->key() | int(event->modifiers()));
    // Routing the bound keys through undo() and redo() reports the step once. Left to Scintilla,
    // its first change would be reported and only the rest held.
    const bool undoKey =
        bound && (bound->command() == QsciCommand::Undo || bound->command() == QsciCommand::Redo);
    // The handler goes first; a key it takes reaches neither the undo keys nor the editor.
    if (handler_ != nullptr && handler_->editorKeyPress(event)) {
        event->accept();
    } else if (undoKey) {
        if (bound->command() == QsciCommand::Undo)
            undo();
        else
            redo();
        event->accept();
    } else {
        QsciScintilla::keyPressEvent(event);
    }
    // The handler hears of every key press afterwards, whoever dealt with it.
    if (handler_ != nullptr)
        handler_->editorKeyPressed(event);
}

void OrbEditor::keyReleaseEvent(QKeyEvent* event) {
    QsciScintilla::keyReleaseEvent(event);
    if (handler_ != nullptr)
        handler_->editorKeyReleased(event);
}

void OrbEditor::mousePressEvent(QMouseEvent* event) {
    // A press the handler takes never reaches the editor, but editorMousePressed is still called.
    if (handler_ != nullptr && handler_->editorMousePress(event))
        event->accept();
    else
        QsciScintilla::mousePressEvent(event);
    if (handler_ != nullptr)
        handler_->editorMousePressed(event);
}

void OrbEditor::wheelEvent(QWheelEvent* event) {
    // A wheel event the handler takes never reaches the editor, but editorWheelTurned is still
    // called.
    if (handler_ != nullptr && handler_->editorWheel(event))
        event->accept();
    else
        QsciScintilla::wheelEvent(event);
    if (handler_ != nullptr)
        handler_->editorWheelTurned(event);
}

void OrbEditor::closeAfterCharacter(int character) {
    // SCN_CHARADDED arrives after the character is inserted, so caret is just past it. next is the
    // byte after the caret, and before is the byte in front of the typed one, or 0 at the start of
    // the document.
    const int caret = int(SendScintilla(SCI_GETCURRENTPOS));
    const int next = int(SendScintilla(SCI_GETCHARAT, caret)) & 0xFF;
    const int before = caret >= 2 ? int(SendScintilla(SCI_GETCHARAT, caret - 2)) & 0xFF : 0;
    // A closer is added only when the end, white space or closing punctuation follows, so typing
    // "(" right before a word adds nothing.
    const bool nextFree = next == 0 || next == ' ' || next == '\t' || next == '\r' ||
                          next == '\n' || next == ')' || next == ']' || next == '}' ||
                          next == ';' || next == ',';

    // A closer typed right in front of one the editor inserted steps over it.
    if (next == character && (character == ')' || character == ']' || character == '}' ||
                              character == '"' || character == '\'')) {
        // Only a closer the editor inserted is stepped over: deleting it leaves the typed one,
        // with the caret after it. A ")" typed before one typed by hand stays doubled.
        if (SendScintilla(SCI_INDICATORVALUEAT, kAutoCloserIndicator, caret) != 0) {
            SendScintilla(SCI_DELETERANGE, caret, 1);
            return;
        }
    }

    char closer = 0;
    if (autoCloseBraces_ && nextFree) {
        if (character == '(')
            closer = ')';
        else if (character == '[')
            closer = ']';
        else if (character == '{')
            closer = '}';
    }
    // A quote after a letter is an apostrophe ("don't"), not an opening quote.
    if (autoCloseQuotes_ && (character == '"' || character == '\'') && nextFree &&
        !isWordByte(before))
        closer = char(character);
    if (closer != 0) {
        const char text[2] = {closer, '\0'};
        // The closer goes in at the caret and is marked with the indicator, so typing it later
        // steps over it.
        SendScintilla(SCI_INSERTTEXT, uintptr_t(caret), text);
        SendScintilla(SCI_SETINDICATORCURRENT, kAutoCloserIndicator);
        SendScintilla(SCI_INDICATORFILLRANGE, caret, 1);
        return;
    }
    if (autoCloseTags_ && character == '>')
        closeTag(caret);
}

void OrbEditor::closeTag(int caret) {
    // Only markup has tags; "#include <vector>" must stay as typed.
    const QString lexer = lexerName();
    if (lexer != QLatin1String("hypertext") && lexer != QLatin1String("xml"))
        return;
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, caret));
    const int lineStart = int(SendScintilla(SCI_POSITIONFROMLINE, line));
    // The text from the line start up to, not including, the '>' just typed, so a tag that starts
    // on an earlier line is not closed.
    const QString before = textRange(lineStart, caret - 1);
    const qsizetype open = before.lastIndexOf(u'<');
    if (open < 0)
        return;
    const QString tag = before.mid(open + 1);
    // Gives up on text with no tag after the last '<', on a tag not starting with a letter ("</p",
    // "< 3"), on a self-closing "<br/" and on a tag already closed.
    if (tag.isEmpty() || !tag.at(0).isLetter() || tag.endsWith(u'/') || tag.contains(u'>'))
        return;
    // The name runs to the first character that is not a letter, digit, ':', '_' or '-': for
    // <svg:rect x="1" it is "svg:rect".
    qsizetype end = 0;
    while (end < tag.size() && (tag.at(end).isLetterOrNumber() || tag.at(end) == u':' ||
                                tag.at(end) == u'_' || tag.at(end) == u'-'))
        ++end;
    const QString name = tag.left(end);
    if (isVoidElement(name))
        return;
    // Inserted at the caret, after the '>': typing '>' after <div class="a" adds "</div>".
    const QByteArray closing = QStringLiteral("</%1>").arg(name).toUtf8();
    SendScintilla(SCI_INSERTTEXT, uintptr_t(caret), closing.constData());
}

void OrbEditor::followDesktopSelectionColours(bool background, bool text) {
    // The flags are stored so that changeEvent can apply the colours again when the palette
    // changes.
    desktopSelectionBack_ = background;
    desktopSelectionText_ = text;
    applyDesktopSelectionColours();
}

void OrbEditor::applyDesktopSelectionColours() {
    const QPalette& desktop = palette();
    // A false flag leaves that colour as it was set elsewhere.
    if (desktopSelectionBack_)
        setSelectionBackgroundColor(desktop.color(QPalette::Active, QPalette::Highlight));
    if (desktopSelectionText_)
        setSelectionForegroundColor(desktop.color(QPalette::Active, QPalette::HighlightedText));
}

void OrbEditor::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    // Applied after the base class has taken the new palette, so the selection follows a change of
    // desktop theme.
    if (event->type() == QEvent::PaletteChange)
        applyDesktopSelectionColours();
}
