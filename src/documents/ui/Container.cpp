/*
 * Holds one document's editor and its two structure tree views, and sits between them and the main
 * window. The editor's textChanged bumps textRevision_, which invalidates the cached line-split
 * copy of the text; each tree records the revision it was built from and is rebuilt only when that
 * differs. Modified follows the editor's save point ORed with DiffersFromDisk, and every property
 * or preference step saves and restores both marks around its work. Input from the editor reaches
 * the editorKey…/editorMouse…/editorWheel… methods, which report through signals.
 */
#include "documents/ui/Container.h"

#include "documents/EditorPreferences.h"
#include "documents/LanguageTable.h"
#include "documents/StructureTrees.h"
#include "documents/ui/EditorOptionsDialog.h"
#include "documents/ui/EditorSetup.h"
#include "documents/ui/StructureTreeView.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Shown each time ApplyLanguageSetup runs for an HTML document.
const QString kHtmlNotSupported =
    QStringLiteral("HTML is currentlly not supported but it will be in the near future.");

// Keeps a widget covering its parent. The editors of all documents share one
// panel (and the trees their pages) and the active one is raised, which a
// layout would not allow.
class FillParent : public QObject {
public:
    // The filter is a QObject child of the widget, so it is deleted with it. The widget must
    // already have a parent widget. Geometry is set at once because no resize may ever come.
    explicit FillParent(QWidget* child) : QObject(child), child_(child) {
        QWidget* parent = child->parentWidget();
        parent->installEventFilter(this);
        child->setGeometry(parent->rect());
    }

protected:
    // Returns false so the parent still handles its own resize; only a Resize refits the child.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            child_->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QWidget* child_;
};

// With no page the view is made without a parent and is neither fitted nor shown here.
StructureTreeView* createStructureTree(QWidget* page, const QList<QIcon>& images) {
    auto* tree = new StructureTreeView(images, page);
    if (page != nullptr) {
        new FillParent(tree);
        // A page already on screen does not show a child added later by itself.
        tree->show();
    }
    return tree;
}

// The position of the first occurrence in the editor's whole text, or -1
// (also for an empty text). The selection is left as it is.
long searchWholeText(QsciScintilla* editor, const QString& text, int flags) {
    // An empty text gives -1 without searching. The target spans the whole document, and the
    // length is in UTF-8 bytes because the editor's positions count bytes. A match leaves the
    // target on the matched text, which FindText reads back.
    if (text.isEmpty())
        return -1;
    const QByteArray bytes = text.toUtf8();
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0L);
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                          editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, long(flags));
    return editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, uintptr_t(bytes.size()),
                                 bytes.constData());
}

// The first line break of a text, or nothing when it has none.
std::optional<LineBreakStyle> firstLineBreak(const QString& text) {
    // Only the first break decides. "a\r\nb" gives CRLF, "a\rb" gives CR, and a CR as the last
    // character gives CR.
    const QChar* data = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (data[i] == u'\n')
            return LineBreakStyle::LF;
        if (data[i] == u'\r')
            return (i + 1 < n && data[i + 1] == u'\n') ? LineBreakStyle::CRLF : LineBreakStyle::CR;
    }
    return std::nullopt;
}

} // namespace

// Without reports from the caller, the container's own ownReports_ collects them.
Container::Container(QWidget* parent, int languageCode, const QList<QIcon>& imageList,
                     QWidget* functionsPage, QWidget* classesPage, const AppFolders& folders,
                     Prompter& prompter, DataFileReports* dataFileReports)
    : folders_(folders), settings_(folders.settingsFile()), prompter_(prompter),
      dataFileReports_(dataFileReports ? *dataFileReports : ownReports_) {
    SavedOnce = false;
    PreferencesApplied = false;
    LanguageCode = languageCode;
    SelectedFunctionIndex = 0;
    BookmarkCursor = 0;
    ImageList = imageList;

    // The Functions view starts with a lone root and nothing selected, so its page is not blank
    // before the first build.
    ClassesTree = createStructureTree(classesPage, ImageList);
    FunctionsTree = createStructureTree(functionsPage, ImageList);
    StructureTree functions;
    functions.add(-1, QStringLiteral("Functions"), StructureImage::Entry, -1);
    FunctionsTree->showTree(std::move(functions), {}, -1);
    connect(FunctionsTree, &StructureTreeView::nodeChosen, this, &Container::FunctionNodeChosen);
    connect(ClassesTree, &StructureTreeView::nodeChosen, this, &Container::ClassNodeChosen);
    // The guards let the destructor delete only those widgets not already destroyed with their
    // parent.
    classesGuard_ = ClassesTree;
    functionsGuard_ = FunctionsTree;

    // Hidden until the document's creator shows it.
    Editor = new OrbEditor(parent);
    Editor->hide();
    Editor->setFrameShape(QFrame::NoFrame);
    // An editor with no parent is not fitted to anything.
    if (parent != nullptr)
        new FillParent(Editor);
    editorGuard_ = Editor;

    PropertyFile = folders_.languagePropertiesFile(LanguageCode);
    propertyLanguage_ = LanguageCode;

    setup_ = std::make_unique<EditorSetup>(Editor);

    LoadAbbrevations();

    Editor->setEventHandler(this);
    connect(Editor, &QsciScintilla::textChanged, this, [this] {
        // Any edit makes the cached StructureText and both trees stale.
        ++textRevision_;
        // The mark follows the editor's save point: undo or redo back to the
        // saved text takes it away, whichever of the two reports comes last.
        Modified = Editor->isModified() || DiffersFromDisk;
        emit textModified();
    });
    connect(Editor, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        Modified = modified || DiffersFromDisk;
        emit textModified();
    });
    // Whatever moves the caret or changes the text or its mark, a key or a
    // command, the status bar follows once the change is through.
    statusRefresh_.setSingleShot(true);
    statusRefresh_.setInterval(0);
    // Several signals in one pass of the event loop restart the same single-shot, zero-interval
    // timer. The status bar is therefore asked once, after the change.
    connect(&statusRefresh_, &QTimer::timeout, this, &Container::statusRefreshRequested);
    const auto refreshSoon = [this] { statusRefresh_.start(); };
    connect(Editor, &QsciScintilla::cursorPositionChanged, this, refreshSoon);
    connect(Editor, &QsciScintilla::selectionChanged, this, refreshSoon);
    connect(Editor, &QsciScintilla::modificationChanged, this, refreshSoon);
    connect(Editor, &QsciScintilla::selectionChanged, this, [this] {
        // The signal is emitted only when the presence of a selection flips, not on every
        // selection change.
        const bool has = Editor->hasSelectedText();
        if (has != hadSelection_) {
            hadSelection_ = has;
            emit selectionPresenceChanged(has);
        }
    });
}

Container::~Container() {
    // Handler and connections are cut first, so the editor no longer calls or signals this object
    // while it is being deleted.
    if (editorGuard_) {
        editorGuard_->setEventHandler(nullptr);
        disconnect(editorGuard_, nullptr, this, nullptr);
        delete editorGuard_.data();
    }
    delete classesGuard_.data();
    delete functionsGuard_.data();
}

// ---------------------------------------------------------------------------------
// Text

void Container::setDocumentText(const QString& text) {
    // A text without a line break keeps the current style.
    if (const auto style = firstLineBreak(text)) {
        LineBreaks = *style;
        Editor->setLineBreakStyle(LineBreaks);
    }
    Editor->setDocumentText(text);
}

QString Container::documentText() const {
    return Editor->documentText();
}

// Undo collection is off during the load and the undo buffer is emptied afterwards. Undo therefore
// cannot take the document back to before the loaded text, and both modified marks end cleared.
void Container::loadDecodedText(const DecodedText& decoded) {
    Encoding = decoded.encoding;
    LineBreaks = decoded.lineBreaks;
    Editor->setLineBreakStyle(LineBreaks);
    // Without undo collection a large file is not copied a second time.
    Editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    Editor->setDocumentText(decoded.text);
    Editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    Editor->setModified(false);
    Modified = false;
}

namespace {

// Hands a file's text to an editor, noting the longest line.
class EditorSink : public DocumentStream::Sink {
public:
    // progress_ is held by reference, so the function given must outlive the sink; it does, as the
    // sink lives only inside loadFrom.
    EditorSink(OrbEditor* editor, const std::function<bool(qint64)>& progress)
        : editor_(editor), progress_(progress) {}

    // Clears the editor and both counters, so a read that starts over appends from an empty
    // document.
    void restart() override {
        editor_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        lineLength_ = 0;
        longest_ = 0;
    }

    // With no progress callback this is always true; otherwise it passes on the callback's answer
    // for the bytes read so far.
    bool append(QByteArrayView utf8, qint64 bytesRead) override {
        editor_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(utf8.size()),
                               utf8.data());
        measure(utf8);
        return !progress_ || progress_(bytesRead);
    }

    // The last line has no break after it, so it is counted here too.
    qsizetype longestLine() const { return qMax(longest_, lineLength_); }

private:
    // lineLength_ carries a line across chunks. Chunks "ab\r" then "\ncd" give 2 at the CR, an
    // empty line at the LF that raises nothing, then "cd" pending. longestLine is 2 and a CR LF is
    // never counted as two characters of one line.
    void measure(QByteArrayView text) {
        const char* p = text.data();
        const char* const end = p + text.size();
        const auto next = [&](char c) {
            return static_cast<const char*>(std::memchr(p, c, size_t(end - p)));
        };
        const char* lf = next('\n');
        const char* cr = next('\r');
        for (;;) {
            // The nearer break of the two kinds is taken. Each kind is searched again only once p
            // has passed it, so no byte is searched twice for the same character.
            const char* brk = !lf ? cr : !cr ? lf : qMin(lf, cr);
            if (!brk) {
                lineLength_ += end - p;
                return;
            }
            longest_ = qMax(longest_, lineLength_ + (brk - p));
            lineLength_ = 0;
            p = brk + 1;
            if (lf && lf < p)
                lf = next('\n');
            if (cr && cr < p)
                cr = next('\r');
        }
    }

    OrbEditor* editor_;
    const std::function<bool(qint64)>& progress_;
    qsizetype lineLength_ = 0;
    qsizetype longest_ = 0;
};

} // namespace

// The steps follow a set order. Wrap and change reports are switched off before the text comes in
// and back on after it. Undo either stops collecting (opening) or groups the whole replacement
// into one undo step.
DocumentStream::Outcome Container::loadFrom(DocumentStream& stream, LoadKind kind,
                                            const std::function<bool(qint64)>& progress) {
    // With word wrap on, the editor lays out every line as it comes in.
    const long wrap = Editor->SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETWRAPMODE,
                          long(QsciScintillaBase::SC_WRAP_NONE));
    const bool opening = kind == LoadKind::Opening;
    // Opened text is no edit: without undo collection it is not copied a
    // second time into the undo history.
    if (opening)
        Editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    else
        Editor->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    // Each reported insertion has QScintilla count the characters from the
    // document's start (for accessibility): piece by piece that is quadratic.
    // The change is reported once, at the end.
    const long modificationEvents = Editor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    // With the mask at zero no change reports reach QScintilla during the read, so the textChanged
    // and linesChanged emitted below are the only notice of the new text.
    Editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    Editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    // Room for the whole text at once: growing the editor's buffer piece by
    // piece would copy it each time it is enlarged.
    // A little more than the text: asked for its bytes, the editor needs
    // room past their end, and with no room left it would copy them all.
    Editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                          uintptr_t(stream.size() + stream.size() / 256 + 4096));
    // For a 1,048,576-byte stream the ALLOCATE above asks for 1,048,576 + 4,096 + 4,096 =
    // 1,056,768 bytes.
    EditorSink sink(Editor, progress);
    const DocumentStream::Outcome outcome = stream.readInto(sink);
    // A read that does not finish leaves the editor empty rather than holding part of the file.
    if (outcome != DocumentStream::Outcome::Done)
        Editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, modificationEvents);
    // Emitting textChanged also runs the connection made in the constructor, which bumps
    // textRevision_ and updates Modified.
    emit Editor->textChanged();
    emit Editor->linesChanged();
    if (opening) {
        Editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        Editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    } else {
        Editor->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    }
    if (outcome == DocumentStream::Outcome::Done) {
        Encoding = stream.format().encoding;
        // A replacing text without a line break keeps the document's.
        if (opening || Editor->lines() > 1) {
            LineBreaks = stream.format().lineBreaks;
            Editor->setLineBreakStyle(LineBreaks);
        }
        LongestLine = sink.longestLine();
        HasVeryLongLine = LongestLine > kLongestStyledLine;
    }
    // HasVeryLongLine is only reset by a finished read. While it is set, the lexer is "null" and
    // wrap stays off.
    if (HasVeryLongLine) {
        // Unstyled: the lexer would style the long line as a whole.
        Editor->setLexerName(QStringLiteral("null"));
    } else {
        Editor->SendScintilla(QsciScintillaBase::SCI_SETWRAPMODE, wrap);
    }
    // Only an opened file counts as unedited; a replaced text stays a change that can be undone.
    if (opening) {
        Editor->setModified(false);
        Modified = false;
    }
    return outcome;
}

namespace {
// The character pointer gives the whole document as one block of UTF-8. The view is used at once,
// before any further edit can move it, and a null pointer gives an empty view.
QByteArrayView editorBytes(OrbEditor* editor) {
    const char* data = static_cast<const char*>(
        editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(data, data ? editor->documentLength() : 0);
}
} // namespace

// The editor's UTF-8 bytes are written in the document's Encoding.
bool Container::saveTo(const QString& path, QString* error) const {
    return TextFile::writeUtf8(path, editorBytes(Editor), Encoding, error);
}

QByteArray Container::bytesForSaving() const {
    return TextCodec::encodeUtf8ForSaving(editorBytes(Editor), Encoding);
}

LineBreakStyle Container::editorLineBreaks() const {
    return Editor->lineBreakStyle();
}

// ---------------------------------------------------------------------------------
// Language set-up

bool Container::MayWrap() const {
    // Wrapping needs all three: no very long line, a length within kLargestWrappedDocument, and a
    // line count within kMostWrappedLines.
    return !HasVeryLongLine && Editor->documentLength() <= kLargestWrappedDocument &&
           Editor->lines() <= kMostWrappedLines;
}

void Container::ApplyLanguageSetup() {
    // Both marks are saved here and restored at the end, so a change of look never shows as an
    // edit of the text.
    const bool wasModified = Modified;
    const bool editorWasModified = Editor->isModified();

    if (LanguageCode == LanguageCode::HTML) {
        prompter_.message(kHtmlNotSupported, PromptIcon::Information);
        PropertyFile = folders_.languagePropertiesFile(LanguageCode::HTML);
        // A missing HTML property file is created first, and clearing PropertiesLoaded forces that
        // new file to be loaded.
        if (!QFileInfo::exists(PropertyFile)) {
            PropertiesLoaded = false;
            setup_->createHtmlPropertyFile(PropertyFile);
        }
        if (!PropertiesLoaded) {
            loadPropertiesInto(PropertyFile, LanguageCode::HTML);
            PropertiesLoaded = true;
        }
    } else if (!PropertiesLoaded && languageInfo(LanguageCode).loadsProperties) {
        PropertyFile = folders_.languagePropertiesFile(LanguageCode);
        loadPropertiesInto(PropertyFile, LanguageCode);
        PropertiesLoaded = true;
    }
    // Due at first and after a property file was loaded.
    setup_->applyFixedLook(Properties);

    Modified = wasModified;
    Editor->setModified(editorWasModified);
}

// Always reloads, for the language given. LanguageCode is left as it is; loadPropertiesInto
// records the language of the look in propertyLanguage_.
void Container::setSyntax(int languageCode) {
    const bool wasModified = Modified;
    const bool editorWasModified = Editor->isModified();
    PropertyFile = folders_.languagePropertiesFile(languageCode);
    loadPropertiesInto(PropertyFile, languageCode);
    PropertiesLoaded = true;
    setup_->applyFixedLook(Properties);
    Modified = wasModified;
    Editor->setModified(editorWasModified);
}

bool Container::ShowEditorOptions(ColourChooser* colourChooser) {
    // The file as it is on disk now, so that what the dialog does not show
    // is written back as it was; a missing file starts from what is applied.
    SciPropertyFile settings = loadSciPropertyFile(PropertyFile);
    // When the file cannot be read, the dialog starts from the properties now applied; it starts
    // with an empty problem list either way.
    if (!settings.loaded)
        settings = Properties;
    settings.problems.clear();

    QtColourChooser dialogChooser;
    // Without a chooser from the caller, the dialog uses the local QtColourChooser.
    TfrmEditorOptions dialog(settings, scintillaLexerFor(propertyLanguage_, settings.lexer),
                             colourChooser ? *colourChooser : dialogChooser, Editor->window());
    dialog.setWindowTitle(QStringLiteral("Editor Options - ") + QFileInfo(PropertyFile).fileName());
    // Returns true only when the dialog was accepted and the file was saved.
    if (dialog.exec() != QDialog::Accepted)
        return false;

    QString error;
    if (!saveSciPropertyFile(PropertyFile, dialog.settings(), &error)) {
        prompter_.message(QStringLiteral("The editor options could not be saved to ") +
                              PropertyFile + QStringLiteral(".\n") + error +
                              QStringLiteral("\nThe file has not been changed."),
                          PromptIcon::Error);
        return false;
    }
    // A document whose language loads no .sci file (Python) keeps its plain look.
    if (PropertiesLoaded)
        ReloadPropertyFile();
    emit propertyFileSaved(PropertyFile);
    return true;
}

void Container::ReloadPropertyFile() {
    const bool wasModified = Modified;
    const bool editorWasModified = Editor->isModified();
    loadPropertiesInto(PropertyFile, propertyLanguage_);
    PropertiesLoaded = true;
    setup_->applyFixedLook(Properties);
    Modified = wasModified;
    Editor->setModified(editorWasModified);
}

// propertyLanguage_ is set before loading, so the options dialog and ReloadPropertyFile later use
// the language the file was loaded for. Problems found in the file are reported, and the look is
// applied with HasVeryLongLine.
void Container::loadPropertiesInto(const QString& path, int languageCode) {
    propertyLanguage_ = languageCode;
    Properties = loadSciPropertyFile(path);
    QList<DataFileReports::Problem> problems;
    for (const SciFileProblem& problem : Properties.problems)
        problems.append({problem.line, problem.message});
    reportDataFileProblems(path, problems);
    setup_->applyPropertyFile(Properties, scintillaLexerFor(languageCode, Properties.lexer),
                              HasVeryLongLine);
}

// ---------------------------------------------------------------------------------
// Preferences

QString Container::GetPreferenceSection() const {
    return editorPreferenceSection(settings_, LanguageCode);
}

void Container::ApplyEditorPreferences() {
    // Preferences are applied once per container; later calls do nothing.
    if (PreferencesApplied)
        return;
    const bool wasModified = Modified;
    const bool editorWasModified = Editor->isModified();

    const EditorPreferences preferences = readEditorPreferences(settings_, LanguageCode);
    UseAbbreviations = preferences.flag(SettingsKeys::UseAbbrevations);
    // MayWrap is passed so that a document too large to wrap is not wrapped by the preferences.
    setup_->applyPreferences(preferences, MayWrap(), Properties);
    PreferencesApplied = true;

    Modified = wasModified;
    Editor->setModified(editorWasModified);
}

void Container::LoadAbbrevations() {
    // The abbreviations are optional: without a readable file there are none.
    const QString path = folders_.abbreviationFile(LanguageCode);
    const AbbreviationFile file = loadAbbreviationFile(path);
    Abbreviations = file.abbreviations;
    QList<DataFileReports::Problem> problems;
    for (const AbbreviationProblem& problem : file.problems)
        problems.append({problem.line, problem.message});
    reportDataFileProblems(path, problems);
}

void Container::reportDataFileProblems(const QString& path,
                                       const QList<DataFileReports::Problem>& problems) {
    // A warning is shown only when firstReport returns a non-empty text for this path and these
    // problems.
    const QString report = dataFileReports_.firstReport(path, problems);
    if (!report.isEmpty())
        prompter_.message(report, PromptIcon::Warning);
}

bool Container::expandAbbreviation() {
    // With a selection or an open completion list, Tab is left to the editor.
    if (Editor->hasSelectedText() || Editor->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0)
        return false;
    const int caret = int(Editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const int line = int(Editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
    const int lineStart = int(Editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    const QString before = Editor->textRange(lineStart, caret);
    const Abbreviation* abbreviation = findAbbreviationBefore(before, Abbreviations);
    if (abbreviation == nullptr)
        return false;

    // The indentation is the leading spaces and tabs of the caret's line, passed to the insertion
    // so the expanded lines line up with it.
    qsizetype indentEnd = 0;
    while (indentEnd < before.size() &&
           (before.at(indentEnd) == u' ' || before.at(indentEnd) == u'\t'))
        ++indentEnd;
    // Without tabs, a tab width of 4 gives an indent unit of four spaces.
    const QString indentUnit =
        Editor->indentationsUseTabs() ? QStringLiteral("\t") : QString(Editor->tabWidth(), u' ');
    const AbbreviationInsertion insertion =
        prepareAbbreviationInsertion(*abbreviation, before.left(indentEnd), indentUnit);

    // The inserted lines end the way the document's lines do.
    const QString lineBreak = TextCodec::lineBreakText(Editor->lineBreakStyle());
    QString beforeCaret = insertion.text.left(insertion.caretOffset);
    QString afterCaret = insertion.text.mid(insertion.caretOffset);
    beforeCaret.replace(u'\n', lineBreak);
    afterCaret.replace(u'\n', lineBreak);
    const QByteArray head = beforeCaret.toUtf8();
    const QByteArray text = head + afterCaret.toUtf8();

    // Positions count UTF-8 bytes. With the caret at 20 and the name "fori", the replaced range is
    // 16 to 20.
    const int start = caret - int(abbreviation->name.toUtf8().size());
    // The replacement is one undo step, so a single undo brings the abbreviation back.
    Editor->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, start);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, caret);
    Editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(text.size()),
                          text.constData());
    Editor->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    // The caret lands where insertion.caretOffset pointed, measured in the bytes of head, which
    // holds the rewritten line breaks.
    Editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, start + int(head.size()));
    return true;
}

// ---------------------------------------------------------------------------------
// Input

bool Container::editorKeyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tab with any modifier, or with abbreviations off, is never expanded. A true return means the
    // key was handled here.
    if (event->key() == Qt::Key_Tab && UseAbbreviations &&
        !(modifiers &
          (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)) &&
        expandAbbreviation())
        return true;
    // The main window zooms every editor; the editor must not zoom on its own too.
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::KeypadModifier)) {
        if (event->key() == Qt::Key_Plus) {
            emit zoomInRequested();
            return true;
        }
        if (event->key() == Qt::Key_Minus) {
            emit zoomOutRequested();
            return true;
        }
    }
    return false;
}

void Container::editorKeyPressed(QKeyEvent* event) {
    // Ctrl+Right and Ctrl+Left also ask for the next or previous tab; every key asks for a status
    // refresh.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Right)
            emit nextTabRequested();
        else if (event->key() == Qt::Key_Left)
            emit previousTabRequested();
    }
    emit statusRefreshRequested();
}

void Container::editorKeyReleased(QKeyEvent*) {
    emit statusRefreshRequested();
}

bool Container::editorMousePress(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Only right and middle clicks are handled here; a left click goes on to the editor.
    if (button != Qt::RightButton && button != Qt::MiddleButton)
        return false;

    // The pop-up menu acts at the click point, unless the click is on a
    // selection the user made; a whole-line selection gives way too.
    const int position = Editor->positionNearPoint(event->position().toPoint());
    const long selectionLength = Editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) -
                                 Editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long caretLine = Editor->SendScintilla(
        QsciScintillaBase::SCI_LINEFROMPOSITION,
        static_cast<unsigned long>(Editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
    const long lineLength = Editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                                  static_cast<unsigned long>(caretLine)) -
                            Editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                  static_cast<unsigned long>(caretLine));
    // A selection exactly as long as the caret's line, as a whole-line selection is, gives way
    // like no selection.
    if ((selectionLength == 0 || selectionLength == lineLength) && position >= 0)
        Editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, position);

    if (button == Qt::MiddleButton) {
        // The caret has already moved to the click when that was allowed, so the bookmark goes on
        // the clicked line.
        const int line = int(Editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                   static_cast<unsigned long>(Editor->SendScintilla(
                                                       QsciScintillaBase::SCI_GETCURRENTPOS))));
        ToggleBookmark(line, QsciScintillaBase::SC_MARK_ROUNDRECT, QColor(Qt::yellow),
                       QColor(Qt::blue));
        // The middle button belongs to bookmarks here, not to pasting the X selection.
        return true;
    }
    return false;
}

void Container::editorMousePressed(QMouseEvent*) {
    emit statusRefreshRequested();
}

bool Container::editorWheel(QWheelEvent* event) {
    // Only Ctrl alone zooms. Any other combination, or none, clears the sum and leaves the wheel
    // to the editor.
    if (event->modifiers() != Qt::ControlModifier) {
        zoomWheelDelta_ = 0;
        return false;
    }
    // Smooth-scrolling wheels and touchpads send parts of a notch: they add
    // up to one zoom step per notch, and a turn the other way starts afresh.
    constexpr int kNotch = 120;
    const int delta = event->angleDelta().y();
    if ((delta < 0 && zoomWheelDelta_ > 0) || (delta > 0 && zoomWheelDelta_ < 0))
        zoomWheelDelta_ = 0;
    zoomWheelDelta_ += delta;
    // A positive delta zooms out and a negative one zooms in. Three steps of +40 zoom out once, on
    // the third; a following -40 clears the sum and then holds -40.
    for (; zoomWheelDelta_ >= kNotch; zoomWheelDelta_ -= kNotch)
        Editor->zoomOut();
    for (; zoomWheelDelta_ <= -kNotch; zoomWheelDelta_ += kNotch)
        Editor->zoomIn();
    // Passed on, Ctrl+wheel would make QScintilla zoom a second time.
    return true;
}

void Container::editorWheelTurned(QWheelEvent*) {
    // Stored after the editor's own handling, so the stored level is the one shown.
    settings_.setInt(SettingsKeys::kMain, SettingsKeys::kZoomLevel, Editor->zoom());
}

// ---------------------------------------------------------------------------------
// Editing

void Container::Cut() {
    Editor->cut();
}

void Container::Copy() {
    Editor->copy();
}

void Container::Paste() {
    Editor->paste();
}

void Container::Undo() {
    Editor->undo();
}

void Container::Redo() {
    Editor->redo();
}

void Container::SelectAll() {
    // The anchor goes to 0 and the caret to the end.
    Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, long(Editor->documentLength()));
}

void Container::CopyAll() {
    // Afterwards the caret sits where the selection began, and nothing is selected.
    const long start = Editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    SelectAll();
    Editor->copy();
    Editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(start));
}

void Container::CutAll() {
    CopyAll();
    // CopyAll leaves nothing selected, so the whole text is cleared, not a selection.
    Editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
}

QString Container::GetWordAtCaret() {
    const auto caret =
        static_cast<unsigned long>(Editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    // With only word characters counted, a caret between two non-word characters gives start equal
    // to end. The result is an empty string and an empty selection.
    const int start =
        int(Editor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, caret, 1L));
    const int end = int(Editor->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, caret, 1L));
    Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                          long(end));
    return Editor->textRange(start, end);
}

void Container::SelectLine(int line) {
    const int last = int(Editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)) - 1;
    line = qBound(0, line, qMax(0, last));
    Editor->SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLE, line);
    const long start = Editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = Editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    // The caret ends at the start of the line, the anchor at its end.
    Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(end), start);
}

void Container::MarkSaved() {
    // All three marks are cleared together, so Modified cannot stay set by DiffersFromDisk after a
    // save.
    DiffersFromDisk = false;
    Modified = false;
    Editor->setModified(false);
}

void Container::ScrollLineToCentre(int line) {
    // Counted in lines on screen: a wrapped line above takes several.
    const long shown =
        Editor->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, static_cast<long>(line));
    const long onScreen = Editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    Editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                          qMax(0L, shown - onScreen / 2));
}

void Container::FindAndSelect(const QString& text) {
    if (text.isEmpty())
        return;
    // The search always starts at the document's start. Of two identical lines, the earlier one is
    // selected.
    FindText(text, Editor, QsciScintillaBase::SCFIND_MATCHCASE);
}

int Container::FindText(const QString& text, QsciScintilla* editor, bool matchCase,
                        bool wholeWord) {
    return FindText(text, editor,
                    (matchCase ? int(QsciScintillaBase::SCFIND_MATCHCASE) : 0) |
                        (wholeWord ? int(QsciScintillaBase::SCFIND_WHOLEWORD) : 0));
}

// Returns the match position or -1; a null editor also gives -1.
int Container::FindText(const QString& text, QsciScintilla* editor, int flags) {
    if (editor == nullptr)
        return -1;
    const long found = searchWholeText(editor, text, flags);
    if (found < 0)
        return -1;
    // After a match the target spans the found text, so its end is the end of the selection.
    const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(found), end);
    return int(found);
}

void Container::ToggleBookmark(int line, int markerType, const QColor& backColour,
                               const QColor& foreColour) {
    // Bookmarks are kept as decimal line numbers in text. Case makes no difference to digits.
    const QString text = QString::number(line);
    const bool adding = !BookmarkLines.contains(text, Qt::CaseInsensitive);
    if (adding)
        BookmarkLines.append(text);
    else
        BookmarkLines.removeAll(text);

    // The marker is defined again with each toggle, so the latest symbol and colours apply to
    // every bookmark of the editor.
    Editor->markerDefine(static_cast<QsciScintilla::MarkerSymbol>(markerType),
                         OrbEditor::kBookmarkMarker);
    Editor->setMarkerBackgroundColor(backColour, OrbEditor::kBookmarkMarker);
    Editor->setMarkerForegroundColor(foreColour, OrbEditor::kBookmarkMarker);
    // The marker follows the list, so the two never disagree.
    if (adding)
        Editor->markerAdd(line, OrbEditor::kBookmarkMarker);
    else
        Editor->markerDelete(line, OrbEditor::kBookmarkMarker);

    // The sort is by text, not by number: "10" comes before "9".
    BookmarkLines.sort(Qt::CaseSensitive);
}

void Container::FocusEditor() {
    Editor->setFocus();
}

void Container::BringEditorToFront() {
    Editor->raise();
}

void Container::BringTreesToFront() {
    // Each view is raised above the views of other documents on the same page.
    ClassesTree->raise();
    FunctionsTree->raise();
}

// ---------------------------------------------------------------------------------
// Structure trees

const StructureText& Container::structureText() {
    // The copy is made only when absent or older than the text, so the two trees built one after
    // another share one split.
    if (!structureText_ || structureTextRevision_ != textRevision_) {
        structureText_ = std::make_unique<StructureText>(Editor->documentText());
        structureTextRevision_ = textRevision_;
    }
    return *structureText_;
}

void Container::releaseStructureTextWhenBuilt() {
    // The copy of a large text is not kept once both trees show it.
    const bool functionsDone = functionsRevision_ == textRevision_ ||
                               functionParserOf(LanguageCode) == FunctionParser::None;
    const bool classesDone = classesRevision_ == textRevision_ || !hasClassParser(LanguageCode);
    if (functionsDone && classesDone)
        structureText_.reset();
}

void Container::BuildFunctionTree() {
    if (functionParserOf(LanguageCode) == FunctionParser::None ||
        functionsRevision_ == textRevision_)
        return;
    // The old selection is kept only when the view holds more than its root, and it is restored
    // only when the new tree has at least one function. The flat position is kept, not the
    // function shown there.
    if (FunctionsTree->nodeCount() > 1)
        SelectedFunctionIndex = FunctionsTree->selectedFlatIndex();
    StructureTree tree = BuildFunctionStructure(structureText(), LanguageCode, FunctionLines);
    functionsRevision_ = textRevision_;
    releaseStructureTextWhenBuilt();
    const int count = tree.size();
    // The one entry expands flat index 0, the Functions root.
    QList<bool> expandRoot{true};
    FunctionsTree->showTree(std::move(tree), expandRoot, count >= 2 ? SelectedFunctionIndex : -1);
}

void Container::BuildClassTree() {
    if (!hasClassParser(LanguageCode) || classesRevision_ == textRevision_)
        return;
    int selected = 0;
    QList<bool> expanded;
    // Expansion and selection are carried over by flat position, so after edits that add or remove
    // classes above them they fall on other nodes.
    if (ClassesTree->nodeCount() > 0) {
        selected = ClassesTree->selectedFlatIndex();
        expanded = ClassesTree->expandedByFlatIndex();
    }
    StructureTree tree = BuildClassStructure(structureText());
    classesRevision_ = textRevision_;
    releaseStructureTextWhenBuilt();
    ClassesTree->showTree(std::move(tree), expanded, selected);
}

void Container::FunctionNodeChosen(int node) {
    // The root stands for no line.
    const int flat = FunctionsTree->structure().flatIndexOf(node);
    // Each function is a leaf added under the one root in the same order as FunctionLines. Flat
    // index k (k at least 1) is therefore FunctionLines[k - 1], and index 0, the root, is skipped.
    if (flat >= 1 && flat <= FunctionLines.size()) {
        FindAndSelect(FunctionLines[flat - 1]);
        // The status bar shows where the caret went.
        emit statusRefreshRequested();
    }
}

void Container::ClassNodeChosen(int node) {
    const StructureModel& structure = ClassesTree->structure();
    if (node < 0 || node >= structure.tree().size())
        return;
    const StructureNode& chosen = structure.tree().node(node);
    // The first line holding the caption; a caption the normalising changed
    // is found on the line it was read from.
    int line = qMax(chosen.sourceLine, 0);
    const long found = searchWholeText(Editor, chosen.caption, QsciScintillaBase::SCFIND_MATCHCASE);
    if (found >= 0)
        line = int(Editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(found)));
    emit structureLineChosen(line);
    // Choosing a node also expands it.
    ClassesTree->expandNode(node);
}

int Container::zoom() const {
    return Editor->zoom();
}

void Container::setZoom(int zoom) {
    Editor->setZoom(zoom);
    // The line number margin is fitted again at each new zoom level.
    Editor->fitLineNumberMargin();
}

void Container::fitLineNumberMargin() {
    Editor->fitLineNumberMargin();
}
