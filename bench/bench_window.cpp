// Speed of the main window: start-up with and without a restored session,
// opening a very large file, switching tabs among many documents (every
// switch runs the fail-safe), and typing. Each is set against a plain Qt/QScintilla
// baseline doing the least the same job needs, measured in the same run.
#include "OffscreenBenchmarks.h"
#include "compile/CompilerOutputModel.h"
#include "compile/ui/OutputPanes.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"

#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

// Source folder of the shipped data, set in main before any benchmark runs; every AppFolder copies
// its files from here.
QString gDataDir;

// A fresh application folder holding the shipped data.
struct AppFolder {
    QTemporaryDir dir;
    AppFolder() {
        // One mkpath call creates all three folder levels, so the copy loop below can copy
        // straight into them. Only plain files at these three levels are copied, nothing deeper.
        QDir().mkpath(path() + "/Settings/sci/data");
        for (const QString& sub : {QStringLiteral("Settings"), QStringLiteral("Settings/sci"),
                                   QStringLiteral("Settings/sci/data")}) {
            for (const QString& name : QDir(gDataDir + "/" + sub).entryList(QDir::Files))
                QFile::copy(gDataDir + "/" + sub + "/" + name, path() + "/" + sub + "/" + name);
        }
        // Written before any window is built over this folder, so every window reads it at
        // start-up.
        SettingsStore(path() + "/Settings/Settings.INI").setBool("MAIN", "First Start Done", true);
        // BENCH_NO_WRAP turns C++ word wrap off in the settings. BENCH_BASE_WRAP does the opposite
        // job for the plain-editor baseline, so the two sides can be run with the same wrap
        // choice.
        if (qEnvironmentVariableIsSet("BENCH_NO_WRAP"))
            SettingsStore(path() + "/Settings/Settings.INI").setBool("C++", "WordWrap", false);
    }
    QString path() const { return dir.path(); }
    // Returns the full path of the written file, which callers pass on as a session entry or a
    // file to open.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path() + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
};

QByteArray sourceText(int lines) {
    QByteArray text;
    text.reserve(lines * 50);
    for (int i = 0; i < lines; ++i)
        text += "    total += compute(values[" + QByteArray::number(i) + "], factor); // step\n";
    return text;
}

// The window is built, shown and destroyed inside the loop, so the teardown of each iteration is
// timed as well.
void BM_BaselineStartPlainWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        auto* editor = new QsciScintilla(&window);
        window.setCentralWidget(editor);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineStartPlainWindow)->Unit(benchmark::kMillisecond);

void BM_StartWithoutFiles(benchmark::State& state) {
    AppFolder app;
    ScriptedPrompter prompter;
    // The API is built once outside the loop, so only building and showing the window is timed.
    // The empty list means no file is named on the command line.
    TOrbAPI api(app.path(), prompter);
    for (auto _ : state) {
        TfrmMainWindow window(api, {});
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartWithoutFiles)->Unit(benchmark::kMillisecond);

void BM_StartRestoringTwentyFiles(benchmark::State& state) {
    AppFolder app;
    QStringList session;
    for (int i = 0; i < 20; ++i)
        session << app.write(QStringLiteral("file%1.cpp").arg(i), sourceText(400));
    // Session list: one full path per line, with a trailing newline.
    app.write("Settings/TabSession.lst", session.join('\n').toUtf8() + "\n");
    SettingsStore(app.path() + "/Settings/Settings.INI").setBool("MAIN", "Save Tab Session", true);
    ScriptedPrompter prompter;
    TOrbAPI api(app.path(), prompter);
    for (auto _ : state) {
        TfrmMainWindow window(api, {});
        window.show();
        QApplication::processEvents();
        // Keeps the document count used, so the restore cannot be optimised away.
        benchmark::DoNotOptimize(window.documents().count());
    }
}
BENCHMARK(BM_StartRestoringTwentyFiles)->Unit(benchmark::kMillisecond);

// A 1,000,000-line file of about 50 MB.
struct BigFile {
    // Declared before path, so the folder exists when path's initializer writes the file into it.
    AppFolder app;
    QString path = app.write("big.cpp", sourceText(1000000));
};

void BM_BaselineBigFileInPlainEditor(benchmark::State& state) {
    BigFile big;
    for (auto _ : state) {
        // Reading the file is inside the timed loop, as the window's own open also has to read it.
        QFile f(big.path);
        f.open(QIODevice::ReadOnly);
        QsciScintilla editor;
        editor.setText(QString::fromUtf8(f.readAll()));
        editor.show();
        QApplication::processEvents();
    }
}
// Three iterations, because each one loads about 50 MB.
BENCHMARK(BM_BaselineBigFileInPlainEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBigFile(benchmark::State& state) {
    BigFile big;
    ScriptedPrompter prompter;
    TOrbAPI api(big.app.path(), prompter);
    TfrmMainWindow window(api, {});
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.documents().OpenDocument(big.path);
        // Activates the document at index count()-1, taken here as the one just opened.
        window.documents().ActivateDocument(window.documents().count() - 1, true);
        QApplication::processEvents();
        // Closing runs untimed, so each iteration starts again from the same window with no big
        // file loaded.
        state.PauseTiming();
        window.documents().CloseSourceFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBigFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Fifty documents of about 1 MB each.
struct ManyFiles {
    AppFolder app;
    QStringList paths;
    ManyFiles() {
        // One text is built once and written to all 50 files.
        const QByteArray text = sourceText(20000);
        for (int i = 0; i < 50; ++i)
            paths << app.write(QStringLiteral("doc%1.cpp").arg(i), text);
    }
};

// Lets the editors finish the work they do in idle time (wrapping long
// documents in the background) before a measurement starts.
void settle() {
    QElapsedTimer timer;
    timer.start();
    // Runs for a fixed 15 seconds; each processEvents call may block for up to 100 ms waiting for
    // events.
    while (timer.elapsed() < 15000)
        QApplication::processEvents(QEventLoop::AllEvents, 100);
}

void BM_BaselineSwitchPlainEditors(benchmark::State& state) {
    ManyFiles files;
    QStackedWidget stack;
    for (const QString& path : files.paths) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        auto* editor = new QsciScintilla(&stack);
        if (qEnvironmentVariableIsSet("BENCH_BASE_WRAP"))
            editor->setWrapMode(QsciScintilla::WrapWord);
        editor->setText(QString::fromUtf8(f.readAll()));
        stack.addWidget(editor);
    }
    stack.resize(1000, 700);
    stack.show();
    settle();
    int next = 0;
    for (auto _ : state) {
        // Starts at index 1, because index 0 is already shown. With 50 editors the order is 1, 2,
        // …, 49, 0, 1, and so on.
        next = (next + 1) % stack.count();
        stack.setCurrentIndex(next);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineSwitchPlainEditors)->Unit(benchmark::kMillisecond);

void BM_SwitchTabsWithFailSafe(benchmark::State& state) {
    ManyFiles files;
    ScriptedPrompter prompter;
    TOrbAPI api(files.app.path(), prompter);
    TfrmMainWindow window(api, {});
    window.show();
    QApplication::processEvents();
    for (const QString& path : files.paths)
        window.documents().OpenDocument(path);
    // Every document has been shown once, as after a while of work.
    for (int i = 0; i < window.documents().count(); ++i)
        window.documents().ActivateDocument(i, true);
    settle();
    int next = 0;
    for (auto _ : state) {
        // Same cycle as the baseline: 1 through count()-1, then 0.
        next = (next + 1) % window.documents().count();
        window.documents().ActivateDocument(next, true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchTabsWithFailSafe)->Unit(benchmark::kMillisecond);

void BM_SwitchTabsCommandOnly(benchmark::State& state) {
    ManyFiles files;
    ScriptedPrompter prompter;
    TOrbAPI api(files.app.path(), prompter);
    TfrmMainWindow window(api, {});
    window.show();
    QApplication::processEvents();
    for (const QString& path : files.paths)
        window.documents().OpenDocument(path);
    for (int i = 0; i < window.documents().count(); ++i)
        window.documents().ActivateDocument(i, true);
    QApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % window.documents().count();
        window.documents().ActivateDocument(next, true);
        // Only the ActivateDocument call is timed; the event processing it triggers is excluded.
        // Unlike the fail-safe benchmark, there is no settle here.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchTabsCommandOnly)->Unit(benchmark::kMillisecond);

// The first activation of a document sets up its lexer and preferences.
void BM_FirstActivationOfADocument(benchmark::State& state) {
    ManyFiles files;
    ScriptedPrompter prompter;
    TOrbAPI api(files.app.path(), prompter);
    TfrmMainWindow window(api, {});
    window.show();
    for (const QString& path : files.paths)
        window.documents().OpenDocument(path);
    QApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        // Each iteration activates a document not shown before. Iterations(40) keeps next below
        // the 50 documents opened.
        window.documents().ActivateDocument(next++, true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstActivationOfADocument)->Unit(benchmark::kMillisecond)->Iterations(40);

// Typing: every keystroke in the window also runs the command-state pass
// (Save follows the modified mark, Cut and Copy the selection).
void BM_BaselineTypeInPlainEditor(benchmark::State& state) {
    QsciScintilla editor;
    // The generated text is pure ASCII, so Latin-1 decoding gives the same characters as UTF-8.
    editor.setText(QString::fromLatin1(sourceText(2000)));
    editor.resize(1000, 700);
    editor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        editor.insert(QStringLiteral("x"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineTypeInPlainEditor)->Unit(benchmark::kMicrosecond);

void BM_TypeInWindow(benchmark::State& state) {
    AppFolder app;
    const QString file = app.write("typed.cpp", sourceText(2000));
    ScriptedPrompter prompter;
    TOrbAPI api(app.path(), prompter);
    // The file is passed as a start-up argument, so it is the active document once the window
    // shows.
    TfrmMainWindow window(api, {file});
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    // Taken once; every keystroke goes to this editor, which stays active because nothing else is
    // opened.
    OrbEditor* editor = window.documents().ActiveContainer()->Editor;
    for (auto _ : state) {
        editor->insert(QStringLiteral("x"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeInWindow)->Unit(benchmark::kMicrosecond);

// The Output table with 100,000 rows: filled in the batches a compile
// inserts, then scrolled from top to bottom a page at a time, each step
// painted at once. The counter is the slowest frame, in milliseconds.
void BM_OutputTableFillAndScroll(benchmark::State& state) {
    AppFolder app;
    ScriptedPrompter prompter;
    TOrbAPI api(app.path(), prompter);
    // The window is never shown; it only supplies the documents() object the panes are built over.
    TfrmMainWindow window(api, {});
    const int rows = int(state.range(0));
    double worst = 0;
    for (auto _ : state) {
        // Rebuilt each iteration, so every fill starts from an empty table.
        OutputPanes panes(window.documents());
        panes.resize(1200, 400);
        panes.show();
        QApplication::processEvents();
        QTableView* view = panes.outputTableView();
        QElapsedTimer frame;
        for (int done = 0; done < rows;) {
            frame.start();
            CompilerOutputModel::Batch batch;
            // Batches of 16384 rows: 100,000 rows make 6 full batches (98,304 rows) and a last one
            // of 1,696, which is 7 timed frames.
            for (int i = 0; i < 16384 && done < rows; ++i, ++done)
                batch.add(QStringLiteral("/home/dev/project/src/network/connection.cpp"),
                          QStringLiteral("connection.cpp"), done,
                          u"error: 'socketHandle' was not declared in this scope; did you mean "
                          u"'socket_handle'?");
            panes.outputTable().insertBeforeLast(batch);
            // repaint() paints at once instead of queuing a later update, so the painting falls
            // inside the frame being timed.
            view->viewport()->repaint();
            // nsecsElapsed / 1e6 gives milliseconds; worst keeps the slowest frame from both the
            // fill and the scroll phases.
            worst = qMax(worst, frame.nsecsElapsed() / 1e6);
        }
        QScrollBar* bar = view->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            frame.start();
            // Moves down one page per frame until the scroll bar reaches its maximum, so every
            // page of rows gets painted once.
            bar->setValue(bar->value() + bar->pageStep());
            view->viewport()->repaint();
            worst = qMax(worst, frame.nsecsElapsed() / 1e6);
        }
        benchmark::DoNotOptimize(panes.outputTable().rowCount());
    }
    // worst is never reset, so this is the slowest frame across all three iterations.
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_OutputTableFillAndScroll)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Start-up restoring a session of many small files, and the close after it.
struct SessionOfFiles {
    AppFolder app;
    explicit SessionOfFiles(int count) {
        QStringList session;
        for (int i = 0; i < count; ++i)
            session << app.write(QStringLiteral("tab%1.cpp").arg(i), sourceText(20));
        app.write("Settings/TabSession.lst", session.join('\n').toUtf8() + "\n");
        SettingsStore(app.path() + "/Settings/Settings.INI")
            .setBool("MAIN", "Save Tab Session", true);
    }
};

void BM_StartAndCloseWithTabs(benchmark::State& state) {
    // The tab count comes from Arg: 100, 200 or 400.
    SessionOfFiles files(int(state.range(0)));
    ScriptedPrompter prompter;
    TOrbAPI api(files.app.path(), prompter);
    double startMs = 0, closeMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<TfrmMainWindow>(api, QStringList{});
        window->show();
        QApplication::processEvents();
        // Start time runs up to the point where the first event pass after show() is done.
        startMs += timer.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(window->documents().count());
        timer.start();
        window->close();
        // Destroying the window is part of the close time, as is the event pass after it.
        window.reset();
        QApplication::processEvents();
        closeMs += timer.nsecsElapsed() / 1e6;
    }
    // Sums divided by the iteration count give average start and close times per run.
    state.counters["start_ms"] = startMs / double(state.iterations());
    state.counters["close_ms"] = closeMs / double(state.iterations());
}
BENCHMARK(BM_StartAndCloseWithTabs)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // Must be set before runOffscreenBenchmarks, because every benchmark's AppFolder copies from
    // it.
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv);
}
