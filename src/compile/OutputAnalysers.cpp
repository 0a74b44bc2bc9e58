#include "compile/OutputAnalysers.h"

#include "compile/AnalyserRules.h"
#include "compile/CompilerKinds.h"
#include "compile/OrbCompileClass.h"
#include "platform/PathForms.h"

#include <QDir>
#include <QFileInfo>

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
    const QString resolved = resolveRelative(path);
    return *longPaths_.insert(path, resolved.isEmpty() ? PathForms::longPath(path) : resolved);
}

void AnalysisContext::startIn(const QString& folder) {
    started_ = true;
    startFolder_ = folder;
    entered_.clear();
    enterFolder(folder);
}

void AnalysisContext::enterFolder(const QString& folder) {
    if (folder == folder_)
        return;
    folder_ = folder;
    // The same text names another file now.
    resolved_.clear();
    longPaths_.clear();
    for (ReportedFile& file : reported_)
        file = ReportedFile();
}

namespace {

// The programs that announce the folders they work in, by the name before
// their first colon: make, gmake, make[2], ninja.
bool isFolderAnnouncer(QStringView name) {
    const qsizetype bracket = name.indexOf(u'[');
    if (bracket >= 0 && name.endsWith(u']'))
        name = name.first(bracket);
    return name == u"make" || name == u"gmake" || name == u"ninja";
}

QStringView unquoted(QStringView text) {
    if (!text.isEmpty() && QStringView(u"'`\u2018").contains(text.front()))
        text = text.sliced(1);
    if (!text.isEmpty() && QStringView(u"'\u2019").contains(text.back()))
        text.chop(1);
    return text;
}

} // namespace

void AnalysisContext::followDirectoryChange(const QString& line) {
    // Only a line that starts with one of the announcers' names can be one.
    if (line.size() < 20 || (line[0] != u'm' && line[0] != u'g' && line[0] != u'n'))
        return;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0 || !isFolderAnnouncer(QStringView(line).first(colon)))
        return;
    const QStringView rest = QStringView(line).sliced(colon + 1).trimmed();
    const QLatin1String entering("Entering directory "), leaving("Leaving directory ");
    const bool enters = rest.startsWith(entering);
    if (!enters && !rest.startsWith(leaving))
        return;
    const QStringView named = unquoted(rest.sliced(enters ? entering.size() : leaving.size()));
    if (named.isEmpty())
        return;
    if (enters) {
        const QString folder = QDir::cleanPath(
            named.startsWith(u'/') ? named.toString()
                                   : folder_ + PathForms::kSeparator + named.toString());
        entered_.append({named.toString(), folder});
    } else {
        // Parallel runs interleave their lines: leave the folder named, as
        // it was named on entering (a relative name meant the folder before).
        for (qsizetype at = entered_.size() - 1; at >= 0; --at) {
            if (entered_[at].named == named) {
                entered_.removeAt(at);
                break;
            }
        }
    }
    enterFolder(entered_.isEmpty() ? startFolder_ : entered_.last().folder);
}

QString AnalysisContext::resolveRelative(QStringView path) {
    // A drive, a colon or a stand-in drive is no relative path of this system.
    if (folder_.isEmpty() || path.isEmpty() || path.startsWith(u'/') || path.contains(u':') ||
        path.contains(u'\\') || path.contains(AnalyserRules::kDriveMark))
        return QString();
    const QString key = path.toString();
    const auto found = resolved_.constFind(key);
    if (found != resolved_.constEnd())
        return *found;
    // Asked as written, so the system reads "x/" and "gone/../a.c" as the
    // compiler did; the row shows the path cleaned.
    const QString joined = folder_ + PathForms::kSeparator + key;
    return *resolved_.insert(key, QFileInfo(joined).isFile() ? QDir::cleanPath(joined) : QString());
}

void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars, AnalysisContext& context) {
    if (!context.started())
        context.startIn(job.WorkFolder());
    context.followDirectoryChange(line);
    const CompilerKind* kind = context.kindOf(job.KindId);
    if (kind && kind->analyser) {
        AnalyserRules::RuleLine& rule = context.ruleLine();
        AnalyserRules::readLine(line, rule, kind->positionsAfterColons ? &context : nullptr);
        kind->analyser(job, rule, previous, vars, context);
        AnalyserRules::releaseLine(rule);
    }
}
