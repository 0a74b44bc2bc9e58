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

// "error:" or "warning:" and bracketed tags ("[GHC-88464]", "[-Wunused-matches]")
// with nothing else: the message itself is on the indented lines below.
bool onlySeverityAndTags(const QString& text) {
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    for (const QLatin1String severity : {QLatin1String("error:"), QLatin1String("warning:")}) {
        if (QStringView(text).mid(i).startsWith(severity, Qt::CaseInsensitive)) {
            i += severity.size();
            break;
        }
    }
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        if (text[i] != u'[')
            return false;
        const qsizetype close = text.indexOf(u']', i);
        if (close < 0)
            return false;
        i = close + 1;
    }
    return true;
}

// A line that starts with a position: GHC writes a short message on the same
// line, after "path:line:column:" or "path:(line,column)-(line,column):".
QString ghcPositionMessage(const RuleLine& line) {
    const QString& t = line.text;
    if (!hasDrive(line, t))
        return line.raw;
    const int afterPath = nth(t, u':', 2);
    const bool lineSpan = afterPath >= 0 && afterPath + 1 < t.size() && t[afterPath + 1] == u'(';
    const int afterPosition = nth(t, u':', lineSpan ? 3 : 4);
    if (afterPosition < 0)
        return ghcMessage(line);
    const QString message = from(t, afterPosition + 2);
    return onlySeverityAndTags(message) ? QString() : native(line, message);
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
        vars.Message = ghcPositionMessage(line);
        vars.LineNumber = ghcLineNumber(line);
        if (namesLinker(line.raw))
            pointAtNoFile(line, vars);
        keepWholeWhenUnresolved(line, vars);
    } else {
        // GHC writes the text of a message on the lines after its position.
        vars.Path = job.File.FilePath;
        vars.Message = ghcMessage(line);
        vars.LineNumber = ghcLineNumber(readLine(previous, &context));
        // The table shows the compiled file's name for a name marked "!!";
        // marked once, it stays as it is for the lines that follow.
        if (!vars.Name.contains(QLatin1String("!!")))
            vars.Name = QLatin1Char('!') + vars.Name + QLatin1Char('!');
    }
}
