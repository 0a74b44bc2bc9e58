// Speed of the compile pipeline: analysing a compiler log into Output rows,
// and what a compile job costs on top of running the compiler itself.
#include "compile/CommandExpander.h"
#include "compile/CompileJob.h"
#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

// A realistic g++ log: errors, warnings, notes, context lines and carets.
QStringList gccLog(int lines) {
    // Eight lines repeated in a cycle, covering a context header, an error and a warning with line
    // and column, a quoted source line and its caret line, a note pointing into a system header,
    // and an include trace.
    const QStringList pattern = {
        "/home/dev/project/src/network/connection.cpp: In member function 'void "
        "Connection::open()':",
        "/home/dev/project/src/network/connection.cpp:128:17: error: 'socketHandle' was not "
        "declared in this scope; did you mean 'socket_handle'?",
        "  128 |     if (socketHandle < 0) {",
        "      |         ^~~~~~~~~~~~",
        "/home/dev/project/src/network/connection.cpp:131:9: warning: unused variable 'retries' "
        "[-Wunused-variable]",
        "/usr/include/c++/12/bits/stl_vector.h:1287:7: note: candidate: 'void std::vector<_Tp, "
        "_Alloc>::push_back(const value_type&)'",
        "In file included from /home/dev/project/src/main.cpp:3:",
        "/home/dev/project/include/config.h:12:1: error: expected ';' after class definition",
    };
    QStringList log;
    // Cycles through the pattern by index. For example, 10 lines gives the eight pattern lines
    // followed by the first two again.
    log.reserve(lines);
    for (int i = 0; i < lines; ++i)
        log << pattern[i % pattern.size()];
    return log;
}

// A g++ compile that failed, whose messages are to be analysed.
OrbCompileClass failedGccJob() {
    // A nonzero exit code marks the compile as failed. Only the kind and exit code are set; the
    // other fields keep their defaults.
    OrbCompileClass job;
    job.KindId = QStringLiteral("GCC");
    job.File.ExitCode = 1;
    return job;
}

void BM_AnalyseGccLog(benchmark::State& state) {
    const QStringList log = gccLog(int(state.range(0)));
    // The analyser memory lives across iterations, while the context built on it and the variables
    // start fresh in each iteration.
    AnalyserMemory memory;
    for (auto _ : state) {
        OrbCompileClass job = failedGccJob();
        AnalysisContext context(memory);
        AnalysisVariables vars;
        for (qsizetype i = 0; i < log.size(); ++i)
            AnalyseLine(job, log[i], i > 0 ? log[i - 1] : log[i], vars, context);
        // Reading the error count keeps the analysis from being optimised away.
        benchmark::DoNotOptimize(job.File.ErrorCount);
    }
    // Throughput is reported in lines: iterations times the log's line count.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyseGccLog)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same messages as make prints them: relative to the folders it says it
// enters, which hold the files, so every path is resolved there.
void BM_AnalyseMakeLogOfRelativePaths(benchmark::State& state) {
    QTemporaryDir project;
    // The files are created empty so that the paths in the log name files that exist inside the
    // temporary project.
    for (const char* name : {"src/network/connection.cpp", "include/config.h", "src/main.cpp"}) {
        const QString path = project.path() + u'/' + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the project's files");
    }
    // This is the folder the log says make enters. Paths relative to it include
    // "network/connection.cpp", and "../include/config.h" reaches the project's include folder.
    const QString src = project.path() + QStringLiteral("/src");
    // Unlike the g++ pattern, this one also holds make's enter and leave lines and a linker's
    // undefined reference.
    const QStringList pattern = {
        "make[1]: Entering directory '" + src + "'",
        "network/connection.cpp: In member function 'void Connection::open()':",
        "network/connection.cpp:128:17: error: 'socketHandle' was not declared in this scope; "
        "did you mean 'socket_handle'?",
        "network/connection.cpp:131:9: warning: unused variable 'retries' [-Wunused-variable]",
        "In file included from main.cpp:3:",
        "../include/config.h:12:1: error: expected ';' after class definition",
        "main.cpp:(.text+0x16): undefined reference to `undefined_function()'",
        "make[1]: Leaving directory '" + src + "'",
    };
    QStringList log;
    for (int i = 0; i < int(state.range(0)); ++i)
        log << pattern[i % pattern.size()];
    AnalyserMemory memory;
    for (auto _ : state) {
        OrbCompileClass job = failedGccJob();
        // Places the failed job's file in the project folder, as a build started from its Makefile
        // would be.
        job.File.FilePath = project.path() + QStringLiteral("/Makefile");
        AnalysisContext context(memory);
        AnalysisVariables vars;
        for (qsizetype i = 0; i < log.size(); ++i)
            AnalyseLine(job, log[i], i > 0 ? log[i - 1] : log[i], vars, context);
        benchmark::DoNotOptimize(job.File.ErrorCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyseMakeLogOfRelativePaths)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole table fill: the analysis plus the rows of the Output table.
void BM_ProcessGccLogIntoTable(benchmark::State& state) {
    const QStringList log = gccLog(int(state.range(0)));
    // One table is shared by every iteration, so its construction stays out of the timing.
    CompilerOutputModel table;
    AnalyserMemory memory;
    for (auto _ : state) {
        OrbCompileClass job = failedGccJob();
        // The messages are handed over in memory, so no file is read, unlike in
        // BM_GccLogFileIntoTable.
        job.StdErrLines = log;
        job.OutputTable = &table;
        ProcessFileOutput(job, memory);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProcessGccLogIntoTable)->Arg(100000)->Unit(benchmark::kMillisecond);

// Analyses a failed g++ compile whose messages are in the log file at `path`
// (its standard output log beside it, missing), as a compile does.
void analyseGccLogFile(const QString& path, CompilerOutputModel& table, AnalyserMemory& memory) {
    OrbCompileClass job = failedGccJob();
    job.StdErrLogPath = path;
    job.StdOutLogPath = QFileInfo(path).path() + QStringLiteral("/std_out.log");
    job.OutputTable = &table;
    // Sets the disk flag, with both log paths filled in, so the job takes its messages from the
    // log files.
    job.LogsOnDisk = true;
    ProcessFileOutput(job, memory);
}

// The whole path of a compile's log: the file's bytes read, decoded,
// analysed and made into the Output table's rows.
void BM_GccLogFileIntoTable(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/std_err.log");
    // The lines are joined with newlines plus a trailing newline, so the file holds exactly
    // range(0) lines, 200,000 at the registered argument.
    const QByteArray bytes = (gccLog(int(state.range(0))).join(u'\n') + u'\n').toUtf8();
    CompilerOutputModel table;
    AnalyserMemory memory;
    for (auto _ : state) {
        // The file is rewritten every iteration with the timer paused, so only the reading and
        // analysis are measured.
        state.PauseTiming();
        QFile log(path);
        log.open(QIODevice::WriteOnly);
        log.write(bytes);
        log.close();
        state.ResumeTiming();
        analyseGccLogFile(path, table, memory);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GccLogFileIntoTable)->Arg(200000)->Unit(benchmark::kMillisecond);

// What the Output table's rows hold, in bytes per row.
void BM_OutputRowMemory(benchmark::State& state) {
    const QStringList log = gccLog(int(state.range(0)));
    AnalyserMemory memory;
    for (auto _ : state) {
        OrbCompileClass job = failedGccJob();
        job.StdErrLines = log;
        // uordblks is malloc's count of bytes in use. The difference is taken while the table is
        // still alive in the inner scope, so it covers what its rows hold. For example, 80 MB
        // added over 200,000 rows gives about 420 bytes a row.
        const size_t before = mallinfo2().uordblks;
        {
            CompilerOutputModel table;
            job.OutputTable = &table;
            ProcessFileOutput(job, memory);
            state.counters["bytes_per_row"] =
                double(mallinfo2().uordblks - before) / double(table.rowCount());
        }
    }
}
// A single iteration is enough, because the measurement is the memory counter, not the time.
BENCHMARK(BM_OutputRowMemory)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Returns the process's peak resident size in kB, or 0 if the field is not found. For "VmHWM:
// 123456 kB", the text after the six-character label is trimmed and split, and its first word
// gives 123456.
long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// A compiler that printed 200 MB: the peak memory the reading adds, against
// the log's size. Run it alone (--benchmark_filter), as the peak is the process's.
void BM_CompilerPrinted200MB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/std_err.log");
    qint64 logBytes = 0;
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile log(path);
            log.open(QIODevice::WriteOnly);
            const QStringList pattern = gccLog(8);
            const QByteArray block = (pattern.join(u'\n') + u'\n').toUtf8();
            // Appends eight-line blocks until the file reaches 200 MiB (209,715,200 bytes). The
            // size is checked only between blocks, so the file can pass that mark by part of a
            // block.
            while (log.size() < (qint64(200) << 20))
                log.write(block);
            logBytes = log.size();
        }
        // VmHWM is a high-water mark that only rises. If reading the log stays below the earlier
        // peak, the added peak comes out as 0.
        const long before = peakKilobytes();
        state.ResumeTiming();
        CompilerOutputModel table;
        AnalyserMemory memory;
        analyseGccLogFile(path, table, memory);
        benchmark::DoNotOptimize(table.rowCount());
        // Converts kB to MB.
        peakMB = double(peakKilobytes() - before) / 1024;
        state.counters["rows"] = table.rowCount();
    }
    state.counters["log_MB"] = double(logBytes) / (1 << 20);
    state.counters["peak_added_MB"] = peakMB;
}
BENCHMARK(BM_CompilerPrinted200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// A temporary folder with a Settings subfolder and a trivial source file that compiles, plus the
// c++ found on PATH. That path is empty when no compiler is found.
struct CompileFixture {
    QTemporaryDir dir;
    QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    QString source;
    CompileFixture() {
        QDir().mkpath(dir.path() + QStringLiteral("/Settings"));
        source = dir.path() + QStringLiteral("/good.cpp");
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write("int main() { return 0; }\n");
    }
};

// Baseline: the same compiler command, started directly.
void BM_CompilerDirectly(benchmark::State& state) {
    CompileFixture fx;
    for (auto _ : state) {
        QProcess process;
        // -fsyntax-only keeps the compiler's work to parsing, so the fixed cost of starting a
        // process dominates.
        process.start(fx.cxx, {QStringLiteral("-fsyntax-only"), fx.source});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.exitCode());
    }
}
// At least three seconds of runs, as each run is a whole process start.
BENCHMARK(BM_CompilerDirectly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CompilerThroughCompileJob(benchmark::State& state) {
    CompileFixture fx;
    AppFolders folders(fx.dir.path());
    ScriptedPrompter prompter;
    CommandExpander expander(folders, prompter);
    CompileRunner runner(prompter, expander);
    ProfileStore profiles(folders.compilersFile());
    CompilerProfile p;
    p.ProfileName = QStringLiteral("gcc");
    p.CompilerName = QStringLiteral("GCC");
    p.CompilerLocation = fx.cxx;
    // The profile's command is meant to yield the same call as the direct baseline, so the
    // difference between the two benchmarks is the job's own overhead.
    p.CommandString = QStringLiteral("$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)");
    // The profile is stored once, and every job refers to it by this id.
    const int id = profiles.AddProfile(p);
    CompilerOutputModel table;
    for (auto _ : state) {
        OrbCompileClass job;
        SetUpCompileJob(job, QStringLiteral("GCC"), fx.cxx, folders, prompter);
        job.File.FilePath = fx.source;
        job.File.ProfileId = id;
        // Every job writes its rows into the same table.
        job.OutputTable = &table;
        benchmark::DoNotOptimize(runner.RunCompileJob(job));
    }
}
BENCHMARK(BM_CompilerThroughCompileJob)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    // A core application without windows, because none of these benchmarks opens a window.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
