// Speed of the searches on a 50 MB document (1,000,000 lines, 10,000 of
// them holding the text): the multi-search, its byte scan alone, a quick
// search keystroke and a results table of 100,000 rows. The baseline is
// ripgrep (`rg -n`) over the same text saved to a file, run in the same
// process run; without rg the baseline says so and is skipped.
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "tools/MultiSearchResults.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorFind.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/QuickSearchBar.h"
#include "tools/ui/Searches.h"

#include "ChildCpu.h"
#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

QString gDataDir;
const QString kNeedle = QStringLiteral("needle_token");

QByteArray fiftyMegabytes() {
    static const char* const words[] = {"alpha", "beta",  "gamma",  "delta",  "value",  "count",
                                        "index", "total", "factor", "result", "buffer", "item"};
    QByteArray text;
    text.reserve(52 * 1000 * 1000);
    quint32 seed = 12345;
    for (int line = 0; line < 1000000; ++line) {
        QByteArray row = "    ";
        while (row.size() < 44) {
            seed = seed * 1664525u + 1013904223u;
            row += words[(seed >> 16) % 12];
            row += ' ';
        }
        if (line % 100 == 50)
            row += "needle_token";
        else
            row += "= 0;";
        text += row;
        text += '\n';
    }
    return text;
}

// One window with the document open, shared by the benchmarks.
struct Fixture {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;
    QString file;
    qint64 bytes = 0;

    Fixture() {
        const QString root = dir.path();
        for (const QString& sub : {QStringLiteral("Settings"), QStringLiteral("Settings/sci"),
                                   QStringLiteral("Settings/sci/data")}) {
            QDir().mkpath(root + "/" + sub);
            for (const QString& name : QDir(gDataDir + "/" + sub).entryList(QDir::Files))
                QFile::copy(gDataDir + "/" + sub + "/" + name, root + "/" + sub + "/" + name);
        }
        SettingsStore(root + "/Settings/Settings.INI").setBool("MAIN", "First Start Done", true);
        file = root + "/big.txt";
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        const QByteArray text = fiftyMegabytes();
        bytes = text.size();
        out.write(text);
        out.close();
        api = std::make_unique<TOrbAPI>(root, prompter);
        window = std::make_unique<TfrmMainWindow>(*api, QStringList{});
        window->show();
        QApplication::processEvents();
        window->documents().OpenDocument(file);
        QApplication::processEvents();
    }
    // Made on first use; dropped before the application object goes.
    static std::unique_ptr<Fixture>& instance() {
        static std::unique_ptr<Fixture> fixture;
        return fixture;
    }
    static Fixture& get() {
        if (!instance())
            instance() = std::make_unique<Fixture>();
        return *instance();
    }
    OrbEditor* editor() const { return window->documents().ActiveContainer()->Editor; }
};

void BM_RipgrepBaseline(benchmark::State& state) {
    Fixture& f = Fixture::get();
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        state.SkipWithError("baseline skipped: ripgrep (rg) is not installed; "
                            "apt-get install ripgrep");
        return;
    }
    const bool ignoreCase = state.range(0) == 1;
    qint64 lines = 0;
    const double before = childProcessCpuSeconds();
    for (auto _ : state) {
        QProcess process;
        QStringList arguments{QStringLiteral("-n")};
        if (ignoreCase)
            arguments << QStringLiteral("-i");
        arguments << kNeedle << f.file;
        process.start(rg, arguments);
        process.waitForFinished(-1);
        lines = process.readAllStandardOutput().count('\n');
    }
    state.counters["hits"] = double(lines);
    state.counters["rg_cpu_ms"] =
        (childProcessCpuSeconds() - before) * 1000.0 / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_RipgrepBaseline)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("ignore_case")
    ->Unit(benchmark::kMillisecond);

// The scan alone: the editor's buffer, one row text per matching line.
void BM_MultiSearchByteScan(benchmark::State& state) {
    Fixture& f = Fixture::get();
    const int flags = state.range(0) == 1 ? 0 : SearchFlags::MatchCase;
    qint64 rows = 0;
    for (auto _ : state) {
        const TextFinder finder(kNeedle, flags);
        LineScanner scanner(finder);
        const EditorBuffer buffer = bufferOf(f.editor());
        QList<MultiSearchResults::Row> found;
        qsizetype from = 0;
        while (auto hit = scanner.next(buffer.text, buffer.length, from)) {
            found.append(
                {QString(), hit->line,
                 QString::fromUtf8(buffer.text + hit->lineStart, hit->lineEnd - hit->lineStart),
                 nullptr});
            from = hit->lineEnd;
        }
        rows = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = double(rows);
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_MultiSearchByteScan)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("ignore_case")
    ->Unit(benchmark::kMillisecond);

// The whole command as the user runs it: fail-safe, a fresh results window,
// the scan with its yields and the rows in the table.
void BM_MultiSearchInWindow(benchmark::State& state) {
    Fixture& f = Fixture::get();
    MultiSearchBar& multi = f.window->searches().multiSearch();
    multi.chkMultiSearchMatchCase->setChecked(state.range(0) == 0);
    multi.cboMultiSearch->blockSignals(true);
    multi.cboMultiSearch->setEditText(kNeedle);
    multi.cboMultiSearch->blockSignals(false);
    multi.tlbBtnMultiSearhClick(); // the first fail-safe copy of the document
    int rows = 0;
    for (auto _ : state) {
        multi.tlbBtnMultiSearhClick();
        rows = multi.resultsWindow()->results()->rowCount();
    }
    state.counters["hits"] = rows;
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_MultiSearchInWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("ignore_case")
    ->Unit(benchmark::kMillisecond);

// One keystroke of the quick search at its worst: a text that is not in the
// document, so the whole 50 MB are searched.
void BM_QuickSearchKeystroke(benchmark::State& state) {
    Fixture& f = Fixture::get();
    QuickSearchBar& quick = f.window->searches().quickSearch();
    quick.chkSingleSearchMatchCase->setChecked(state.range(0) == 0);
    quick.chkSingleSearchWholeWords->setChecked(state.range(1) == 1);
    quick.cboSingleSearch->blockSignals(true);
    quick.cboSingleSearch->setEditText(QStringLiteral("not_in_the_document"));
    quick.cboSingleSearch->blockSignals(false);
    for (auto _ : state) {
        f.editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        quick.cmdSingleSearchClick();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_QuickSearchKeystroke)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"ignore_case", "whole_words"})
    ->Unit(benchmark::kMillisecond);

// 100,000 rows reach a shown table in batches, with the events handled
// between batches as during a scan; the longest pause is reported.
void BM_ResultsTable100k(benchmark::State& state) {
    Fixture::get();
    double longest = 0;
    for (auto _ : state) {
        MultiSearchResults model;
        QTableView view;
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.setModel(&model);
        view.resize(700, 400);
        view.show();
        QApplication::processEvents();
        QList<MultiSearchResults::Row> batch;
        for (int i = 0; i < 1000; ++i)
            batch.append({QStringLiteral("/w/big.txt"), i, QStringLiteral("    alpha beta needle"),
                          nullptr});
        for (int b = 0; b < 100; ++b) {
            QElapsedTimer timer;
            timer.start();
            model.append(batch);
            QApplication::processEvents();
            longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
        }
        view.scrollToBottom();
        QApplication::processEvents();
    }
    state.counters["longest_batch_ms"] = longest;
}
BENCHMARK(BM_ResultsTable100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv, [] { Fixture::instance().reset(); });
}
