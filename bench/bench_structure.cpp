// Building both structure trees of a 200,000-line C++ file, set against
// universal-ctags listing the same file's tags (ctags -x), in one run; and the
// window's whole rebuild of a document's trees after an edit (text copy,
// parse, models).
#include "ChildCpu.h"
#include "OffscreenHome.h"
#include "StructureSample.h"

#include "documents/LanguageTable.h"
#include "documents/StructureTrees.h"
#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kLines = 200000;

struct Sample {
    QTemporaryDir dir;
    QByteArray bytes = structureSampleSource(kLines);
    QString path = dir.path() + QStringLiteral("/shapes.cpp");
    Sample() {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

// universal-ctags under one of its names; an Exuberant ctags is no baseline.
QString universalCtags() {
    for (const char* name : {"ctags-universal", "universal-ctags", "ctags"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty())
            continue;
        QProcess version;
        version.start(program, {QStringLiteral("--version")});
        version.waitForFinished(10000);
        if (version.readAllStandardOutput().contains("Universal Ctags"))
            return program;
    }
    return QString();
}

void BM_BaselineCtags(benchmark::State& state) {
    const QString ctags = universalCtags();
    if (ctags.isEmpty()) {
        state.SkipWithError("universal-ctags is not installed (apt-get install universal-ctags): "
                            "no baseline");
        return;
    }
    const double cpuBefore = childProcessCpuSeconds();
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(ctags, {QStringLiteral("-x"), sample().path});
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("ctags failed");
    }
    state.counters["ctags_cpu_ms"] =
        (childProcessCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_BaselineCtags)->Unit(benchmark::kMillisecond);

// From the file's bytes to both trees, as plain data.
void BM_BuildBothTrees(benchmark::State& state) {
    int nodes = 0;
    for (auto _ : state) {
        const StructureText text(QString::fromUtf8(sample().bytes));
        QStringList functionLines;
        const StructureTree functions =
            BuildFunctionStructure(text, LanguageCode::Cpp, functionLines);
        const StructureTree classes = BuildClassStructure(text);
        nodes = functions.size() + classes.size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_BuildBothTrees)->Unit(benchmark::kMillisecond);

// A document's rebuild in the window after an edit: the editor's text, both
// trees, their models and views with the selection kept.
void BM_ContainerRebuildAfterEdit(benchmark::State& state) {
    QTemporaryDir home;
    ScriptedPrompter prompter;
    QWidget panel;
    QWidget functionsPage;
    QWidget classesPage;
    Container container(&panel, LanguageCode::Cpp, {}, &functionsPage, &classesPage,
                        AppFolders(home.path()), prompter);
    container.setDocumentText(QString::fromUtf8(sample().bytes));
    functionsPage.show();
    for (auto _ : state) {
        container.Editor->append(QStringLiteral("\n"));
        container.BuildFunctionTree();
        container.BuildClassTree();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ContainerRebuildAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const OffscreenHome home;
    QApplication app(argc, argv);
    if (universalCtags().isEmpty())
        std::printf("universal-ctags is not installed: the ctags baseline is skipped "
                    "(apt-get install universal-ctags).\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
