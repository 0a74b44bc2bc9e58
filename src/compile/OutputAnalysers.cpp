#include "compile/OutputAnalysers.h"

#include "compile/OrbCompileClass.h"
#include "platform/PathForms.h"
#include "platform/StringHelpers.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringView>

// Every compiler family writes its messages in its own format, so each kind has
// its own plain text rules (substring tests, positions of colons and
// parentheses). The rules were made for the Windows forms of the messages,
// where a path starts with a drive ("C:\w\a.c:12:5: error: x"). The Linux form
// of the same message ("/w/a.c:12:5: error: x") lacks the drive's colon, so
// before the rules run every absolute path of such a line gets a stand-in drive:
// a private mark and a colon. The rules then count colons and take positions
// exactly as for the Windows form, and the stand-ins are taken out again of
// every text that leaves the analysis.

namespace {

using StringHelpers::LastIndexOfChar;
using StringHelpers::NthIndexOfChar;
using StringHelpers::SubStringByIndex;

// A noncharacter: compilers never print it, so it can mark our stand-in drive
// letter. A line that holds one has it replaced first, so that no mark ever
// leaves the analysis.
constexpr QChar kDriveMark(char16_t(0xFDD0));

const QString kNoFile = QStringLiteral(" ---- ");
const QString kSucceeded = QStringLiteral("----");

// The remembered path of the DMC rules, kept for the whole program run.
QString& rememberedDmcPath() {
    static QString path;
    return path;
}

// ---- Linux forms ------------------------------------------------------------

// An absolute path starts at a '/' that begins a word (the line's start, a
// blank or an opening quote) and is followed by something that can begin a
// file name, so "a / b", "'/'", "// comment" and "1/2" are not paths.
bool opensWord(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'"' || c == u'\'' || c == u'`' || c == u'\u2018' ||
           c == u'\u201C';
}

bool canBeginName(char16_t c) {
    return QChar(c).isLetterOrNumber() || QStringView(u"._-~+@").contains(QChar(c));
}

// Scans run over the raw UTF-16 units: every line of every log passes here.
bool isAbsolutePathStart(const char16_t* text, qsizetype size, qsizetype i) {
    return i + 1 < size && text[i] == u'/' && (i == 0 || opensWord(text[i - 1])) &&
           canBeginName(text[i + 1]);
}

const char16_t* unitsOf(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

bool holdsAbsolutePath(const QString& text) {
    const char16_t* units = unitsOf(text);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (units[i] == u'/' && isAbsolutePathStart(units, size, i))
            return true;
    }
    return false;
}

// MinGW writes drives with forward slashes ("C:/w/a.c").
bool holdsSlashDrive(const QString& text) {
    const char16_t* units = unitsOf(text);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i + 2 < size; ++i) {
        if (units[i + 1] == u':' && units[i + 2] == u'/' &&
            ((units[i] >= u'A' && units[i] <= u'Z') || (units[i] >= u'a' && units[i] <= u'z')) &&
            (i == 0 || !QChar(units[i - 1]).isLetterOrNumber()))
            return true;
    }
    return false;
}

// A plain substring test for the rules' fixed ASCII texts. The analysers
// run many of these on every line of every log, and a scan for the first
// character beats the general search on lines this short.
template <size_t N> bool has(QStringView text, const char (&needle)[N]) {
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

// U: the line in upper case, without the Unicode tables for plain ASCII.
QString upperCase(const QString& text) {
    QString upper(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    char16_t* out = reinterpret_cast<char16_t*>(upper.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c >= 0x80)
            return text.toUpper();
        out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    }
    return upper;
}

// One compiler line as the rules read it.
struct RuleLine {
    QString raw;      // as the compiler wrote it, less any mark
    QString text;     // raw, with stand-in drives when it is in Linux form
    QString upper;    // U
    bool windowsForm; // holds a drive
    bool linuxForm;   // no drive, but an absolute path
};

RuleLine readLine(const QString& written) {
    QString raw = written;
    if (raw.contains(kDriveMark))
        raw.replace(kDriveMark, QChar(QChar::ReplacementCharacter));
    const bool windowsForm = has(raw, ":\\") || holdsSlashDrive(raw);
    RuleLine line{raw, raw, upperCase(raw), windowsForm, false};
    if (line.windowsForm || !holdsAbsolutePath(raw))
        return line;
    line.linuxForm = true;
    line.text.clear();
    line.text.reserve(raw.size() + 8);
    const char16_t* units = unitsOf(raw);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (isAbsolutePathStart(units, raw.size(), i)) {
            line.text += QStringView(raw).mid(copied, i - copied);
            line.text += kDriveMark;
            line.text += u':';
            copied = i;
        }
    }
    line.text += QStringView(raw).mid(copied);
    return line;
}

// A text taken from the rule text, with the stand-in drives taken out.
QString native(const RuleLine& line, const QString& text) {
    if (!line.linuxForm || !text.contains(kDriveMark))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kDriveMark) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u':') {
            ++i;
        }
    }
    return result;
}

// The rules' test for ":\" (a path with a drive).
bool hasDrive(const RuleLine& line, const QString& text) {
    return has(text, ":\\") || (line.linuxForm && text.contains(kDriveMark));
}

// The same test on a path that has already left the analysis.
bool pathHasDrive(const QString& path) {
    return has(path, ":\\") || holdsAbsolutePath(path);
}

// The named executable of a Windows message, or its native name.
bool namesCppDriver(const QString& text) {
    return has(text, "c++.exe:") || has(text, "c++:");
}

// "ld.exe" anywhere, or a line whose first field names the linker (/usr/bin/ld,
// ld, ld.gold, x86_64-linux-gnu-ld).
bool namesLinker(const QString& raw) {
    if (has(raw, "ld.exe"))
        return true;
    const qsizetype colon = raw.indexOf(u':');
    if (colon < 0)
        return false;
    const QString field = raw.left(colon).trimmed();
    const QString name = field.mid(field.lastIndexOf(u'/') + 1);
    return name == QLatin1String("ld") || name.startsWith(QLatin1String("ld.")) ||
           name.endsWith(QLatin1String("-ld"));
}

// ---- The notation -------------------------------------------------------------

int nth(const QString& text, QChar ch, int n) {
    return NthIndexOfChar(ch, n, text);
}

int last(const QString& text, QChar ch) {
    return LastIndexOfChar(text, ch);
}

int indexOf(const QString& text, QChar ch) {
    return int(text.indexOf(ch));
}

// Both ends included; a negative start counts as 0; cut at the end.
QString span(const QString& text, int first, int lastPos) {
    return SubStringByIndex(text, first, lastPos);
}

QString from(const QString& text, int first) {
    return span(text, first, int(text.size()) - 1);
}

QString before(const QString& text, QChar ch) {
    const qsizetype at = text.indexOf(ch);
    return at < 0 ? QString() : text.left(at);
}

// The characters from first up to the next stop character or the end.
QString upToNext(const QString& text, int first, QChar stop) {
    first = qMax(first, 0);
    if (first >= text.size())
        return QString();
    const qsizetype end = text.indexOf(stop, first);
    return end < 0 ? text.mid(first) : text.mid(first, end - first);
}

QString withoutLeadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

QString firstChars(const QString& text, int count) {
    return count <= 0 ? QString() : text.left(count);
}

bool isDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

bool isDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (!isDigit(ch))
            return false;
    }
    return true;
}

// The decimal value, or -1 when the text is not a whole number that fits.
int readInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

int digitsNumber(const QString& text) {
    return isDigits(text) ? readInteger(text) : -1;
}

// Walks the text turning '/' into '\' and dropping a backslash that touches
// another one: MinGW and friends mix both separators. Only a Windows-form line
// is changed; elsewhere a '/' is a native separator or part of a message.
QString normalise(const RuleLine& line, const QString& text) {
    if (!line.windowsForm)
        return text;
    QString result;
    result.reserve(text.size());
    QChar previousTurned;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar turned = text[i] == u'/' ? QChar(u'\\') : text[i];
        const bool nextIsBackslash = i + 1 < text.size() && text[i + 1] == u'\\';
        if (!(turned == u'\\' && (previousTurned == u'\\' || nextIsBackslash)))
            result += turned;
        previousTurned = turned;
    }
    return result;
}

// A path's file name: after the last separator of either platform.
QString nameOf(const QString& path) {
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// The long-path cache of the log being analysed (see AnalysisVariables).
QHash<QString, QString>*& longPathCache() {
    static thread_local QHash<QString, QString>* cache = nullptr;
    return cache;
}

QString cachedLongPath(const QString& path) {
    QHash<QString, QString>* cache = longPathCache();
    if (!cache)
        return PathForms::longPath(path);
    const auto found = cache->constFind(path);
    if (found != cache->constEnd())
        return *found;
    return *cache->insert(path, PathForms::longPath(path));
}

QString tidy(const RuleLine& line, const QString& text) {
    const QString reported = native(line, text);
    QString path = cachedLongPath(reported);
    // Quotes around a reported path are the compiler's; a file here may also
    // hold quotes in its own name, and then the name is kept as it is.
    if (path.contains(u'"') && !QFileInfo::exists(path))
        path.remove(u'"');
    return path;
}

// A line that can hold a path at all: a colon or a separator.
bool hasColonOrSeparator(const QString& text) {
    return text.contains(u':') || text.contains(u'\\') || text.contains(u'/');
}

// The characters after the first '(' up to the first ')' or ',' after it.
QString parenthesisedNumber(const QString& text) {
    const int open = indexOf(text, u'(');
    if (open < 0)
        return QString();
    qsizetype end = open + 1;
    while (end < text.size() && text[end] != u')' && text[end] != u',')
        ++end;
    return text.mid(open + 1, end - open - 1);
}

// ---- Shared steps ---------------------------------------------------------------

void countWarning(OrbCompileClass& job, const RuleLine& line) {
    if (has(line.upper, "WARNING"))
        ++job.File.WarningCount;
}

void countError(OrbCompileClass& job, const RuleLine& line) {
    if (has(line.upper, "ERROR"))
        ++job.File.ErrorCount;
}

// An "ERRORLEVEL" line is the batch talking, not the compiler: it takes back
// the error that countError gave it.
void uncountErrorLevel(OrbCompileClass& job, const RuleLine& line) {
    if (has(line.upper, "ERRORLEVEL"))
        --job.File.ErrorCount;
}

void finish(AnalysisVariables& vars) {
    vars.Path = cachedLongPath(vars.Path);
    vars.Name = nameOf(vars.Path);
}

void blank(AnalysisVariables& vars) {
    if (vars.Path.trimmed().isEmpty() || vars.Name.trimmed().isEmpty()) {
        vars.Path = kNoFile;
        vars.Name = kNoFile;
    }
}

void blankPlus(AnalysisVariables& vars) {
    if (has(vars.Path, "user32+kernel32/noi")) {
        vars.Path = kNoFile;
        vars.Name = kNoFile;
    }
    blank(vars);
}

// After a successful compile only warnings point at a file.
void exitStep(const OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    if (job.File.ExitCode == 0 && !has(line.upper, "WARNING")) {
        vars.Path = kSucceeded;
        vars.Name = kSucceeded;
    }
}

void pointAtNoFile(const RuleLine& line, AnalysisVariables& vars) {
    vars.Message = line.raw;
    vars.LineNumber = -1;
    vars.Name = kNoFile;
    vars.Path = kNoFile;
}

// ---- GCC --------------------------------------------------------------------------

QString gccPath(const RuleLine& line) {
    const QString c = normalise(line, line.text);
    int start = nth(c, u':', 1);
    int end = nth(c, u':', 2);
    if (namesCppDriver(c)) {
        if (hasDrive(line, c)) {
            start = nth(c, u':', 2);
            end = nth(c, u':', 3);
        } else {
            start = nth(c, u':', 1) + 2;
        }
    }
    return withoutLeadingBlanks(tidy(line, span(c, start - 1, end - 1)));
}

QString gccMessage(const RuleLine& line) {
    const QString c = normalise(line, line.text);
    // A context line ("a.cpp: In member function 'int S::f()':") has no line
    // number after the path; counting on to the fourth colon would land
    // inside the function's name, so its message is all that follows the path.
    const bool startsWithPath = (c.size() > 2 && c[1] == u':' && c[2] == u'\\') ||
                                (line.linuxForm && c.startsWith(kDriveMark));
    const int afterPath = startsWithPath ? nth(c, u':', 2) : -1;
    if (afterPath >= 0 && afterPath + 1 < c.size() && c[afterPath + 1] == u' ')
        return native(line, from(c, afterPath + 2));
    const int k = nth(c, u':', 4);
    return native(line, k >= 0 ? from(c, k + 2) : c);
}

int gccLineNumber(const RuleLine& line) {
    const QString& t = line.text;
    int k = nth(t, u':', 2);
    if (k < 0)
        k = qMax(last(t, u':'), 0);
    QString number = upToNext(t, k + 1, u':');
    number.remove(u',');
    for (QChar ch : number) {
        if (ch.isLetter())
            return -1;
    }
    return readInteger(number);
}

void analyseGcc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    countWarning(job, line);
    countError(job, line);
    if (has(line.upper, "1 EXIT STATUS"))
        ++job.File.ErrorCount;
    if (has(line.upper, "NO SUCH FILE"))
        ++job.File.ErrorCount;
    vars.Path = gccPath(line);
    vars.Name = nameOf(vars.Path);
    blank(vars);
    vars.Message = gccMessage(line);
    vars.LineNumber = gccLineNumber(line);
    if (namesLinker(line.raw))
        pointAtNoFile(line, vars);
}

// ---- DMC --------------------------------------------------------------------------

bool startsWithError(const QString& text) {
    return text.left(5).toUpper() == QLatin1String("ERROR");
}

QString dmcPath(const RuleLine& line) {
    const QString& t = line.text;
    if (has(line.upper, "COMMAND LINE ERROR"))
        return QString();
    if (!hasDrive(line, t))
        return rememberedDmcPath().trimmed();
    if (startsWithError(t)) {
        const QString rest = from(t, 6);
        const qsizetype blankAt = rest.indexOf(u' ');
        return blankAt < 0 ? QString() : native(line, rest.left(blankAt));
    }
    // Lines that follow without a path of their own belong to this file.
    rememberedDmcPath() = native(line, t.contains(u'(') ? before(t, u'(') : t.chopped(1));
    return rememberedDmcPath().trimmed();
}

QString dmcMessage(const RuleLine& line) {
    const QString& t = line.text;
    const int k = nth(t, u':', 2);
    if (!has(line.upper, "COMMAND LINE ERROR") && k > 1)
        return native(line, from(t, k + 2)).replace(u'\t', u' ').trimmed();
    QString message = t;
    // The caret under the offending column.
    if (message.contains(u'^') && message.contains(u'\t'))
        message[0] = u' ';
    return native(line, message).replace(u'\t', u' ');
}

int dmcLineNumber(const RuleLine& line) {
    const QString& t = line.text;
    if (has(line.upper, "COMMAND LINE ERROR") || !hasDrive(line, t))
        return -1;
    if (startsWithError(t)) {
        const QString rest = from(t, 6);
        const qsizetype blankAt = rest.indexOf(u' ');
        return blankAt < 0 ? -1 : digitsNumber(upToNext(rest, int(blankAt) + 1, u':'));
    }
    if (t.contains(u'('))
        return digitsNumber(span(t, indexOf(t, u'(') + 1, indexOf(t, u')') - 1));
    return -1;
}

void analyseDmc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    vars.Path = dmcPath(line);
    finish(vars);
    blankPlus(vars);
    vars.Message = dmcMessage(line);
    vars.LineNumber = dmcLineNumber(line);
    exitStep(job, line, vars);
}

// ---- BCC --------------------------------------------------------------------------

const QLatin1String kBccFileNotFound("ERROR E2194: COULD NOT FIND FILE");

bool isBccNumbered(const RuleLine& line) {
    return nth(line.text, u':', 2) >= 0 &&
           (has(line.upper, "ERROR E") || has(line.upper, "WARNING W"));
}

QString bccPath(const RuleLine& line) {
    const QString& t = line.text;
    if (has(line.upper, "ERROR:"))
        return QString();
    if (line.upper.contains(kBccFileNotFound)) {
        const int second = nth(t, u'\'', 2);
        return second < 0 ? QString() : native(line, span(t, nth(t, u'\'', 1) + 1, second - 1));
    }
    const int firstColon = nth(t, u':', 1);
    if (isBccNumbered(line)) {
        // "Error E2451 C:\w\a.cpp 5:": the path ends where the line number begins.
        const QString h = span(t, firstColon - 1, nth(t, u':', 2));
        int p = int(h.size()) - 2;
        while (p >= 0 && isDigit(h[p]))
            --p;
        if (p >= 0)
            return native(line, span(h, 0, p).trimmed());
    }
    if (withoutLeadingBlanks(t).endsWith(u':'))
        return native(line, firstChars(t, int(t.size()) - 2));
    if (hasDrive(line, t)) {
        const QString h = from(t, firstColon - 1);
        const QString g = normalise(line, h);
        int k = nth(g, u':', 2);
        if (k < 0)
            k = qMax(last(g, u':'), 0);
        const QString m = firstChars(h, k);
        int w = 0;
        for (int i = int(m.size()) - 1; i >= 0; --i) {
            if (m[i].isSpace()) {
                w = i;
                break;
            }
        }
        return tidy(line, firstChars(h, w));
    }
    return QString();
}

QString bccMessage(const RuleLine& line) {
    const QString& t = line.text;
    if (has(line.upper, "ERROR:"))
        return line.raw;
    if (line.upper.contains(kBccFileNotFound))
        return native(line, span(t, nth(t, u':', 1) + 1, nth(t, u'\'', 1) - 1));
    const int secondColon = nth(t, u':', 2);
    if (secondColon >= 0 && has(line.upper, "ERROR E"))
        return native(line, from(t, secondColon + 1));
    if (secondColon >= 0 && has(line.upper, "WARNING W"))
        return QStringLiteral("WARNING ") + native(line, from(t, secondColon + 1));
    if (hasDrive(line, t)) {
        const QString c = normalise(line, t);
        return native(line, from(c, nth(c, u':', 2) + 2));
    }
    return QString();
}

int bccLineNumber(const RuleLine& line) {
    const QString& t = line.text;
    if (!hasDrive(line, t) || has(line.upper, "ERROR:"))
        return -1;
    const QString s = from(t, nth(t, u':', 1) - 1);
    const QString rest = s.mid(3);
    // Without a colon after the path the number runs to the end of the line.
    int k = indexOf(rest, u':');
    if (k < 0)
        k = int(rest.size());
    int start = 0;
    for (int i = k - 1; i >= 0; --i) {
        if (rest[i] == u' ') {
            start = i + 1;
            break;
        }
    }
    return digitsNumber(upToNext(rest, start, u':').trimmed());
}

void analyseBcc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    vars.Path = bccPath(line);
    finish(vars);
    blank(vars);
    if (job.File.ExitCode == 0) {
        vars.Path = kSucceeded;
        vars.Name = kSucceeded;
    }
    vars.Message = bccMessage(line);
    vars.LineNumber = bccLineNumber(line);
}

// ---- DMD and OWC --------------------------------------------------------------------

void analyseDmd(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    vars.Path = tidy(line, before(t, u'('));
    finish(vars);
    blankPlus(vars);
    const int k = nth(t, u':', 2);
    vars.Message = k >= 2 ? native(line, from(t, k + 2)) : line.raw;
    vars.LineNumber = readInteger(parenthesisedNumber(t));
    exitStep(job, line, vars);
}

void analyseOwc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = tidy(line, before(t, u'('));
    finish(vars);
    blankPlus(vars);
    const int k = nth(t, u')', 1);
    vars.Message = k > 0 ? native(line, from(t, k + 2)) : line.raw;
    const int open = indexOf(t, u'(');
    vars.LineNumber = open < 0 ? -1 : readInteger(upToNext(t, open + 1, u')'));
    exitStep(job, line, vars);
    // The compiler may return 0 although it could not do its work.
    if (has(line.upper, "UNABLE TO"))
        job.File.ExitCode = 1;
}

// ---- VCPP ---------------------------------------------------------------------------

void analyseVcpp(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    const bool drive = hasDrive(line, t);
    countWarning(job, line);
    countError(job, line);
    vars.Path = drive ? tidy(line, before(t, u'(')) : QString();
    finish(vars);
    blankPlus(vars);
    vars.Message = drive ? native(line, from(t, nth(t, u':', 2) + 2)) : line.raw;
    const int open = indexOf(t, u'(');
    const int close = indexOf(t, u')');
    if (!hasColonOrSeparator(t) || open < 0 || close < 0) {
        vars.LineNumber = -1;
    } else {
        QString number = span(t, open, close);
        number.remove(u'(');
        number.remove(u')');
        vars.LineNumber = readInteger(number);
    }
}

// ---- LCC ----------------------------------------------------------------------------

int lccLineNumber(const RuleLine& line) {
    const QString& t = line.text;
    if (!hasDrive(line, t))
        return -1;
    // The preprocessor writes "cpp: C:\w\a.c:3 ...".
    const int start =
        t.startsWith(QLatin1String("cpp:")) ? nth(t, u':', 3) + 1 : nth(t, u':', 2) + 2;
    return digitsNumber(upToNext(t, start, u' '));
}

QString lccMessage(const RuleLine& line) {
    const QString& t = line.text;
    if (!hasDrive(line, t) || has(line.upper, "UNKNOWN OPTION"))
        return line.raw;
    const int number = lccLineNumber(line);
    QString message =
        native(line, from(t, nth(t, u':', 2) + 4 + int(QString::number(number).size())));
    if (has(line.upper, "ERROR"))
        message.prepend(QLatin1String("Error: "));
    if (has(line.upper, "WARNING"))
        message.prepend(QLatin1String("Warning: "));
    return message;
}

void analyseLcc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = hasDrive(line, t) ? tidy(line, span(t, nth(t, u':', 1) - 1, nth(t, u':', 2) - 1))
                                  : QString();
    finish(vars);
    blankPlus(vars);
    vars.Message = lccMessage(line);
    vars.LineNumber = lccLineNumber(line);
    exitStep(job, line, vars);
}

// ---- Java ---------------------------------------------------------------------------

void analyseJava(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    // The launcher's own lines ("javac: invalid flag") name no source file.
    const bool fromSource = hasDrive(line, t) && t.left(5).toUpper() != QLatin1String("JAVAC");
    countWarning(job, line);
    countError(job, line);
    vars.Path.clear();
    QString c;
    if (fromSource) {
        c = normalise(line, t);
        const int secondColon = nth(c, u':', 2);
        if (secondColon >= 0)
            vars.Path = tidy(line, span(c, nth(c, u':', 1) - 1, secondColon - 1));
    }
    finish(vars);
    blankPlus(vars);
    if (fromSource) {
        const int k = nth(c, u':', 3);
        vars.Message = native(line, from(c, k >= 0 ? k + 2 : 2));
    } else {
        vars.Message = line.raw;
    }
    int k = nth(t, u':', 2);
    if (k < 0)
        k = qMax(last(t, u':'), 0);
    vars.LineNumber = digitsNumber(upToNext(t, k + 1, u':'));
}

// ---- FPC ----------------------------------------------------------------------------

void analyseFpc(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    const QLatin1String error("Error:");
    const QLatin1String fatal("Fatal:");
    const QLatin1String warning("Warning:");
    vars.Path.clear();
    if ((t.contains(error) || t.contains(fatal) || t.contains(warning)) && !t.startsWith(error))
        vars.Path = native(line, before(t, u'('));
    finish(vars);
    if (vars.Path.trimmed().isEmpty()) {
        vars.Name = kNoFile;
        vars.Path = kNoFile;
    }
    // FPC names the file without its folder: the row points at the compiled file.
    if (!pathHasDrive(vars.Path) && !vars.Path.trimmed().isEmpty()) {
        vars.Path = job.File.FilePath;
        vars.Name = nameOf(vars.Path);
    }
    qsizetype at = t.indexOf(error);
    if (at < 0)
        at = t.indexOf(fatal);
    if (at < 0)
        at = t.indexOf(warning);
    vars.Message = at < 0 ? QString() : native(line, t.mid(at));
    vars.LineNumber = digitsNumber(parenthesisedNumber(t));
    exitStep(job, line, vars);
}

// ---- VB.NET and C# ---------------------------------------------------------------------

QString dotNetPath(const RuleLine& line, QLatin1String extension) {
    const QString& t = line.text;
    if (!line.upper.contains(extension))
        return QString();
    if (t.contains(u'('))
        return tidy(line, before(t, u'('));
    return native(line, firstChars(t, nth(t, u':', 1)));
}

void analyseVbnet(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = dotNetPath(line, QLatin1String(".VB"));
    finish(vars);
    blankPlus(vars);
    const int k = last(t, u':');
    vars.Message = k >= 0 ? native(line, from(t, k + 2)) : line.raw;
    const int open = indexOf(t, u'(');
    const int close = last(t, u')');
    vars.LineNumber = !hasColonOrSeparator(t) || open < 0 || close < 0
                          ? -1
                          : readInteger(span(t, open + 1, close - 1));
}

void analyseCsharp(OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = dotNetPath(line, QLatin1String(".CS"));
    finish(vars);
    blankPlus(vars);
    const int k = nth(t, u':', 2);
    vars.Message = k >= 0 ? native(line, from(t, k + 2)) : line.raw;
    vars.LineNumber = -1;
    const int open = indexOf(t, u'(');
    if (hasColonOrSeparator(t) && open >= 0) {
        // "(12,5)": the line is the part before the comma.
        const QString inside = span(t, open, last(t, u')'));
        const int comma = indexOf(inside, u',');
        if (comma >= 0)
            vars.LineNumber = digitsNumber(span(inside, 1, comma - 1));
    }
}

// ---- GHC ----------------------------------------------------------------------------

QString ghcMessage(const RuleLine& line) {
    const QString& t = line.text;
    return hasDrive(line, t) ? native(line, from(t, last(t, u':') + 1)) : line.raw;
}

int ghcLineNumber(const RuleLine& line) {
    const QString t = line.text.trimmed();
    if (!hasColonOrSeparator(t))
        return -1;
    return readInteger(span(t, nth(t, u':', 2) + 1, nth(t, u':', 3) - 1));
}

void analyseGhc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
                AnalysisVariables& vars) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    const QString trimmed = t.trimmed();
    const int secondColon = nth(trimmed, u':', 2);
    vars.Path = secondColon < 0 ? QString() : tidy(line, span(trimmed, 0, secondColon - 1));
    if (t.size() >= 2 && t[1] == u':') {
        vars.Name = nameOf(vars.Path);
        blank(vars);
        vars.Message = ghcMessage(line);
        vars.LineNumber = ghcLineNumber(line);
        if (namesLinker(line.raw))
            pointAtNoFile(line, vars);
    } else {
        // GHC writes the text of a message on the lines after its position.
        vars.Path = job.File.FilePath;
        vars.Message = ghcMessage(line);
        vars.LineNumber = ghcLineNumber(readLine(previous));
        vars.Name = QLatin1Char('!') + vars.Name + QLatin1Char('!');
    }
}

} // namespace

void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars) {
    longPathCache() = &vars.LongPaths;
    const auto forget = qScopeGuard([] { longPathCache() = nullptr; });
    const QString& kind = job.KindId;
    if (kind == QLatin1String("BCC"))
        analyseBcc(job, readLine(line), vars);
    else if (kind == QLatin1String("GCC"))
        analyseGcc(job, readLine(line), vars);
    else if (kind == QLatin1String("DMC"))
        analyseDmc(job, readLine(line), vars);
    else if (kind == QLatin1String("OWC"))
        analyseOwc(job, readLine(line), vars);
    else if (kind == QLatin1String("LCC"))
        analyseLcc(job, readLine(line), vars);
    else if (kind == QLatin1String("VCPP"))
        analyseVcpp(job, readLine(line), vars);
    else if (kind == QLatin1String("FPC"))
        analyseFpc(job, readLine(line), vars);
    else if (kind == QLatin1String("JAVA"))
        analyseJava(job, readLine(line), vars);
    else if (kind == QLatin1String("DMD"))
        analyseDmd(job, readLine(line), vars);
    else if (kind == QLatin1String("CSHARP"))
        analyseCsharp(job, readLine(line), vars);
    else if (kind == QLatin1String("VBNET"))
        analyseVbnet(job, readLine(line), vars);
    else if (kind == QLatin1String("HASKELL_GHC"))
        analyseGhc(job, readLine(line), previous, vars);
    // PELLES, PYTHON and unknown kinds have no analyser.
}

void ResetRememberedDmcPath() {
    rememberedDmcPath().clear();
}
