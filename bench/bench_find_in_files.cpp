// Find in Files over a folder of 2,000 files, 50 MB in all (1 line in 100
// holds the text), against ripgrep (`rg -n`) over the same tree: the search
// alone on its thread, and the whole command from the window with its rows in
// the table. The paired case runs rg and the window's search one after the
// other in each round and reports the medians and their ratio. Without rg
// the baseline says so and is skipped.
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "tools/FileSearchJob.h"
#include "tools/MultiSearchResults.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/Searches.h"

#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString gDataDir;
const QString kNeedle = QStringLiteral("needle_token");
constexpr int kFiles = 2000;
constexpr int kLinesPerFile = 500; // about 25 KB a file

// 40 folders of 50 files of source-like lines.
qint64 writeTree(const QString& root) {
    static const char* const words[] = {"alpha", "beta",  "gamma",  "delta",  "value",  "count",
                                        "index", "total", "factor", "result", "buffer", "item"};
    quint32 seed = 12345;
    qint64 bytes = 0;
    for (int f = 0; f < kFiles; ++f) {
        const QString folder = root + QStringLiteral("/dir%1").arg(f / 50, 2, 10, QChar(u'0'));
        QDir().mkpath(folder);
        QByteArray text;
        for (int line = 0; line < kLinesPerFile; ++line) {
            QByteArray row = "    ";
            while (row.size() < 44) {
                seed = seed * 1664525u + 1013904223u;
                row += words[(seed >> 16) % 12];
                row += ' ';
            }
            row += (f * kLinesPerFile + line) % 100 == 50 ? "needle_token" : "= 0;";
            text += row + '\n';
        }
        QFile out(folder + QStringLiteral("/file%1.cpp").arg(f));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        bytes += text.size();
    }
    return bytes;
}

// The tree and one window, shared by the benchmarks.
struct Fixture {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;
    QString tree;
    qint64 bytes = 0;

    Fixture() {
        fillProgramFolder(dir.path() + QStringLiteral("/app"), gDataDir);
        tree = dir.path() + QStringLiteral("/tree");
        bytes = writeTree(tree);
        api = std::make_unique<TOrbAPI>(dir.path() + QStringLiteral("/app"), prompter);
        window = std::make_unique<TfrmMainWindow>(*api, QStringList{});
        window->show();
        QApplication::processEvents();
        MultiSearchBar& multi = window->searches().multiSearch();
        prompter.queueFolder(tree);
        multi.chooseFolder();
        const QSignalBlocker quiet(multi.chkMultiSearchRange);
        multi.chkMultiSearchRange->setCurrentIndex(MultiSearchBar::Folder);
        // rg -n matches case.
        const QSignalBlocker quietCase(multi.chkMultiSearchMatchCase);
        multi.chkMultiSearchMatchCase->setChecked(true);
        const QSignalBlocker quietText(multi.cboMultiSearch);
        multi.cboMultiSearch->setEditText(kNeedle);
    }
    static std::unique_ptr<Fixture>& instance() {
        static std::unique_ptr<Fixture> fixture;
        return fixture;
    }
    static Fixture& get() {
        if (!instance())
            instance() = std::make_unique<Fixture>();
        return *instance();
    }

    // rg -n over the tree: its lines of output, -1 without rg.
    qint64 ripgrep() const {
        static const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
        if (rg.isEmpty())
            return -1;
        QProcess process;
        process.start(rg, {QStringLiteral("--no-config"), QStringLiteral("-n"), kNeedle, tree});
        process.waitForFinished(-1);
        return process.readAllStandardOutput().count('\n');
    }
    // The command from the window, until its rows are all in the table.
    int searchFromWindow() const {
        MultiSearchBar& multi = window->searches().multiSearch();
        QEventLoop loop;
        const auto connection =
            QObject::connect(&multi, &MultiSearchBar::fileSearchFinished, &loop, &QEventLoop::quit);
        multi.tlbBtnMultiSearhClick();
        if (multi.scanning())
            loop.exec();
        QObject::disconnect(connection);
        return multi.resultsWindow()->results()->rowCount();
    }
};

void BM_RipgrepBaseline(benchmark::State& state) {
    Fixture& f = Fixture::get();
    qint64 lines = 0;
    for (auto _ : state) {
        lines = f.ripgrep();
        if (lines < 0) {
            state.SkipWithError("baseline skipped: ripgrep (rg) is not installed; "
                                "apt-get install ripgrep");
            return;
        }
    }
    state.counters["hits"] = double(lines);
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_RipgrepBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search on its thread, its results collected, no window.
void BM_FileSearchJob(benchmark::State& state) {
    Fixture& f = Fixture::get();
    int lines = 0;
    for (auto _ : state) {
        FileSearchJob job({f.tree, {}}, kNeedle, SearchFlags::MatchCase, {});
        QEventLoop loop;
        QObject::connect(&job, &FileSearchJob::finished, &loop,
                         [&](const FileSearchJob::Progress& progress, bool) {
                             lines = progress.lines;
                             loop.quit();
                         });
        job.start();
        loop.exec();
    }
    state.counters["hits"] = lines;
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_FileSearchJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole command as the user runs it: a fresh results window, the search,
// every row in the table.
void BM_FindInFilesInWindow(benchmark::State& state) {
    Fixture& f = Fixture::get();
    int rows = 0;
    for (auto _ : state)
        rows = f.searchFromWindow();
    state.counters["hits"] = rows;
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_FindInFilesInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// rg and the window's command in turns, so both meet the same machine; the
// medians of the rounds and their ratio.
void BM_FindInFilesAgainstRipgrep(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (f.ripgrep() < 0) {
        state.SkipWithError("baseline skipped: ripgrep (rg) is not installed");
        return;
    }
    std::vector<double> rg, orbide;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(f.ripgrep());
        rg.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        benchmark::DoNotOptimize(f.searchFromWindow());
        orbide.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["rg_ms"] = median(rg);
    state.counters["orbide_ms"] = median(orbide);
    state.counters["ratio"] = median(orbide) / median(rg);
}
BENCHMARK(BM_FindInFilesAgainstRipgrep)
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv, [] { Fixture::instance().reset(); });
}
