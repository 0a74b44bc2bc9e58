#include "compile/OutputAnalysers.h"

#include "compile/AnalyserRules.h"
#include "compile/CompilerKinds.h"
#include "compile/OrbCompileClass.h"
#include "platform/PathForms.h"

#include <iterator>

AnalysisContext::AnalysisContext(AnalyserMemory& memory)
    : memory_(memory), ruleLine_(std::make_unique<AnalyserRules::RuleLine>(AnalyserRules::RuleLine{
                           QString(), QString(), QString(), false, false})) {}

AnalysisContext::~AnalysisContext() = default;

const AnalysisContext::ReportedFile* AnalysisContext::reportedFile(QStringView reported) const {
    for (const ReportedFile& file : reported_) {
        if (!file.reported.isNull() && QStringView(file.reported) == reported)
            return &file;
    }
    return nullptr;
}

void AnalysisContext::keepReportedFile(ReportedFile file) {
    reported_[nextReported_] = std::move(file);
    nextReported_ = (nextReported_ + 1) % std::size(reported_);
}

const CompilerKind* AnalysisContext::kindOf(const QString& kindId) {
    // The id kept here shares the job's text, so the same data is the same id.
    if (kindId_.isNull() || kindId_.constData() != kindId.constData() ||
        kindId_.size() != kindId.size()) {
        kindId_ = kindId;
        kind_ = CompilerKinds::find(kindId);
    }
    return kind_;
}

QString AnalysisContext::longPath(const QString& path) {
    const auto found = longPaths_.constFind(path);
    if (found != longPaths_.constEnd())
        return *found;
    return *longPaths_.insert(path, PathForms::longPath(path));
}

void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars, AnalysisContext& context) {
    const CompilerKind* kind = context.kindOf(job.KindId);
    if (kind && kind->analyser) {
        AnalyserRules::RuleLine& rule = context.ruleLine();
        AnalyserRules::readLine(line, rule);
        kind->analyser(job, rule, previous, vars, context);
        AnalyserRules::releaseLine(rule);
    }
}
