#include "compile/AnalyserRules.h"

#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "compile/UnitSearch.h"
#include "platform/StringHelpers.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every compiler family writes its messages in its own format, so each kind has
// its own plain text rules (substring tests, positions of colons and
// parentheses). The rules were made for the Windows forms of the messages,
// where a path starts with a drive ("C:\w\a.c:12:5: error: x"). The Linux form
// of the same message ("/w/a.c:12:5: error: x") lacks the drive's colon, so
// before the rules run every absolute path of such a line gets a stand-in drive:
// a private mark and a colon. The rules then count colons and take positions
// exactly as for the Windows form, and the stand-ins are taken out again of
// every text that leaves the analysis.

namespace AnalyserRules {

namespace {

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

// The first ':' or '/' from i on, or size: the one pass over a line looks at
// nothing else, eight units at a time where the processor can.
qsizetype nextColonOrSlash(const char16_t* units, qsizetype i, qsizetype size) {
#if defined(__SSE2__)
    const __m128i colon = _mm_set1_epi16(u':');
    const __m128i slash = _mm_set1_epi16(u'/');
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const int found = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chunk, colon), _mm_cmpeq_epi16(chunk, slash)));
        if (found != 0)
            return i + (__builtin_ctz(unsigned(found)) >> 1);
    }
#endif
    while (i < size && units[i] != u':' && units[i] != u'/')
        ++i;
    return i;
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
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

} // namespace

// ---- Linux forms ------------------------------------------------------------

RuleLine readLine(const QString& written, AnalysisContext* relativeTo) {
    RuleLine line{QString(), QString(), QString(), false, false};
    readLine(written, line, relativeTo);
    return line;
}

namespace {

// Writes U of an ASCII text into up and says whether the text was ASCII; no
// early exit, so that the compiler can run the loop on many units at once.
bool upperAscii(const char16_t* __restrict units, qsizetype size, char16_t* __restrict up) {
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        seen |= c;
        up[i] = char16_t(c - ((c >= u'a' && c <= u'z') ? 32 : 0));
    }
    return seen < 0x80;
}

bool isDigitUnit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Gives the relative paths before the line's position colons a stand-in
// drive, as readLine() does for absolute ones, when they name a file in the
// compiler's folder: into becomes a line in Linux form. The rules read a
// line's path up to its second colon: when one of the first two colons has
// such a path that names no file, the line is marked unresolved. Returns
// whether the line got a stand-in drive.
bool markRelativePaths(const QString& written, const int* rawColons, int rawColonCount,
                       AnalysisContext& relativeTo, RuleLine& into) {
    const char16_t* units = unitsOf(written);
    const qsizetype size = written.size();
    QVarLengthArray<qsizetype, kKeptColons> starts;
    for (int k = 0; k < qMin(rawColonCount, kKeptColons); ++k) {
        const qsizetype colon = rawColons[k];
        if (colon + 1 >= size)
            continue;
        const char16_t next = units[colon + 1];
        const bool position = isDigitUnit(next) || next == u'(';
        if (!position && !(k == 0 && next == u' '))
            continue;
        // The word before the colon: from a blank or quote, never across a colon.
        qsizetype start = colon;
        while (start > 0 && units[start - 1] != u':' && !opensWord(units[start - 1]))
            --start;
        if (start == colon || (start > 0 && units[start - 1] == u':'))
            continue;
        const QStringView word(units + start, colon - start);
        // "util.cpp: In function ...": a file's name, not a program's ("make:").
        if (!position && (start != 0 || (!word.contains(u'.') && !word.contains(u'/'))))
            continue;
        if (!relativeTo.resolveRelative(word).isEmpty())
            starts.append(start);
        else if (k < 2)
            into.unresolvedPath = true;
    }
    if (starts.isEmpty())
        return false;
    into.linuxForm = true;
    into.linuxText.resize(size + 2 * starts.size());
    char16_t* out = reinterpret_cast<char16_t*>(into.linuxText.data());
    qsizetype copied = 0;
    for (const qsizetype start : starts) {
        out = std::copy(units + copied, units + start, out);
        copied = start;
        *out++ = kDriveMark.unicode();
        *out++ = u':';
    }
    std::copy(units + copied, units + size, out);
    into.text = into.linuxText;
    into.colonCount = 0;
    const char16_t* text = unitsOf(into.text);
    for (qsizetype i = 0; i < into.text.size(); ++i) {
        if (text[i] != u':')
            continue;
        if (into.colonCount < kKeptColons)
            into.colons[into.colonCount] = int(i);
        ++into.colonCount;
    }
    return true;
}

} // namespace

void readLine(const QString& written, RuleLine& into, AnalysisContext* relativeTo) {
    // The text of the line before lets go of the Linux form's memory.
    into.raw = written;
    into.text = written;
    into.windowsForm = false;
    into.linuxForm = false;
    into.unresolvedPath = false;
    const char16_t* units = unitsOf(written);
    const qsizetype size = written.size();
    into.upper.resize(size);
    if (!upperAscii(units, size, reinterpret_cast<char16_t*>(into.upper.data()))) {
        if (written.contains(kDriveMark)) {
            QString raw = written;
            raw.replace(kDriveMark, QChar(QChar::ReplacementCharacter));
            readLine(raw, into, relativeTo);
            return;
        }
        into.upper = written.toUpper();
    }
    // One pass finds the drives, the absolute paths and the colons, both
    // those of the line and those of its Linux form (with a stand-in drive's
    // colon before each path).
    bool windowsForm = false;
    qsizetype paths = 0;
    int rawColons[kKeptColons];
    int rawColonCount = 0;
    into.colonCount = 0;
    const auto note = [](int* colons, int& count, qsizetype at) {
        if (count < kKeptColons)
            colons[count] = int(at);
        ++count;
    };
    QVarLengthArray<qsizetype, 16> pathStarts;
    for (qsizetype i = nextColonOrSlash(units, 0, size); i < size;
         i = nextColonOrSlash(units, i + 1, size)) {
        if (units[i] == u':') {
            note(rawColons, rawColonCount, i);
            note(into.colons, into.colonCount, i + 2 * paths);
            // ":\", or MinGW's drive with a forward slash ("C:/w/a.c").
            if (i + 1 < size && (units[i + 1] == u'\\' ||
                                 (units[i + 1] == u'/' && i >= 1 && isAsciiLetter(units[i - 1]) &&
                                  (i == 1 || !QChar(units[i - 2]).isLetterOrNumber()))))
                windowsForm = true;
        } else if (isAbsolutePathStart(units, size, i)) {
            note(into.colons, into.colonCount, i + 2 * paths + 1);
            pathStarts.append(i);
            ++paths;
        }
    }
    into.windowsForm = windowsForm;
    if (!windowsForm && paths == 0 && relativeTo &&
        markRelativePaths(written, rawColons, rawColonCount, *relativeTo, into))
        return;
    if (windowsForm || paths == 0) {
        std::copy(std::begin(rawColons), std::end(rawColons), std::begin(into.colons));
        into.colonCount = rawColonCount;
        return;
    }
    into.linuxForm = true;
    into.linuxText.resize(size + 2 * paths);
    char16_t* out = reinterpret_cast<char16_t*>(into.linuxText.data());
    qsizetype copied = 0;
    for (const qsizetype start : pathStarts) {
        out = std::copy(units + copied, units + start, out);
        copied = start;
        *out++ = kDriveMark.unicode();
        *out++ = u':';
    }
    std::copy(units + copied, units + size, out);
    into.text = into.linuxText;
}

void releaseLine(RuleLine& line) {
    line.raw = QString();
    line.text = QString();
}

QString native(const RuleLine& line, const QString& text) {
    if (!line.linuxForm || !text.contains(kDriveMark))
        return text;
    QString result(text.size(), Qt::Uninitialized);
    const char16_t* in = unitsOf(text);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (in[i] != kDriveMark.unicode()) {
            out[kept++] = in[i];
        } else if (i + 1 < text.size() && in[i + 1] == u':') {
            ++i;
        }
    }
    result.truncate(kept);
    return result;
}

bool hasDrive(const RuleLine& line, const QString& text) {
    return has(text, ":\\") || (line.linuxForm && text.contains(kDriveMark));
}

bool pathHasDrive(const QString& path) {
    return has(path, ":\\") || holdsAbsolutePath(path);
}

bool namesLinker(const QString& raw) {
    if (hasByRare(raw, u"ld.exe", 4))
        return true;
    const qsizetype colon = raw.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView field = QStringView(raw).first(colon).trimmed();
    const QStringView name = field.sliced(field.lastIndexOf(u'/') + 1);
    return name == u"ld" || name.startsWith(u"ld.") || name.endsWith(u"-ld");
}

// ---- The notation -------------------------------------------------------------

int nth(const QString& text, QChar ch, int n) {
    if (n < 1)
        return -1;
    qsizetype at = -1;
    for (int seen = 0; seen < n; ++seen) {
        at = text.indexOf(ch, at + 1);
        if (at < 0)
            return -1;
    }
    return int(at);
}

int nthColon(const RuleLine& line, const QString& text, int n) {
    const int known = qMin(line.colonCount, kKeptColons);
    if (n < 1 || text.constData() != line.text.constData() || text.size() != line.text.size() ||
        (n > known && line.colonCount > known))
        return nth(text, u':', n);
    return n <= known ? line.colons[n - 1] : -1;
}

bool hasByRare(QStringView text, QStringView needle, qsizetype rare) {
    return UnitSearch::containsByRare(text, needle, rare);
}

int last(const QString& text, QChar ch) {
    return StringHelpers::LastIndexOfChar(text, ch);
}

int indexOf(const QString& text, QChar ch) {
    return int(text.indexOf(ch));
}

QString span(const QString& text, int first, int lastPos) {
    return StringHelpers::SubStringByIndex(text, first, lastPos);
}

QString from(const QString& text, int first) {
    return span(text, first, int(text.size()) - 1);
}

QString before(const QString& text, QChar ch) {
    const qsizetype at = text.indexOf(ch);
    return at < 0 ? QString() : text.left(at);
}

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

int readInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

int digitsNumber(const QString& text) {
    return isDigits(text) ? readInteger(text) : -1;
}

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

QString nameOf(const QString& path) {
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString tidy(AnalysisContext& context, const RuleLine& line, const QString& text) {
    const QString reported = native(line, text);
    QString path = context.longPath(reported);
    // Quotes around a reported path are the compiler's; a file here may also
    // hold quotes in its own name, and then the name is kept as it is.
    if (path.contains(u'"') && !QFileInfo::exists(path))
        path.remove(u'"');
    return path;
}

bool hasColonOrSeparator(const QString& text) {
    return text.contains(u':') || text.contains(u'\\') || text.contains(u'/');
}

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

void uncountErrorLevel(OrbCompileClass& job, const RuleLine& line) {
    if (has(line.upper, "ERRORLEVEL"))
        --job.File.ErrorCount;
}

void finish(AnalysisContext& context, AnalysisVariables& vars) {
    vars.Path = context.longPath(vars.Path);
    vars.Name = nameOf(vars.Path);
}

void blank(AnalysisVariables& vars) {
    if (QStringView(vars.Path).trimmed().isEmpty() || QStringView(vars.Name).trimmed().isEmpty()) {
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

void exitStep(const OrbCompileClass& job, const RuleLine& line, AnalysisVariables& vars) {
    if (job.File.ExitCode == 0 && !has(line.upper, "WARNING")) {
        vars.Path = kSucceeded;
        vars.Name = kSucceeded;
    }
}

void keepWholeWhenUnresolved(const RuleLine& line, AnalysisVariables& vars) {
    if (line.unresolvedPath && !vars.Message.isEmpty())
        pointAtNoFile(line, vars);
}

void pointAtNoFile(const RuleLine& line, AnalysisVariables& vars) {
    vars.Message = line.raw;
    vars.LineNumber = -1;
    vars.Name = kNoFile;
    vars.Path = kNoFile;
}

} // namespace AnalyserRules
