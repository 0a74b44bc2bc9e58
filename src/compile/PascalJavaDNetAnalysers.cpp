// Free Pascal, Java, D and the .NET compilers: one kind for each language.

#include "compile/AnalyserRules.h"
#include "compile/KindAnalysers.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"

using namespace AnalyserRules;

// ---- DMD ----------------------------------------------------------------------------

void KindAnalysers::dmd(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    uncountErrorLevel(job, line);
    // The path is the text before the first '('; for "a.d(12): Error: x" it is "a.d", and the line
    // number 12 comes from the parenthesised number.
    vars.Path = tidy(context, line, before(t, u'('));
    finish(context, vars);
    blankPlus(vars);
    const int k = nth(t, u':', 2);
    // When nth gives less than 2, the whole raw line becomes the message; otherwise the message
    // starts two characters past that position.
    vars.Message = k >= 2 ? native(line, from(t, k + 2)) : line.raw;
    vars.LineNumber = readInteger(parenthesisedNumber(t));
    exitStep(job, line, vars);
}

// ---- Java ---------------------------------------------------------------------------

void KindAnalysers::java(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                         AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    // The launcher's own lines ("javac: invalid flag") name no source file.
    const bool fromSource = hasDrive(line, t) && t.left(5).toUpper() != QLatin1String("JAVAC");
    countWarning(job, line);
    countError(job, line);
    // Cleared first, so a non-source line, or one without a second colon, reaches finish with an
    // empty path.
    vars.Path.clear();
    QString c;
    if (fromSource) {
        c = normalise(line, t);
        const int secondColon = nth(c, u':', 2);
        if (secondColon >= 0)
            vars.Path = tidy(context, line, span(c, nth(c, u':', 1) - 1, secondColon - 1));
    }
    finish(context, vars);
    blankPlus(vars);
    if (fromSource) {
        const int k = nth(c, u':', 3);
        vars.Message = native(line, from(c, k >= 0 ? k + 2 : 2));
    } else {
        vars.Message = line.raw;
    }
    // The line number is read from the raw text t, not from the normalised c. With no second
    // colon, the last colon is used, or position 0 when there is no colon at all.
    int k = nth(t, u':', 2);
    if (k < 0)
        k = qMax(last(t, u':'), 0);
    vars.LineNumber = digitsNumber(upToNext(t, k + 1, u':'));
    keepWholeWhenUnresolved(line, vars);
}

// ---- FPC ----------------------------------------------------------------------------

void KindAnalysers::fpc(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                        AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    const QLatin1String error("Error:");
    const QLatin1String fatal("Fatal:");
    const QLatin1String warning("Warning:");
    vars.Path.clear();
    // Lines that start with "Error:" are given no path, because no file name precedes the marker.
    // For example, "Error: Can't find unit" falls through to kNoFile below.
    if ((t.contains(error) || t.contains(fatal) || t.contains(warning)) && !t.startsWith(error))
        vars.Path = native(line, before(t, u'('));
    finish(context, vars);
    if (vars.Path.trimmed().isEmpty()) {
        vars.Name = kNoFile;
        vars.Path = kNoFile;
    }
    // FPC names the file without its folder: the row points at the compiled file.
    if (!pathHasDrive(vars.Path) && !vars.Path.trimmed().isEmpty()) {
        vars.Path = job.File.FilePath;
        vars.Name = nameOf(vars.Path);
    }
    // The markers are searched in a fixed order, so "Error:" wins even when "Warning:" comes
    // earlier in the line. The message runs from the marker found to the end of the line, and is
    // empty when none of the three appears.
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

namespace {

// Returns an empty path when the upper-cased line lacks the extension. Otherwise the path is the
// text before '(' (for "a.cs(3,5): error" that is "a.cs"), or, with no '(', the text up to the
// first colon.
QString dotNetPath(AnalysisContext& context, const RuleLine& line, QLatin1String extension) {
    const QString& t = line.text;
    if (!line.upper.contains(extension))
        return QString();
    if (t.contains(u'('))
        return tidy(context, line, before(t, u'('));
    return native(line, firstChars(t, nth(t, u':', 1)));
}

} // namespace

void KindAnalysers::vbnet(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                          AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = dotNetPath(context, line, QLatin1String(".VB"));
    finish(context, vars);
    blankPlus(vars);
    const int k = last(t, u':');
    vars.Message = k >= 0 ? native(line, from(t, k + 2)) : line.raw;
    const int open = indexOf(t, u'(');
    const int close = last(t, u')');
    // The line number is the text between the first '(' and the last ')', so "a.vb(12) : error"
    // gives 12. It is -1 when that check fails or either parenthesis is missing.
    vars.LineNumber = !hasColonOrSeparator(t) || open < 0 || close < 0
                          ? -1
                          : readInteger(span(t, open + 1, close - 1));
}

void KindAnalysers::csharp(OrbCompileClass& job, const RuleLine& line, const QString& /*previous*/,
                           AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    vars.Path = dotNetPath(context, line, QLatin1String(".CS"));
    finish(context, vars);
    blankPlus(vars);
    const int k = nth(t, u':', 2);
    vars.Message = k >= 0 ? native(line, from(t, k + 2)) : line.raw;
    // It stays -1 unless the parenthesised part holds a comma.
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
