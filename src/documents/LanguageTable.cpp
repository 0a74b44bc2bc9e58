/*
 * Keeps one fixed language table, built on first use, and answers every per-code question from it:
 * lexer, menu item, preference section, extension. Look-ups scan the table by code and fall back
 * to a shared row for unused codes, so every code yields a row. Paths are mapped to codes by their
 * upper-cased extension. The Syntax menu list is built from the table in its own fixed order.
 */
#include "documents/LanguageTable.h"

#include "platform/SettingsKeys.h"

#include <QHash>

namespace {

const QString kPlainTextItem = QStringLiteral("mnuPlainTextSyntax");
const QString kPlainTextCaption = QStringLiteral("Plain Text");

// The lambda converts the UTF-8 literals to QString, so each language fits on one row below.
QVector<LanguageInfo> buildTable() {
    auto row = [](int code, const char* language, const char* lexerLanguage,
                  const char* fallbackLexer, bool loads, const QString& item,
                  const QString& caption, const QString& section, const char* category,
                  const char* extension) {
        LanguageInfo info;
        info.code = code;
        info.language = QString::fromUtf8(language);
        info.lexerLanguage = QString::fromUtf8(lexerLanguage);
        info.fallbackLexer = QString::fromUtf8(fallbackLexer);
        info.loadsProperties = loads;
        info.syntaxMenuObjectName = item;
        info.syntaxMenuCaption = caption;
        info.preferenceSection = section;
        info.filesByTypeCategory = QString::fromUtf8(category);
        info.extension = QString::fromUtf8(extension);
        return info;
    };
    using S = QString;
    using namespace SettingsKeys;
    // Codes 11, 12 and 14 have no row. HTML, AHK, Haskell and Python share Plain Text's menu item,
    // so the Syntax menu checks Plain Text for them.
    return {
        row(0, "C++", "C++/C", "cpp", true, S("mnuCPPSyntax"), S("C++"), kCppSection, "C++", "cpp"),
        row(1, "Java", "Java", "cpp", true, S("mnuJavaSyntax"), S("Java"), kJavaSection, "Java",
            "java"),
        row(2, "D", "D", "d", true, S("mnuDSyntax"), S("D"), kDSection, "D", "d"),
        row(3, "C#", "C#", "cpp", true, S("mnuCSSyntax"), S("C#"), kCSharpSection, "C#", "cs"),
        row(4, "VB.NET", "VB.NET", "vb", true, S("mnuVBNetSyntax"), S("VB.Net"), kVBNetSection,
            "VB.NET", "vb"),
        row(5, "Pascal", "Pascal", "pascal", true, S("mnuPascalSyntax"), S("Pascal"),
            kPascalSection, "Pascal", "pas"),
        row(6, "JavaScript", "JavaScript", "cpp", true, S("mnuJavaScriptSyntax"), S("JavaScript"),
            kJavaScriptSection, "JavaScript", "js"),
        row(7, "VBScript", "VBScript", "vbscript", true, S("mnuVBScriptSyntax"), S("VBScript"),
            kVBScriptSection, "VBScript", "vbs"),
        row(8, "PHP", "PHP", "hypertext", true, S("mnuPHPSyntax"), S("PHP"), kPhpSection, "PHP",
            "php"),
        row(9, "Plain text", "null", "null", true, kPlainTextItem, kPlainTextCaption,
            kPlainTextSection, "Other", "txt"),
        row(10, "HTML", "HTML", "hypertext", true, kPlainTextItem, kPlainTextCaption, S(""), "",
            "html"),
        // Scintilla has no AHK lexer; ahk.sci names the one that suits it best.
        row(13, "AHK", "AHK", "null", true, kPlainTextItem, kPlainTextCaption, S(""), "", "ahk"),
        row(15, "Haskell", "Haskell", "haskell", true, kPlainTextItem, kPlainTextCaption,
            kHaskellSection, "Haskell", "hs"),
        // Python has its files and section, but its set-up loads nothing yet.
        row(16, "Python", "", "python", false, kPlainTextItem, kPlainTextCaption, kPythonSection,
            "", "py"),
    };
}

const QVector<LanguageInfo>& table() {
    // Built on the first call and kept for the program's lifetime; function-local statics are
    // initialised thread-safely in C++11 and later.
    static const QVector<LanguageInfo> rows = buildTable();
    return rows;
}

// Codes without a row get this: no language or lexer language, the "null" fallback lexer, nothing
// loaded, Plain Text checked, and an empty section and extension.
const LanguageInfo& unusedCode() {
    static const LanguageInfo info = [] {
        LanguageInfo unused;
        unused.code = -1;
        unused.fallbackLexer = QStringLiteral("null");
        unused.loadsProperties = false;
        unused.syntaxMenuObjectName = kPlainTextItem;
        unused.syntaxMenuCaption = kPlainTextCaption;
        return unused;
    }();
    return info;
}

} // namespace

const LanguageInfo& languageInfo(int languageCode) {
    // A linear scan of the fourteen rows. The returned reference stays valid because the table is
    // never changed.
    for (const LanguageInfo& info : table()) {
        if (info.code == languageCode)
            return info;
    }
    return unusedCode();
}

QString scintillaLexerFor(int languageCode, const QString& lexerFromSciFile) {
    // A lexer named in the .sci file always wins over the code's fallback.
    if (!lexerFromSciFile.isEmpty())
        return lexerFromSciFile;
    return languageInfo(languageCode).fallbackLexer;
}

QString languageExtension(const QString& path) {
    // The last dot counts, so "a.tar.gz" gives "GZ"; a path ending in '.' gives an empty string.
    const qsizetype dot = path.lastIndexOf(u'.');
    // "0" is returned rather than empty. No key of the extension table is "0", so such a path
    // reads as plain text.
    if (dot < 0)
        return QStringLiteral("0");
    return path.mid(dot + 1).toUpper();
}

int LanguageCodeFromPath(const QString& path) {
    static const QHash<QString, int> byExtension = {
        {QStringLiteral("CPP"), LanguageCode::Cpp},
        {QStringLiteral("C"), LanguageCode::Cpp},
        {QStringLiteral("H"), LanguageCode::Cpp},
        {QStringLiteral("HPP"), LanguageCode::Cpp},
        {QStringLiteral("JAVA"), LanguageCode::Java},
        {QStringLiteral("D"), LanguageCode::D},
        {QStringLiteral("CS"), LanguageCode::CSharp},
        {QStringLiteral("VBN"), LanguageCode::VBNet},
        {QStringLiteral("VB"), LanguageCode::VBNet},
        {QStringLiteral("PAS"), LanguageCode::Pascal},
        {QStringLiteral("PP"), LanguageCode::Pascal},
        {QStringLiteral("JS"), LanguageCode::JavaScript},
        {QStringLiteral("VBS"), LanguageCode::VBScript},
        {QStringLiteral("PHP"), LanguageCode::PHP},
        {QStringLiteral("AHK"), LanguageCode::AHK},
        {QStringLiteral("HS"), LanguageCode::Haskell},
        {QStringLiteral("HTML"), LanguageCode::HTML},
        {QStringLiteral("HTM"), LanguageCode::HTML},
        {QStringLiteral("HTA"), LanguageCode::HTML},
        {QStringLiteral("DHTML"), LanguageCode::HTML},
    };
    // Upper-casing makes the match case-insensitive: "main.CPP" and "main.cpp" both give C++.
    // Unknown extensions, "TXT" among them, give plain text.
    return byExtension.value(languageExtension(path), LanguageCode::PlainText);
}

const QVector<SyntaxMenuEntry>& syntaxMenuEntries() {
    static const QVector<SyntaxMenuEntry> entries = [] {
        QVector<SyntaxMenuEntry> list;
        // VB.Net comes after Pascal here, unlike the order of the codes.
        for (int code :
             {LanguageCode::Cpp, LanguageCode::Java, LanguageCode::D, LanguageCode::CSharp,
              LanguageCode::Pascal, LanguageCode::VBNet, LanguageCode::PHP, LanguageCode::VBScript,
              LanguageCode::JavaScript, LanguageCode::PlainText}) {
            const LanguageInfo& info = languageInfo(code);
            // Only these ten codes are listed; codes sharing Plain Text's item never get an entry
            // of their own.
            list.append({code, info.syntaxMenuObjectName, info.syntaxMenuCaption});
        }
        return list;
    }();
    return entries;
}
