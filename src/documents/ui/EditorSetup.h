#pragma once

#include "documents/SciPropertyFile.h"
#include "platform/SettingsKeys.h"

#include <QString>

class OrbEditor;
struct EditorPreferences;

// Sets up a document's editor: the lexer, keyword sets, lexer properties,
// styles and look of a language's .sci file, the look every editor shares,
// and the editor preferences. The document keeps what it read from its files
// and decides when each step runs; this keeps only what a later restyling
// needs: the font the preferences chose, and whether the shared look is due.
class EditorSetup {
public:
    // A new editor completes words from the document's own words, from the
    // first character, until the preferences say otherwise.
    explicit EditorSetup(OrbEditor* editor);
    EditorSetup(const EditorSetup&) = delete;
    EditorSetup& operator=(const EditorSetup&) = delete;

    // A .sci file, with `lexer` the Scintilla lexer it stands for. A document
    // holding a very long line gets the null lexer instead: a lexer styles a
    // line as a whole. The shared look is due again afterwards.
    void applyPropertyFile(const SciPropertyFile& properties, const QString& lexer,
                           bool veryLongLine);
    // The look every editor shares, whatever its language: the background,
    // white space, folding and fold markers. Restyling lays out (and
    // re-wraps) the whole document, and the look never changes once set, so
    // it is applied only when due: at first and after each property file.
    void applyFixedLook(const SciPropertyFile& properties);
    // The editor preferences, then the file's styles over their font.
    // `mayWrap` false keeps the document unwrapped whatever they say.
    void applyPreferences(const EditorPreferences& preferences, bool mayWrap,
                          const SciPropertyFile& properties);
    // HTML without its .sci file: the hypertext lexer, and a new file at
    // `path` with HTML's extensions and comments.
    void createHtmlPropertyFile(const QString& path);

private:
    void applyLexerSettings(const SciPropertyFile& properties, const QString& lexer);
    void applyStyles(const SciPropertyFile& properties);
    void applyEditorLook(const SciPropertyFile& properties);

    OrbEditor* editor_;
    bool fixedLookApplied_ = false;
    QString fontName_ = SettingsKeys::kDefaultFontName;
    int fontSize_ = SettingsKeys::kEditorFontSize;
    int fontCharacterSet_ = 1;
};
