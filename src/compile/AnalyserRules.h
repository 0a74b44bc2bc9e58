#pragma once

// The notation and the shared steps of the kinds' output analysers (see
// AnalyserRules.cpp for how a Linux line is read as its Windows form). Only
// the analyser files include this header.

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <cstddef>

class AnalysisContext;
class OrbCompileClass;
struct AnalysisVariables;

namespace AnalyserRules {

// A noncharacter: compilers never print it, so it can mark our stand-in drive
// letter. A line that holds one has it replaced first, so that no mark ever
// leaves the analysis.
constexpr QChar kDriveMark(char16_t(0xFDD0));

inline const QString kNoFile = QStringLiteral(" ---- ");
inline const QString kSucceeded = QStringLiteral("----");

// A plain substring test for the rules' fixed ASCII texts. The analysers
// run many of these on every line of every log, and a scan for the first
// character beats the general search on lines this short.
template <std::size_t N> bool has(QStringView text, const char (&needle)[N]) {
    constexpr qsizetype length = qsizetype(N - 1);
    const char16_t* units = text.utf16();
    const qsizetype last = text.size() - length;
    const char16_t first = char16_t(static_cast<unsigned char>(needle[0]));
    for (qsizetype i = 0; i <= last; ++i) {
        if (units[i] != first)
            continue;
        qsizetype k = 1;
        while (k < length && units[i + k] == char16_t(static_cast<unsigned char>(needle[k])))
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// ---- Linux forms ------------------------------------------------------------

// How many of a line's colons it keeps the places of.
constexpr int kKeptColons = 8;

// One compiler line as the rules read it.
struct RuleLine {
    QString raw;      // as the compiler wrote it, less any mark
    QString text;     // raw, with stand-in drives when it is in Linux form
    QString upper;    // U
    bool windowsForm; // holds a drive
    bool linuxForm;   // no drive, but an absolute path, or a relative one that names a file
    // The memory of text in Linux form, used again from line to line.
    QString linuxText = {};
    // Where text's first colons are, and how many it holds in all.
    int colons[kKeptColons] = {};
    int colonCount = 0;
    // What the rules read as the line's path (before its first or second
    // colon) is a relative path that names no file in the compiler's folder.
    bool unresolvedPath = false;
};

// With relativeTo, a path that is not absolute but stands where the rules
// expect one ("a.cpp:6:25:", "../src/a.cpp:3:1:", the linker's
// "a.cpp:(.text+0xa):", a line's first word before ": " when it holds a '.'
// or a '/') gets a stand-in drive like an absolute path when it names a file
// in the compiler's folder; the rules then cut it out and tidy() resolves it.
RuleLine readLine(const QString& written, AnalysisContext* relativeTo = nullptr);
// The same into a line read before, whose strings' memory is used again.
void readLine(const QString& written, RuleLine& into, AnalysisContext* relativeTo = nullptr);
// Lets go of the line's text after its analysis, so that the caller's string
// is no longer shared when the next line is decoded into it.
void releaseLine(RuleLine& line);
// A text taken from the rule text, with the stand-in drives taken out.
QString native(const RuleLine& line, const QString& text);
// The rules' test for ":\" (a path with a drive).
bool hasDrive(const RuleLine& line, const QString& text);
// The same test on a path that has already left the analysis.
bool pathHasDrive(const QString& path);
// "ld.exe" anywhere, or a line whose first field names the linker (/usr/bin/ld,
// ld, ld.gold, x86_64-linux-gnu-ld).
bool namesLinker(const QString& raw);

// ---- The notation -------------------------------------------------------------

int nth(const QString& text, QChar ch, int n);
// nth(text, ':', n), from the line's colons when text is the line's text.
int nthColon(const RuleLine& line, const QString& text, int n);
// has() for a needle with a character that lines seldom hold, at rare: the
// search goes by that character.
bool hasByRare(QStringView text, QStringView needle, qsizetype rare);
int last(const QString& text, QChar ch);
int indexOf(const QString& text, QChar ch);
// Both ends included; a negative start counts as 0; cut at the end.
QString span(const QString& text, int first, int lastPos);
QString from(const QString& text, int first);
QString before(const QString& text, QChar ch);
// The characters from first up to the next stop character or the end.
QString upToNext(const QString& text, int first, QChar stop);
QString withoutLeadingBlanks(const QString& text);
QString firstChars(const QString& text, int count);
bool isDigit(QChar ch);
// The decimal value, or -1 when the text is not a whole number that fits.
int readInteger(const QString& text);
// The same for a text of digits only.
int digitsNumber(const QString& text);
// Walks the text turning '/' into '\' and dropping a backslash that touches
// another one: MinGW and friends mix both separators. Only a Windows-form line
// is changed; elsewhere a '/' is a native separator or part of a message.
QString normalise(const RuleLine& line, const QString& text);
// A path's file name: after the last separator of either platform.
QString nameOf(const QString& path);
// A path cut out of the rule text, native and in its long form.
QString tidy(AnalysisContext& context, const RuleLine& line, const QString& text);
// A line that can hold a path at all: a colon or a separator.
bool hasColonOrSeparator(const QString& text);
// The characters after the first '(' up to the first ')' or ',' after it.
QString parenthesisedNumber(const QString& text);

// ---- Shared steps ---------------------------------------------------------------

void countWarning(OrbCompileClass& job, const RuleLine& line);
void countError(OrbCompileClass& job, const RuleLine& line);
// An "ERRORLEVEL" line is the batch talking, not the compiler: it takes back
// the error that countError gave it.
void uncountErrorLevel(OrbCompileClass& job, const RuleLine& line);
void finish(AnalysisContext& context, AnalysisVariables& vars);
void blank(AnalysisVariables& vars);
void blankPlus(AnalysisVariables& vars);
// After a successful compile only warnings point at a file.
void exitStep(const OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars);
void pointAtNoFile(const RuleLine& line, AnalysisVariables& vars);
// A line whose relative path names no file keeps its text whole, rather than
// pointing at a file made up of its pieces ("a.cpp:6:25:" read as "p:6").
void keepWholeWhenUnresolved(const RuleLine& line, AnalysisVariables& vars);

} // namespace AnalyserRules
