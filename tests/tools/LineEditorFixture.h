#pragma once

#include "documents/ui/Container.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <memory>

// One real document (a Container with its QScintilla editor, offscreen) over
// a private application folder, and the scripted prompter answering its
// prompts: what the line, comment and rectangle commands work on.
struct LineEditorTest : ::testing::Test {
    using Sci = QsciScintillaBase;

    TestAppFolder app;
    ScriptedPrompter prompter;
    QWidget panel;
    std::unique_ptr<Container> doc;

    LineEditorTest() { open(0); }

    // A fresh document of a language, its .sci file applied; the notices of
    // opening it (HTML has one) are not the commands' and are forgotten.
    void open(int languageCode) {
        doc = std::make_unique<Container>(&panel, languageCode, QList<QIcon>(), nullptr, nullptr,
                                          AppFolders(app.path()), prompter);
        doc->ApplyLanguageSetup();
        prompter.clear();
    }
    Container* active() const { return doc.get(); }
    OrbEditor& editor() const { return *doc->Editor; }

    // The text, with an empty undo history so each test counts its own steps.
    void setText(const QString& text) {
        doc->setDocumentText(text);
        editor().SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    }
    QString text() const { return editor().documentText(); }

    long position(int line, int column) const {
        return editor().SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) +
               column;
    }
    void select(int anchorLine, int anchorColumn, int caretLine, int caretColumn) {
        editor().SendScintilla(Sci::SCI_SETSEL,
                               static_cast<unsigned long>(position(anchorLine, anchorColumn)),
                               position(caretLine, caretColumn));
    }
    void caretAt(int line, int column) { select(line, column, line, column); }
    long anchor() const { return editor().SendScintilla(Sci::SCI_GETANCHOR); }
    long caret() const { return editor().SendScintilla(Sci::SCI_GETCURRENTPOS); }
    // Anchor and caret as "line:column-line:column".
    QString selection() const {
        const auto at = [this](long pos) {
            const long line =
                editor().SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
            return QStringLiteral("%1:%2").arg(line).arg(pos - position(int(line), 0));
        };
        return at(anchor()) + u'-' + at(caret());
    }
    // Undoes one step; false when there was nothing to undo.
    bool undo() {
        if (!editor().SendScintilla(Sci::SCI_CANUNDO))
            return false;
        editor().SendScintilla(Sci::SCI_UNDO);
        return true;
    }
    // How many undo steps bring the text back to `original`; -1 when they don't.
    int undoStepsTo(const QString& original) {
        int steps = 0;
        while (text() != original) {
            if (!undo())
                return -1;
            ++steps;
        }
        return steps;
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};
