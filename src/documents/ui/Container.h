#pragma once

#include "documents/AbbreviationFile.h"
#include "documents/DataFileReports.h"
#include "documents/SciPropertyFile.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/FileStamp.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class ColourChooser;
class EditorSetup;
class Prompter;
class StructureText;
class StructureTreeView;
class QWidget;

// One open document: its editor, its language and editor set-up (when each
// step runs; EditorSetup does the editor's side), its structure trees, its
// bookmarks and its state. The main window keeps one per tab and connects to
// the signals; everything here acts on this document's own editor only.
class Container : public QObject, private OrbEditorEvents {
    Q_OBJECT

public:
    // parent: the panel the editor fills (it follows the panel's size; many
    // editors share one panel and the active one is raised). The trees go on
    // the two pages the same way; without pages they are created unparented
    // and owned here. imageList: the icons of the structure trees.
    Container(QWidget* parent, int languageCode, const QList<QIcon>& imageList,
              QWidget* functionsPage, QWidget* classesPage, const AppFolders& folders,
              Prompter& prompter, DataFileReports* dataFileReports = nullptr);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Document state.
    OrbEditor* Editor = nullptr;
    QString FileName;
    QString ShortName;
    bool SavedOnce = false;
    bool Modified = false;
    // The text was kept when its file changed on disk: it stays marked
    // modified, even back at the editor's save point, until it is saved.
    bool DiffersFromDisk = false;
    bool PreferencesApplied = false;
    int LanguageCode = 0;
    bool PropertiesLoaded = false;
    // The .sci file set for the editor and what was read from it.
    QString PropertyFile;
    SciPropertyFile Properties;
    // The abbreviations of the language, from its .abbr file.
    QVector<Abbreviation> Abbreviations;
    bool UseAbbreviations = false;
    QList<QIcon> ImageList; // icons of the structure trees' nodes
    StructureTreeView* ClassesTree = nullptr;
    StructureTreeView* FunctionsTree = nullptr;
    QStringList FunctionLines;
    int SelectedFunctionIndex = 0;
    QStringList BookmarkLines; // decimal line numbers, sorted as strings
    int BookmarkCursor = 0;
    QString OriginalContents;
    // A large file's original contents are not copied: they are read again
    // from the file opened, which a save leaves as it was (it writes a new
    // file in its place).
    std::unique_ptr<DocumentStream> OriginalFile;
    // How the file is stored on disk, so that saving writes it back the same way.
    TextEncoding Encoding = TextEncoding::Utf8;
    LineBreakStyle LineBreaks = LineBreakStyle::LF;
    // The file as it was when last opened, saved or reloaded here, to notice
    // another program's changes.
    FileStamp DiskStamp;

    // Text in and out, exact: NUL bytes and every line break survive. A text
    // holding a line break sets `LineBreaks` and the editor's line-break mode
    // from its first break; the replacement can be undone.
    void setDocumentText(const QString& text);
    QString documentText() const;
    // A file's decoded contents: text, encoding and line breaks, with no undo
    // step (opening a file is not an edit).
    void loadDecodedText(const DecodedText& decoded);
    // Reads a file's contents into the editor piece by piece, setting
    // `Encoding` and `LineBreaks` from them. Opening is no edit (no undo step,
    // the document unmodified); Replacing is one step that can be undone.
    // `progress` gets the count of bytes read after each piece and stops the
    // reading by returning false; a stopped or failed read leaves the editor
    // empty.
    enum class LoadKind { Opening, Replacing };
    DocumentStream::Outcome loadFrom(DocumentStream& stream, LoadKind kind = LoadKind::Opening,
                                     const std::function<bool(qint64)>& progress = {});
    // Writes the document to the file in its encoding through the safe save:
    // a UTF-8 document's bytes go from the editor straight to the file.
    bool saveTo(const QString& path, QString* error = nullptr) const;
    // The bytes a save writes. In UTF-8 they are the editor's own, no copy:
    // valid until the next change of the document.
    QByteArray bytesForSaving() const;

    // A document with a line longer than this is shown unstyled and
    // unwrapped: the editor lays out and styles a line as a whole, each time
    // it is shown.
    static constexpr qsizetype kLongestStyledLine = 1024 * 1024;
    bool HasVeryLongLine = false;
    // The longest line of the text last read by loadFrom, in bytes.
    qsizetype LongestLine = 0;
    // Changes with every change of the text (not of the modified mark).
    quint64 textRevision() const { return textRevision_; }

    // Documents larger than this (in bytes), or longer (in lines), are never
    // word-wrapped: the editor lays out every line of a wrapped document
    // after it opens, some 1.3 s of CPU for 200,000 lines.
    static constexpr int kLargestWrappedDocument = 8 * 1024 * 1024;
    static constexpr int kMostWrappedLines = 100000;
    // False for a document too large or too long to be word-wrapped, or
    // holding a very long line.
    bool MayWrap() const;

    // Editor set-up.
    void ApplyLanguageSetup();
    void ApplyEditorPreferences();
    QString GetPreferenceSection() const;
    void LoadAbbrevations();
    // Document > Syntax: another language's .sci file and lexer; `LanguageCode`
    // stays, so parsing, preferences and compiling follow the opened language.
    void setSyntax(int languageCode);
    // Options > "&TScintilla Editor Options...": the editor-options dialog over
    // the .sci file set for the editor. On OK the file is written (safely) and
    // this document takes it at once; `propertyFileSaved` tells the others.
    // Colours are chosen through the chooser given, the colour dialog without
    // one. False when the user cancelled or the file could not be written.
    bool ShowEditorOptions(ColourChooser* colourChooser = nullptr);
    // Reads the .sci file set for the editor again and applies it, leaving the
    // modified mark as it is.
    void ReloadPropertyFile();

    // Editing.
    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();
    void CopyAll();
    void CutAll();
    QString GetWordAtCaret();
    void SelectLine(int line);
    // The text is what its file holds now: the mark goes and the editor's
    // save point is here.
    void MarkSaved();
    // Scrolls the view so that the line stands in its middle, where the eye
    // finds it after a jump.
    void ScrollLineToCentre(int line);
    // First occurrence in the whole text, matching case; an empty text does nothing.
    void FindAndSelect(const QString& text);
    // First occurrence in the given editor's whole text; selects it and gives
    // its position, or -1 (also for an empty text). Flags: 4 match case,
    // 2 whole words.
    static int FindText(const QString& text, QsciScintilla* editor, bool matchCase, bool wholeWord);
    static int FindText(const QString& text, QsciScintilla* editor, int flags);
    void ToggleBookmark(int line, int markerType, const QColor& backColour,
                        const QColor& foreColour);

    void FocusEditor();
    void BringEditorToFront();
    void BringTreesToFront();

    // The structure trees of the document's text, by the parsers of its
    // language. Each is rebuilt only when the text changed since its last
    // build; a rebuild keeps the selected node and the expanded ones by
    // their flat index.
    void BuildFunctionTree();
    void BuildClassTree();
    // The user chose a node: the editor selects its source.
    void FunctionNodeChosen(int node);
    void ClassNodeChosen(int node);

    int zoom() const;
    void setZoom(int zoom);
    void fitLineNumberMargin();

    // The line-break style Enter inserts and abbreviations use.
    LineBreakStyle editorLineBreaks() const;

signals:
    // The text changed or the editor's modified state changed.
    void textModified();
    void statusRefreshRequested();
    void zoomInRequested();
    void zoomOutRequested();
    void nextTabRequested();
    void previousTabRequested();
    // Whether anything is selected, for enabling Cut and Copy.
    void selectionPresenceChanged(bool hasSelection);
    // The editor-options dialog wrote this .sci file.
    void propertyFileSaved(const QString& path);
    // A node of the structure trees was chosen: the line it stands for.
    void structureLineChosen(int line);

private:
    bool editorKeyPress(QKeyEvent* event) override;
    void editorKeyPressed(QKeyEvent* event) override;
    void editorKeyReleased(QKeyEvent* event) override;
    bool editorMousePress(QMouseEvent* event) override;
    void editorMousePressed(QMouseEvent* event) override;
    bool editorWheel(QWheelEvent* event) override;
    void editorWheelTurned(QWheelEvent* event) override;

    bool expandAbbreviation();
    void loadPropertiesInto(const QString& path, int languageCode);
    void reportDataFileProblems(const QString& path,
                                const QList<DataFileReports::Problem>& problems);

    AppFolders folders_;
    // The language whose .sci file the editor shows (Document > Syntax may
    // have chosen another than `LanguageCode`).
    int propertyLanguage_ = 0;
    SettingsStore settings_;
    Prompter& prompter_;
    // The editor's lexer, styles, look and preferences.
    std::unique_ptr<EditorSetup> setup_;
    // Shared by the documents of a window, so each file is reported once; a
    // container on its own keeps its own.
    DataFileReports ownReports_;
    DataFileReports& dataFileReports_;
    // The editor and the trees may live on widgets that are destroyed first.
    QPointer<OrbEditor> editorGuard_;
    QPointer<StructureTreeView> classesGuard_;
    QPointer<StructureTreeView> functionsGuard_;
    bool hadSelection_ = false;
    QTimer statusRefresh_;
    // The text both trees are built from, split into lines once per change.
    const StructureText& structureText();
    void releaseStructureTextWhenBuilt();
    quint64 textRevision_ = 1;
    quint64 functionsRevision_ = 0;
    quint64 classesRevision_ = 0;
    quint64 structureTextRevision_ = 0;
    std::unique_ptr<StructureText> structureText_;
    // Ctrl+wheel turned since the last zoom step, in eighths of a degree.
    int zoomWheelDelta_ = 0;
};
