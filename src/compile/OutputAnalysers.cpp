#include "compile/OutputAnalysers.h"

#include "compile/AnalyserRules.h"
#include "compile/KindAnalysers.h"
#include "compile/OrbCompileClass.h"
#include "platform/PathForms.h"

QString AnalysisContext::longPath(const QString& path) {
    const auto found = longPaths_.constFind(path);
    if (found != longPaths_.constEnd())
        return *found;
    return *longPaths_.insert(path, PathForms::longPath(path));
}

void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars, AnalysisContext& context) {
    using AnalyserRules::readLine;
    const QString& kind = job.KindId;
    if (kind == QLatin1String("BCC"))
        KindAnalysers::bcc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("GCC"))
        KindAnalysers::gcc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("DMC"))
        KindAnalysers::dmc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("OWC"))
        KindAnalysers::owc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("LCC"))
        KindAnalysers::lcc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("VCPP"))
        KindAnalysers::vcpp(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("FPC"))
        KindAnalysers::fpc(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("JAVA"))
        KindAnalysers::java(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("DMD"))
        KindAnalysers::dmd(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("CSHARP"))
        KindAnalysers::csharp(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("VBNET"))
        KindAnalysers::vbnet(job, readLine(line), previous, vars, context);
    else if (kind == QLatin1String("HASKELL_GHC"))
        KindAnalysers::ghc(job, readLine(line), previous, vars, context);
    // PELLES, PYTHON and unknown kinds have no analyser.
}
