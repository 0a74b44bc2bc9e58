#include "compile/OutputAnalysers.h"

#include "compile/AnalyserRules.h"
#include "compile/CompilerKinds.h"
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
    const CompilerKind* kind = CompilerKinds::find(job.KindId);
    if (kind && kind->analyser)
        kind->analyser(job, AnalyserRules::readLine(line), previous, vars, context);
}
