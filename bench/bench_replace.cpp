// Speed of Replace All and of the SQL-like Delete, run from the real main
// window as the user runs them (the dialog, the fail-safe copy, the change
// and the status bar): 60,000 hits in a 20,000-line document, and 10,000 of
// 20,000 lines deleted. The baselines, measured in the same run, are the
// same work on a plain QString (QString::replace, and dropping the lines
// from a QStringList); each command reports its time as a multiple of its
// baseline ("x_baseline").
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "tools/ui/SearchReplace.h"
#include "tools/ui/Tools.h"

#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Sci = QsciScintillaBase;

QString gDataDir;
constexpr int kLines = 20000;

// Three hits of "alpha" on every line.
QString replaceText() {
    QString text;
    for (int i = 0; i < kLines; ++i)
        text += QStringLiteral("    value%1 = alpha + compute(alpha) * alpha; // note\n").arg(i);
    return text;
}

// Every other line holds "drop".
QString deleteText() {
    QString text;
    for (int i = 0; i < kLines; ++i)
        text += i % 2 == 0 ? QStringLiteral("    drop(%1); // gone\n").arg(i)
                           : QStringLiteral("    keep(%1); // stays\n").arg(i);
    return text;
}

// The median of a few runs, in seconds.
double medianSeconds(const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double qstringReplaceSeconds() {
    static const double seconds = [] {
        const QString text = replaceText();
        return medianSeconds([&] {
            QString copy = text;
            copy.replace(QStringLiteral("alpha"), QStringLiteral("beta"));
            benchmark::DoNotOptimize(copy);
        });
    }();
    return seconds;
}

double listDeleteSeconds() {
    static const double seconds = [] {
        const QString text = deleteText();
        return medianSeconds([&] {
            QStringList lines = text.split(u'\n');
            lines.removeIf([](const QString& line) { return line.contains(u"drop"); });
            QString joined = lines.join(u'\n');
            benchmark::DoNotOptimize(joined);
        });
    }();
    return seconds;
}

// The program with one document, over a private application folder.
struct Program {
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;
    Container* document = nullptr;

    Program() {
        fillProgramFolder(folder.path(), gDataDir);
        api = std::make_unique<TOrbAPI>(folder.path(), prompter);
        window = std::make_unique<TfrmMainWindow>(*api, QStringList());
        window->show();
        QApplication::processEvents();
        document = window->documents().NewDocument(0, true, QString(), true);
        document->ApplyLanguageSetup();
        document->ApplyEditorPreferences();
        QApplication::processEvents();
    }
    void setText(const QString& text) {
        window->documents().ActivateDocument(window->documents().Documents.indexOf(document),
                                             false);
        document->setDocumentText(text);
        document->Editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        document->Editor->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
        QApplication::processEvents();
    }
    // Runs `fill` on the modal dialog the command opens.
    void withDialog(const char* command, const std::function<void(QWidget*)>& fill) {
        QTimer::singleShot(0, window.get(), [&] { fill(QApplication::activeModalWidget()); });
        window->action(QString::fromLatin1(command))->trigger();
    }
};

std::unique_ptr<Program> gProgram;

Program& program() {
    if (!gProgram)
        gProgram = std::make_unique<Program>();
    return *gProgram;
}

void BM_BaselineQStringReplace(benchmark::State& state) {
    const QString text = replaceText();
    for (auto _ : state) {
        QString copy = text;
        copy.replace(QStringLiteral("alpha"), QStringLiteral("beta"));
        benchmark::DoNotOptimize(copy);
    }
    state.counters["hits"] = 3.0 * kLines;
}
BENCHMARK(BM_BaselineQStringReplace)->Unit(benchmark::kMillisecond)->Iterations(5);

// Replace All from the dialog: plain text, a regular expression with the
// same hits, and an empty match at every line end.
void BM_ReplaceAllFromWindow(benchmark::State& state) {
    Program& p = program();
    const QString text = replaceText();
    const bool regex = state.range(0) != 0;
    const QString search = state.range(0) == 2 ? QStringLiteral("$") : QStringLiteral("alpha");
    const QString replacement = state.range(0) == 2 ? QStringLiteral(";") : QStringLiteral("beta");
    double seconds = 0;
    QString after;
    for (auto _ : state) {
        state.PauseTiming();
        p.setText(text);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        p.withDialog("mnuFindAndReplace", [&](QWidget* dialog) {
            auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
            form->setOptions({});
            form->chkRegularExpression->setChecked(regex);
            form->cboSearchText->setEditText(search);
            form->cboReplaceText->setEditText(replacement);
            form->cmdReplaceAll->click();
        });
        QApplication::processEvents();
        seconds += double(clock.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        after = p.document->documentText();
        state.ResumeTiming();
    }
    seconds /= double(state.iterations());
    // What the text shows was replaced: a ";" ends every line but the empty last one.
    state.counters["hits"] = double(state.range(0) == 2 ? after.count(QStringLiteral(";\n")) + 1
                                                        : after.count(QStringLiteral("beta")));
    state.counters["x_baseline"] = seconds / qstringReplaceSeconds();
}
BENCHMARK(BM_ReplaceAllFromWindow)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("plain_regex_empty")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Undoing that Replace All: one step of 60,000 changes.
void BM_UndoReplaceAll(benchmark::State& state) {
    Program& p = program();
    const QString text = replaceText();
    for (auto _ : state) {
        state.PauseTiming();
        p.setText(text);
        p.withDialog("mnuFindAndReplace", [&](QWidget* dialog) {
            auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
            form->setOptions({});
            form->cboSearchText->setEditText(QStringLiteral("alpha"));
            form->cboReplaceText->setEditText(QStringLiteral("beta"));
            form->cmdReplaceAll->click();
        });
        QApplication::processEvents();
        state.ResumeTiming();
        p.document->Undo();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UndoReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BaselineDropLinesFromList(benchmark::State& state) {
    const QString text = deleteText();
    for (auto _ : state) {
        QStringList lines = text.split(u'\n');
        lines.removeIf([](const QString& line) { return line.contains(u"drop"); });
        QString joined = lines.join(u'\n');
        benchmark::DoNotOptimize(joined);
    }
    state.counters["lines_deleted"] = kLines / 2;
}
BENCHMARK(BM_BaselineDropLinesFromList)->Unit(benchmark::kMillisecond)->Iterations(5);

// Delete Lines FROM the document WHERE Lines CONTAIN "drop": the report
// document it opens is closed again outside the timing.
void BM_SqlDeleteFromWindow(benchmark::State& state) {
    Program& p = program();
    const QString text = deleteText();
    double seconds = 0;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.setText(text);
        const int index = int(p.window->documents().Documents.indexOf(p.document));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        p.withDialog("mnuAdvancedSQLSearch", [&](QWidget* dialog) {
            auto* tools = qobject_cast<TfrmTools*>(dialog);
            tools->cboSqlSelect->setCurrentText(QStringLiteral("Delete"));
            tools->cboSqlArea->setCurrentText(QStringLiteral("Lines"));
            tools->cboSqlSearchDocs->setCurrentIndex(index);
            tools->txtSqlSearch->setText(QStringLiteral("drop"));
            tools->cmdSqlOkClick();
        });
        QApplication::processEvents();
        seconds += double(clock.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        left = p.document->Editor->lines();
        // The report goes again, unsaved.
        p.prompter.queueAnswer(PromptAnswer::No);
        p.window->action(QStringLiteral("mnuCloseFile"))->trigger();
        p.prompter.clear();
        state.ResumeTiming();
    }
    seconds /= double(state.iterations());
    state.counters["lines_left"] = left;
    state.counters["x_baseline"] = seconds / listDeleteSeconds();
}
BENCHMARK(BM_SqlDeleteFromWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv, [] { gProgram.reset(); });
}
