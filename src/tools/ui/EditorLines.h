#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QsciScintilla;

// The editor's text as a list of lines, the way the line commands work on it.
// Every change is one step of the editor's undo history of its own, so undoing
// a command that changed m lines takes m steps. A line's text never includes
// its line break; lines inserted get the document's own line break.
//
// One object serves one command. While it lives the editor neither wraps nor
// reports each change: QScintilla answers every reported insertion by
// counting the characters from the start of the document (for accessibility),
// so a command over 100,000 lines would take quadratic time, and wrapped
// lines make each deleted line cost as much as the lines below it. When the
// object goes, wrapping comes back and the change is reported once.
class EditorLines {
public:
    explicit EditorLines(QsciScintilla& editor);
    ~EditorLines();
    EditorLines(const EditorLines&) = delete;
    EditorLines& operator=(const EditorLines&) = delete;

    int count() const;
    QString text(int line) const;
    QStringList texts(int first, int last) const;
    long start(int line) const;
    // After the line's last character, before its line break.
    long end(int line) const;

    // Sets the text of a line; no step when it is already that text.
    bool replace(int line, const QString& text);
    // Sets the text of a line as one step even when it already is that text:
    // a line the user typed over counts as changed.
    void overwrite(int line, const QString& text);
    // Puts a text and a line break in front of a line. At the line after the
    // last one the text goes after a line break at the end of the document.
    void insertBefore(int line, const QString& text);
    // Removes a line with its line break; the last line has none, so only its
    // text goes and an empty last line stays.
    void remove(int line);
    // Removes a line whole: the last line goes with the line break before
    // it, so no empty last line stays (an only line leaves the document empty).
    void removeWhole(int line);
    // Removes lines whole one after the other, each numbered as the document
    // stands when it goes: one undo step for them all. The lines between
    // stay untouched, bookmarks and all.
    void removeWholeLines(const QList<int>& lines);

    // The document's line break as Enter writes it.
    QString lineBreak() const;
    // Anchor and caret by position; the caret is scrolled into view.
    void select(long anchor, long caret);
    // From the start of the first line to the end of the last.
    void selectLines(int first, int last);

    // Text between two positions, and replacing it, as one undo step.
    QString range(long from, long to) const;
    void replaceRange(long from, long to, const QString& text);
    // The same byte for byte: bytes that are not UTF-8 stay as they are.
    QByteArray rangeBytes(long from, long to) const;
    void replaceRangeBytes(long from, long to, const QByteArray& bytes);

private:
    QsciScintilla& editor_;
    // A long batch lets events through; the editor may be gone at its end.
    QPointer<QsciScintilla> alive_;
    long wrapMode_ = 0;
    long modificationEvents_ = 0;
    long layoutCache_ = 0;
    int lineCount_ = 0;
    bool changed_ = false;
};
