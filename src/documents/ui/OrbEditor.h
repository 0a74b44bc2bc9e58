#pragma once

#include "platform/TextFile.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class WordCompleter;
class QWheelEvent;

// Whoever owns an editor sees its key, mouse and wheel input first, the way the
// document container needs to (abbreviations, bookmarks, zoom, tab switching).
class OrbEditorEvents {
public:
    virtual ~OrbEditorEvents() = default;
    // Before the editor handles the key; true when the key was dealt with and
    // the editor must not see it.
    virtual bool editorKeyPress(QKeyEvent* event) = 0;
    // After the editor has handled the key (or was spared it).
    virtual void editorKeyPressed(QKeyEvent* event) = 0;
    virtual void editorKeyReleased(QKeyEvent* event) = 0;
    // Before the editor handles the button; true keeps it from the editor.
    virtual bool editorMousePress(QMouseEvent* event) = 0;
    virtual void editorMousePressed(QMouseEvent* event) = 0;
    // True keeps the wheel event from the editor.
    virtual bool editorWheel(QWheelEvent* event) = 0;
    // After the editor has handled the wheel (or was spared it).
    virtual void editorWheelTurned(QWheelEvent* event) = 0;
};

// The editing control of a document: QScintilla working in UTF-8, with exact
// text in and out (NUL bytes and every line break kept), lexers chosen by their
// Scintilla name, automatic closing of braces, quotes and tags, and a
// line-number margin that follows the line count, and completion of the word
// being typed from the document's own words.
class OrbEditor : public QsciScintilla {
    Q_OBJECT

public:
    // The marker number of bookmarks; the fold markers use 25 to 31.
    static constexpr int kBookmarkMarker = 1;
    static constexpr int kLineNumberMargin = 0;
    static constexpr int kFoldMargin = 2;
    // A hidden indicator marks the closers the editor inserted itself, so that
    // typing such a closer steps over it instead of doubling it.
    static constexpr int kAutoCloserIndicator = 20;

    explicit OrbEditor(QWidget* parent = nullptr);

    void setEventHandler(OrbEditorEvents* handler) { handler_ = handler; }

    // Replaces the whole text, byte for byte (QsciScintilla::setText stops at a
    // NUL). The replacement is one undoable change.
    void setDocumentText(const QString& text);
    QString documentText() const;
    QByteArray documentBytes() const; // the UTF-8 the editor holds
    int documentLength() const;       // in bytes, as Scintilla counts positions

    // The line break that Enter and pasted lines get.
    void setLineBreakStyle(LineBreakStyle style);
    LineBreakStyle lineBreakStyle() const;

    // A Scintilla lexer by name ("cpp", "pascal", "hypertext", "null", ...).
    void setLexerName(const QString& name);
    QString lexerName() const;

    // The text between two byte positions.
    QString textRange(int start, int end) const;
    // The position nearest to a point of the viewport, or -1 beyond the text.
    int positionNearPoint(const QPoint& point) const;

    void setAutoCloseBraces(bool on) { autoCloseBraces_ = on; }
    void setAutoCloseQuotes(bool on) { autoCloseQuotes_ = on; }
    void setAutoCloseTags(bool on) { autoCloseTags_ = on; }
    bool autoCloseBraces() const { return autoCloseBraces_; }
    bool autoCloseQuotes() const { return autoCloseQuotes_; }
    bool autoCloseTags() const { return autoCloseTags_; }

    // The list of the document's words that complete the word being typed.
    void setWordCompletion(bool on);
    bool wordCompletion() const;

    // Shows or hides the line numbers; a shown margin is fitted at once.
    void setLineNumbersVisible(bool visible);
    bool lineNumbersVisible() const;
    // Widens or narrows a visible line-number margin to the line count at the
    // current zoom.
    void fitLineNumberMargin();

    int zoom() const;
    void setZoom(int zoom);

    // The selection's background, and its text when asked, in the desktop's
    // highlight colours, following them when the desktop's palette changes;
    // false leaves a colour to whoever set it.
    void followDesktopSelectionColours(bool background, bool text);

    // Undo and Redo of a step made of many changes (a Replace All, lines
    // deleted in one batch) report the change once, as a command's batch does.
    void undo() override;
    void redo() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void closeAfterCharacter(int character);
    // QScintilla answers each reported change by counting the characters
    // from the start of the document: undoing 60,000 changes one report at a
    // time takes minutes. Undo and Redo hold the reports back (and wrapping,
    // which lays out each changed line again) and report the step once; a
    // step undone any other way is held from its second change.
    void withReportsHeld(unsigned int message);
    void holdReportsOfUndoStep(int modificationType);
    void reportHeldUndoStep();
    bool holdingUndoReports_ = false;
    long heldEventMask_ = 0;
    void closeTag(int caret);
    void applyDesktopSelectionColours();

    OrbEditorEvents* handler_ = nullptr;
    WordCompleter* wordCompleter_ = nullptr;
    bool autoCloseBraces_ = false;
    bool autoCloseQuotes_ = false;
    bool autoCloseTags_ = false;
    bool lineNumbersVisible_ = true;
    bool desktopSelectionBack_ = false;
    bool desktopSelectionText_ = false;
};
