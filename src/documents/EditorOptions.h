#pragma once

// What the editor-options dialog edits in a language's .sci settings, apart
// from the window: the editor's folding flags, the editor's own styles, and
// the keyword sets as the user types them.

#include "documents/SciPropertyFile.h"

#include <QString>

// The folding flags every editor gets unless its .sci file sets them
// (property.<flag>=0 or 1).
struct FoldFlag {
    const char* property;
    const char* caption;
};
inline constexpr FoldFlag kEditorFoldFlags[] = {
    {"fold", "Fold code"},
    {"fold.compact", "Fold blank lines with the block before them"},
    {"fold.comment", "Fold comments"},
    {"fold.preprocessor", "Fold preprocessor blocks"},
    {"fold.at.else", "Fold at else"},
    {"fold.html", "Fold HTML tags"},
    {"fold.html.preprocessor", "Fold scripts inside HTML"},
};

// The styles of the editor itself, which every lexer shares.
struct EditorStyle {
    int number;
    const char* caption;
};
inline constexpr EditorStyle kEditorStyles[] = {
    {32, "Default text"},    {33, "Line numbers"},       {34, "Matching brace"},
    {35, "Unmatched brace"}, {36, "Control characters"}, {37, "Indentation guides"},
};
inline constexpr int kFirstEditorStyle = 32;
inline constexpr int kLastEditorStyle = 39; // 38 call tips, 39 fold display text

inline bool isEditorStyle(int number) {
    return number >= kFirstEditorStyle && number <= kLastEditorStyle;
}

// Whether a folding flag is on for a file: as the file sets it, else on.
bool foldFlagOn(const SciPropertyFile& file, const QString& property);
// Stores a folding flag in the file only when it differs from what the file
// gives now, so a file gains no setting the user did not change.
void setFoldFlag(SciPropertyFile& file, const QString& property, bool on);

// The words of a keyword set as the user typed them: blanks and line breaks
// between words, any number of them; gives the words joined by one blank.
QString keywordSetFromText(const QString& text);
