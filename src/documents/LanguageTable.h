#pragma once

#include <QString>
#include <QVector>

// The language codes of documents and everything that hangs on a code: the
// lexer, the Syntax menu item, the preference section and the "Files by Type"
// category. Codes are stored in sessions and compared by number, so their
// values never change.
namespace LanguageCode {
constexpr int Cpp = 0;
constexpr int Java = 1;
constexpr int D = 2;
constexpr int CSharp = 3;
constexpr int VBNet = 4;
constexpr int Pascal = 5;
constexpr int JavaScript = 6;
constexpr int VBScript = 7;
constexpr int PHP = 8;
constexpr int PlainText = 9;
constexpr int HTML = 10;
constexpr int AHK = 13;
constexpr int Haskell = 15;
constexpr int Python = 16;
} // namespace LanguageCode

struct LanguageInfo {
    int code = LanguageCode::PlainText;
    QString language;      // "C++", "Plain text"; empty for the unused codes
    QString lexerLanguage; // the lexer language selected in the editor: "C++/C", "null", ...
    // The Scintilla lexer used when the language's .sci file names none.
    QString fallbackLexer;
    // Whether the editor set-up loads the .sci file and selects a lexer at all.
    bool loadsProperties = false;
    QString syntaxMenuObjectName; // the Document > Syntax item checked for the code
    QString syntaxMenuCaption;
    // The Settings.INI section of the editor preferences; empty for none, which
    // makes every key read its default.
    QString preferenceSection;
    // The "Files by Type" category; empty when the code is not listed there.
    QString filesByTypeCategory;
    // The extension a new document of the language is saved with, without
    // its dot ("pas"); empty for the unused codes.
    QString extension;
};

// The row of a code; codes without a row of their own (11, 12, 14 and any
// other) get a row that loads nothing and checks "Plain Text".
const LanguageInfo& languageInfo(int languageCode);

// The Scintilla lexer of a code: the one named by its .sci file, else the
// code's fallback.
QString scintillaLexerFor(int languageCode, const QString& lexerFromSciFile);

// The extension as the language table compares it: the text after the last '.'
// of the path, upper-cased; "0" when the path holds no '.'.
QString languageExtension(const QString& path);

// The language of a file by its extension; plain text for anything unknown.
int LanguageCodeFromPath(const QString& path);

struct SyntaxMenuEntry {
    int languageCode = LanguageCode::PlainText;
    QString objectName;
    QString caption;
};

// The Document > Syntax items in menu order: C++, Java, D, C#, Pascal, VB.Net,
// PHP, VBScript, JavaScript, Plain Text.
const QVector<SyntaxMenuEntry>& syntaxMenuEntries();
