// The Glasgow Haskell Compiler: the one kind whose rows also read the line before.

#include "compile/AnalyserRules.h"
#include "compile/KindAnalysers.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"

using namespace AnalyserRules;

// ---- GHC ----------------------------------------------------------------------------

namespace {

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

} // namespace

void KindAnalysers::ghc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
                        AnalysisVariables& vars, AnalysisContext& context) {
    const QString& t = line.text;
    countWarning(job, line);
    countError(job, line);
    const QString trimmed = t.trimmed();
    const int secondColon = nth(trimmed, u':', 2);
    vars.Path =
        secondColon < 0 ? QString() : tidy(context, line, span(trimmed, 0, secondColon - 1));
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
        // The table shows the compiled file's name for a name marked "!!";
        // marked once, it stays as it is for the lines that follow.
        if (!vars.Name.contains(QLatin1String("!!")))
            vars.Name = QLatin1Char('!') + vars.Name + QLatin1Char('!');
    }
}
