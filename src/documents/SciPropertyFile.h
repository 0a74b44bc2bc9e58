#pragma once

// Reader and writer of the per-language editor property files (Settings/sci/*.sci).
//
// A .sci file is plain text, one "key=value" setting per line:
//   lexer=<Scintilla lexer name>          cpp, d, pascal, vb, vbscript, hypertext, ...
//   extensions=<wildcards>                informational only
//   keywords.N=<words separated by blanks> N = Scintilla keyword set, 0 to 8; a repeated
//                                          keywords.N adds its words to the set
//   style.N=<attributes>                  N = Scintilla style number, 0 to 255; attributes
//                                          separated by ',': fore:#RRGGBB, back:#RRGGBB,
//                                          bold, italic, underline, eolfilled,
//                                          font:<name>, size:<points>
//   property.<name>=<value>               a lexer property such as fold.compact
//   comment.<kind>=<marker>               a comment marker of the language; kinds:
//                                          block, stream.start, stream.end, box.start,
//                                          box.middle, box.end. The marker is taken as
//                                          written after '=', leading blanks included;
//                                          empty when the language has no such comment
//   caret.fore=#RRGGBB                    the caret's colour
//   caret.line=0|1                        highlight the caret's line
//   caret.line.back=#RRGGBB               background of the caret's line
//   selection.fore=#RRGGBB                text colour of the selection
//   selection.back=#RRGGBB                background of the selection
//   edge.column=<0-999>                   a line at that column; 0 for none
//   edge.colour=#RRGGBB                   colour of that line
// Lines whose first non-blank character is '#' are comments, blank lines are ignored.
// A line ending in '\' continues on the next line; the two pieces are joined by one
// blank. Keys other than keywords.N may appear once.
//
// Reading never throws: a line that cannot be understood is skipped and listed in
// `problems` with its line number, and everything else is still taken.

#include <QColor>
#include <QMap>
#include <QString>
#include <QVector>

#include <optional>

struct SciStyle {
    QColor fore; // invalid when the file does not set it
    QColor back; // invalid when the file does not set it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool eolFilled = false;
    QString font; // empty when the file does not set it
    int size = 0; // 0 when the file does not set it

    bool operator==(const SciStyle& other) const;
    bool operator!=(const SciStyle& other) const { return !(*this == other); }
};

// The editor's own look beyond its styles. Every value may be left unset, and
// the editor then keeps its default.
struct SciEditorLook {
    QColor caretFore;
    std::optional<bool> caretLine;
    QColor caretLineBack;
    QColor selectionFore;
    QColor selectionBack;
    std::optional<int> edgeColumn;
    QColor edgeColour;

    bool operator==(const SciEditorLook& other) const;
    bool operator!=(const SciEditorLook& other) const { return !(*this == other); }
};

constexpr int kSciMaxEdgeColumn = 999;

struct SciFileProblem {
    int line = 0; // 1-based line of the file where the faulty setting starts
    QString message;
};

struct SciPropertyFile {
    bool loaded = false; // false when the file could not be read
    QString lexer;
    QString extensions;
    QMap<int, QString> keywords; // keyword set index -> words joined by single blanks
    QMap<int, SciStyle> styles;  // style number -> look
    QMap<QString, QString> properties;
    QMap<QString, QString> comments; // kind ("block", "box.middle", ...) -> marker
    SciEditorLook look;
    QVector<SciFileProblem> problems;
};

constexpr int kSciMaxKeywordSet = 8;
constexpr int kSciMaxStyle = 255;
// The comment kinds a .sci file may set (comment.<kind>=...).
inline const char* const kSciCommentKinds[] = {"block",     "stream.start", "stream.end",
                                               "box.start", "box.middle",   "box.end"};

// Parses the text of a .sci file. The result counts as loaded.
SciPropertyFile parseSciProperties(const QString& text);

// Reads and parses a .sci file; a missing or unreadable file gives an empty result
// with `loaded` false.
SciPropertyFile loadSciPropertyFile(const QString& path);

// The text of a .sci file holding the given settings, with a comment header that
// describes the format; parseSciProperties gives the same settings back.
QString formatSciProperties(const SciPropertyFile& file);

// The text of a .sci file changed to hold the given settings: comments, blank
// lines, lines the reader skips and every setting that keeps its value stay as
// they are; a changed setting is written in its place, one the settings no
// longer hold is left out, and new ones are added at the end. LF line ends.
QString updateSciProperties(const QString& original, const SciPropertyFile& file);

// Writes the settings to the path with LF line ends, through a safe save: a
// file already there is updated (updateSciProperties), otherwise it gets
// formatSciProperties(file). On failure the file already there stays whole,
// the result is false and `error` (when given) says why.
bool saveSciPropertyFile(const QString& path, const SciPropertyFile& file,
                         QString* error = nullptr);
