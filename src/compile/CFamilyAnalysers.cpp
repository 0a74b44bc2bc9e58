// The C/C++ family: GNU, Digital Mars, Borland, Open Watcom, Visual C++ and LCC.

#include "compile/AnalyserRules.h"
#include "compile/KindAnalysers.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "compile/UnitSearch.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace AnalyserRules;

// ---- GCC --------------------------------------------------------------------------

namespace {

// The named executable of a Windows message, or its native name.
bool namesCppDriver(const QString& text) {
    // "c++.exe:" or "c++:": one search by the '+'.
    const QStringView view(text);
    for (qsizetype at = UnitSearch::indexOf(view, u'+', 1); at >= 0;
         at = UnitSearch::indexOf(view, u'+', at + 1)) {
        const QStringView rest = view.sliced(at - 1);
        if (rest.startsWith(u"c++:") || rest.startsWith(u"c++.exe:"))
            return true;
    }
    return false;
}

// The characters from first to lastPos, both included, as span() cuts them.
QStringView spanView(const QString& text, int first, int lastPos) {
    first = qMax(first, 0);
    lastPos = qMin<int>(lastPos, int(text.size()) - 1);
    return first > lastPos ? QStringView() : QStringView(text).sliced(first, lastPos - first + 1);
}

// What gccFile() found the line's path to be.
struct GccFile {
    // False when the text cut out runs from one path into the next, as on a
    // command line that make or ninja echoes ("/usr/bin/c++ ... -c /w/a.cpp"):
    // that is no file's path.
    bool onePath = true;
    // The driver's own line ("c++: a.c: No such file or directory"): the
    // path follows the driver's name, which is no file of the folder.
    bool driver = false;
};

// The line's file into vars.Path and vars.Name. A log names the same few
// files line after line: a text reported before gives the path and name
// made of it then.
GccFile gccFile(AnalysisContext& context, const RuleLine& line, AnalysisVariables& vars) {
    const QString c = normalise(line, line.text);
    int start = nthColon(line, c, 1);
    int end = nthColon(line, c, 2);
    GccFile found;
    found.driver = namesCppDriver(c);
    if (found.driver) {
        if (hasDrive(line, c)) {
            start = nthColon(line, c, 2);
            end = nthColon(line, c, 3);
        } else {
            start = nthColon(line, c, 1) + 2;
        }
    }
    const QStringView reported = spanView(c, start - 1, end - 1);
    found.onePath =
        !line.linuxForm || !reported.startsWith(kDriveMark) || reported.indexOf(kDriveMark, 1) < 0;
    if (const AnalysisContext::ReportedFile* known = context.reportedFile(reported)) {
        vars.Path = known->path;
        vars.Name = known->name;
        return found;
    }
    const QString text = reported.toString();
    const QString tidied = tidy(context, line, text);
    vars.Path = withoutLeadingBlanks(tidied);
    vars.Name = nameOf(vars.Path);
    // A quote makes tidy() ask whether the file exists: such a text is
    // looked at afresh each time.
    if (!text.isEmpty() && !text.contains(u'"') && !tidied.contains(u'"'))
        context.keepReportedFile({text, vars.Path, vars.Name});
    return found;
}

// The text into message, in the memory the message had when nothing else
// shares it.
void assignText(QString& message, QStringView text) {
    if (message.isDetached() && message.capacity() >= text.size()) {
        message.resize(text.size());
        std::copy(text.begin(), text.end(), message.begin());
    } else {
        message = text.toString();
    }
}

void gccMessage(const RuleLine& line, QString& message) {
    const QString c = normalise(line, line.text);
    // A context line ("a.cpp: In member function 'int S::f()':") has no line
    // number after the path; counting on to the fourth colon would land
    // inside the function's name, so its message is all that follows the path.
    const bool startsWithPath = (c.size() > 2 && c[1] == u':' && c[2] == u'\\') ||
                                (line.linuxForm && c.startsWith(kDriveMark));
    const int afterPath = startsWithPath ? nthColon(line, c, 2) : -1;
    int first = -1;
    if (afterPath >= 0 && afterPath + 1 < c.size() && c[afterPath + 1] == u' ') {
        first = afterPath + 2;
    } else {
        const int k = nthColon(line, c, 4);
        first = k >= 0 ? k + 2 : 0;
    }
    assignText(message, first < c.size() ? QStringView(c).sliced(first) : QStringView());
    if (line.linuxForm && message.contains(kDriveMark))
        message = native(line, message);
}

// The words the GNU analyser counts, found in one pass over U.
struct GccWords {
    bool warning = false;
    bool error = false;
    bool exitStatus = false;
    bool noSuchFile = false;
};

template <std::size_t N>
bool wordAt(const char16_t* units, qsizetype size, qsizetype at, const char (&word)[N]) {
    constexpr qsizetype length = qsizetype(N - 1);
    if (size - at < length)
        return false;
    for (qsizetype k = 1; k < length; ++k) {
        if (units[at + k] != char16_t(static_cast<unsigned char>(word[k])))
            return false;
    }
    return true;
}

GccWords gccWords(const QString& upper) {
    GccWords words;
    const char16_t* units = reinterpret_cast<const char16_t*>(upper.utf16());
    const qsizetype size = upper.size();
    const auto look = [&](qsizetype i) {
        switch (units[i]) {
        case u'W':
            words.warning = words.warning || wordAt(units, size, i, "WARNING");
            break;
        case u'E':
            words.error = words.error || wordAt(units, size, i, "ERROR");
            break;
        case u'1':
            words.exitStatus = words.exitStatus || wordAt(units, size, i, "1 EXIT STATUS");
            break;
        case u'N':
            words.noSuchFile = words.noSuchFile || wordAt(units, size, i, "NO SUCH FILE");
            break;
        default:
            break;
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Only the units that can begin a word are looked at, eight at a time.
    const __m128i w = _mm_set1_epi16(u'W');
    const __m128i e = _mm_set1_epi16(u'E');
    const __m128i one = _mm_set1_epi16(u'1');
    const __m128i n = _mm_set1_epi16(u'N');
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        unsigned found = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, w), _mm_cmpeq_epi16(chunk, e)),
                         _mm_or_si128(_mm_cmpeq_epi16(chunk, one), _mm_cmpeq_epi16(chunk, n)))));
        while (found != 0) {
            const int bit = __builtin_ctz(found);
            look(i + (bit >> 1));
            found &= ~(3u << bit);
        }
    }
#endif
    for (; i < size; ++i)
        look(i);
    return words;
}

int gccLineNumber(const RuleLine& line) {
    const QString& t = line.text;
    int k = nthColon(line, t, 2);
    if (k < 0)
        k = qMax(last(t, u':'), 0);
    const qsizetype first = qMax(k + 1, 0);
    if (first >= t.size())
        return -1;
    const qsizetype stop = t.indexOf(u':', first);
    const QStringView field = QStringView(t).sliced(first, (stop < 0 ? t.size() : stop) - first);
    for (QChar ch : field) {
        if (ch.isLetter())
            return -1;
    }
    if (field.contains(u',')) {
        QString number = field.toString();
        number.remove(u',');
        return readInteger(number);
    }
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

void KindAnalysers::gcc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    // countWarning() and countError() with the analyser's own two words.
    const GccWords words = gccWords(line.upper);
    job.File.WarningCount += words.warning ? 1 : 0;
    job.File.ErrorCount +=
        (words.error ? 1 : 0) + (words.exitStatus ? 1 : 0) + (words.noSuchFile ? 1 : 0);
    const GccFile file = gccFile(context, line, vars);
    blank(vars);
    gccMessage(line, vars.Message);
    vars.LineNumber = gccLineNumber(line);
    if (namesLinker(line.raw) || !file.onePath)
        pointAtNoFile(line, vars);
    if (!file.driver)
        keepWholeWhenUnresolved(line, vars);
}

// ---- DMC --------------------------------------------------------------------------

namespace {

bool startsWithError(const QString& text) {
    return text.left(5).toUpper() == QLatin1String("ERROR");
}

QString dmcPath(AnalyserMemory& memory, const RuleLine& line) {
    const QString& t = line.text;
    if (has(line.upper, "COMMAND LINE ERROR"))
        return QString();
    if (!hasDrive(line, t))
        return memory.rememberedDmcPath.trimmed();
    if (startsWithError(t)) {
        const QString rest = from(t, 6);
        const qsizetype blankAt = rest.indexOf(u' ');
        return blankAt < 0 ? QString() : native(line, rest.left(blankAt));
    }
    // Lines that follow without a path of their own belong to this file.
    memory.rememberedDmcPath = native(line, t.contains(u'(') ? before(t, u'(') : t.chopped(1));
    return memory.rememberedDmcPath.trimmed();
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

} // namespace

void KindAnalysers::dmc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    vars.Path = dmcPath(context.memory(), line);
    finish(context, vars);
    blankPlus(vars);
    vars.Message = dmcMessage(line);
    vars.LineNumber = dmcLineNumber(line);
    exitStep(job, line, vars);
}

// ---- BCC --------------------------------------------------------------------------

namespace {

const QLatin1String kBccFileNotFound("ERROR E2194: COULD NOT FIND FILE");

bool isBccNumbered(const RuleLine& line) {
    return nth(line.text, u':', 2) >= 0 &&
           (has(line.upper, "ERROR E") || has(line.upper, "WARNING W"));
}

QString bccPath(AnalysisContext& context, const RuleLine& line) {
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
        return tidy(context, line, firstChars(h, w));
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

} // namespace

void KindAnalysers::bcc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    vars.Path = bccPath(context, line);
    finish(context, vars);
    blank(vars);
    if (job.File.ExitCode == 0) {
        vars.Path = kSucceeded;
        vars.Name = kSucceeded;
    }
    vars.Message = bccMessage(line);
    vars.LineNumber = bccLineNumber(line);
}

// ---- OWC ----------------------------------------------------------------------------

void KindAnalysers::owc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = tidy(context, line, before(t, u'('));
    finish(context, vars);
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

void KindAnalysers::vcpp(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                         AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    const bool drive = hasDrive(line, t);
    countWarning(job, line);
    countError(job, line);
    vars.Path = drive ? tidy(context, line, before(t, u'(')) : QString();
    finish(context, vars);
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

namespace {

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

} // namespace

void KindAnalysers::lcc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = hasDrive(line, t)
                    ? tidy(context, line, span(t, nth(t, u':', 1) - 1, nth(t, u':', 2) - 1))
                    : QString();
    finish(context, vars);
    blankPlus(vars);
    vars.Message = lccMessage(line);
    vars.LineNumber = lccLineNumber(line);
    exitStep(job, line, vars);
    keepWholeWhenUnresolved(line, vars);
}
