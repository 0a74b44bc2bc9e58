#pragma once

// Reader of the per-language abbreviation files (Settings/sci/data/*.abbr) and the
// look-up behind the Tab-key expansion.
//
// An .abbr file is plain text, one abbreviation per line:
//   name=expansion
// The name is one word (letters, digits, '_'); blanks around it are ignored. The
// expansion is everything after the first '=', exactly as written, with these marks:
//   |    where the caret goes after the expansion (exactly one per abbreviation)
//   \n   a line break      \t   one indent step
//   \|   a '|' character   \\   a '\' character
// Lines whose first non-blank character is '#' are comments, blank lines are ignored.
//
// Reading never throws: a faulty line is listed in `problems` with its line number.
// A line with a missing or doubled caret marker is still taken (the caret goes to the
// end, or to the first marker); any other faulty line is skipped.

#include <QString>
#include <QVector>

struct Abbreviation {
    QString name;
    QString expansion;   // real '\n' line breaks and '\t' indent steps, no caret marker
    int caretOffset = 0; // position of the caret within `expansion`, in QString characters
};

struct AbbreviationProblem {
    int line = 0; // 1-based
    QString message;
};

struct AbbreviationFile {
    bool loaded = false;                 // false when the file could not be read
    QVector<Abbreviation> abbreviations; // in file order
    QVector<AbbreviationProblem> problems;
};

// Parses the text of an .abbr file. The result counts as loaded.
AbbreviationFile parseAbbreviations(const QString& text);

// Reads and parses an .abbr file; a missing or unreadable file gives an empty result
// with `loaded` false.
AbbreviationFile loadAbbreviationFile(const QString& path);

// The abbreviation whose name is the word that ends at the caret, given the text of the
// caret's line before the caret. The word must start the line or follow a character that
// is not a letter, digit or '_'; names are compared with letter case. nullptr when no
// abbreviation matches. The pointer is into `abbreviations`.
const Abbreviation* findAbbreviationBefore(const QString& lineTextBeforeCaret,
                                           const QVector<Abbreviation>& abbreviations);

struct AbbreviationInsertion {
    QString text;
    int caretOffset = 0;
};

// The text that replaces the abbreviation's name in the editor: every line after the
// first starts with `lineIndent` (the blanks that start the caret's line) and every
// indent step becomes `indentUnit` (a tab, or as many blanks as the tab width).
AbbreviationInsertion prepareAbbreviationInsertion(const Abbreviation& abbreviation,
                                                   const QString& lineIndent,
                                                   const QString& indentUnit);
