// Opening and saving a 50 MB, 1,000,000-line document in the real main
// window, with the memory each needs beyond what the program held before
// (the peak resident size is reset before each step through
// /proc/self/clear_refs). The baseline of the save, in the same run, is `cp`
// of the same bytes followed by an fsync of the copy.
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"

#include "ChildCpu.h"
#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

QString gDataDir;

// VmHWM or VmRSS of this process, in MB.
double statusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024.0;
    }
    return 0;
}

// From here on VmHWM counts from the present resident size.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Program {
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;
    QString file;

    Program() {
        fillProgramFolder(folder.path(), gDataDir);
        api = std::make_unique<TOrbAPI>(folder.path(), prompter);
        window = std::make_unique<TfrmMainWindow>(*api, QStringList());
        window->show();
        QApplication::processEvents();
        file = folder.path() + QStringLiteral("/text50.txt");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return;
        for (int n = 0; n < 1000000; ++n)
            out.write(
                QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog \u00e9\n")
                    .arg(n, 7, 10, QLatin1Char('0'))
                    .toUtf8());
    }
    DocumentTable& documents() { return window->documents(); }
};

std::unique_ptr<Program> gProgram;

Program& program() {
    if (!gProgram)
        gProgram = std::make_unique<Program>();
    return *gProgram;
}

void BM_Open50MB(benchmark::State& state) {
    Program& p = program();
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (p.documents().count() > 0)
            p.documents().CloseSourceFile();
        QApplication::processEvents();
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        p.documents().OpenDocument(p.file);
        QApplication::processEvents();
        state.PauseTiming();
        extra = statusMegabytes("VmHWM:") - before;
        state.ResumeTiming();
    }
    state.counters["peak_extra_MB"] = extra;
    state.counters["file_MB"] = double(QFile(p.file).size()) / (1024 * 1024);
}
BENCHMARK(BM_Open50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The editor's own floor: a plain QScintilla editor given the same bytes,
// whole or in the pieces a file is read in, without undo collection or
// modification events.
void appendToPlainEditor(benchmark::State& state, qsizetype piece) {
    Program& p = program();
    QFile in(p.file);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    for (auto _ : state) {
        QsciScintilla editor;
        editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
        editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
        editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, uintptr_t(bytes.size() + 1));
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            const qsizetype n = qMin(piece, bytes.size() - at);
            editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(n),
                                 bytes.constData() + at);
        }
    }
}
void BM_BaselinePlainEditorWhole(benchmark::State& state) {
    appendToPlainEditor(state, qsizetype(1) << 30);
}
BENCHMARK(BM_BaselinePlainEditorWhole)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_BaselinePlainEditorPieces(benchmark::State& state) {
    appendToPlainEditor(state, DocumentStream::kChunk);
}
BENCHMARK(BM_BaselinePlainEditorPieces)->Unit(benchmark::kMillisecond)->Iterations(3);

// Word wrap of a 200,000-line C++ file: the editor wraps every line in its
// idle time, whatever is shown. The time is until the count of display lines
// has stopped changing for 300 ms (the wait itself left out), by the layout
// cache mode (0: none, 1: caret, 2: page, 3: document) and the size of the
// position cache.
void BM_WrapAllCpp200k(benchmark::State& state) {
    QByteArray text;
    for (int n = 0; text.count('\n') < 200000; ++n)
        text += "class Shape" + QByteArray::number(n) +
                " : public Base { // a shape of the drawing code\n"
                "    double area(int scale) const; // in square units\n"
                "    void draw(Canvas& canvas, int x, int y); // at x, y\n"
                "    for (int i = 0; i < count; ++i) { // every instance counts\n"
                "        total += compute(values[i], factor) + offsets[i] * 2; // sum\n"
                "};\n";
    for (auto _ : state) {
        QsciScintilla editor;
        editor.resize(300, 700); // narrow: most lines wrap, so the count shows the progress
        editor.SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, uintptr_t(0), "cpp");
        editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, long(state.range(0)));
        editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE, long(state.range(1)));
        editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(text.size()),
                             text.constData());
        editor.show();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        editor.SendScintilla(QsciScintillaBase::SCI_SETWRAPMODE,
                             long(QsciScintillaBase::SC_WRAP_WORD));
        long last = -1;
        qint64 changed = 0;
        while (clock.elapsed() - changed < 300 && clock.elapsed() < 20000) {
            QApplication::processEvents();
            const long shown =
                editor.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 200000UL);
            if (shown != last) {
                last = shown;
                changed = clock.elapsed();
            }
        }
        state.SetIterationTime(double(changed) / 1000.0);
        state.counters["display_lines"] = double(last);
    }
}
BENCHMARK(BM_WrapAllCpp200k)
    ->Args({1, 1024})
    ->Args({2, 1024})
    ->Args({1, 65536})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Save50MB(benchmark::State& state) {
    Program& p = program();
    if (p.documents().count() == 0)
        p.documents().OpenDocument(p.file);
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        p.documents().SaveDocument(p.documents().activeIndex(), p.file);
        state.PauseTiming();
        extra = statusMegabytes("VmHWM:") - before;
        state.ResumeTiming();
    }
    state.counters["peak_extra_MB"] = extra;
}
BENCHMARK(BM_Save50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The write alone, without what the window does around a save.
void BM_SaveTo50MB(benchmark::State& state) {
    Program& p = program();
    if (p.documents().count() == 0)
        p.documents().OpenDocument(p.file);
    for (auto _ : state)
        p.documents().ActiveContainer()->saveTo(p.file);
}
BENCHMARK(BM_SaveTo50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BaselineCopyAndFsync50MB(benchmark::State& state) {
    Program& p = program();
    const QString copy = p.folder.path() + QStringLiteral("/copy.txt");
    for (auto _ : state) {
        QProcess::execute(QStringLiteral("cp"), {p.file, copy});
        const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    state.counters["child_cpu_s"] = childProcessCpuSeconds();
}
BENCHMARK(BM_BaselineCopyAndFsync50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv, [] { gProgram.reset(); });
}
