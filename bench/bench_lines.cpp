// Speed of the line, comment and rectangle commands on large selections,
// run from the real main window (so every per-change reaction of the window
// is paid for). The baseline, measured in the same run, is setting the same
// text into the document's editor.
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"

#include "OffscreenBenchmarks.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using Sci = QsciScintillaBase;

QString gDataDir;

// The program with one C++ document, over a private application folder.
struct Program {
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;
    Container* document = nullptr;

    Program() {
        fillProgramFolder(folder.path(), gDataDir);
        SettingsStore(folder.path() + "/Settings/Settings.INI")
            .setBool("MAIN", "First Start Done", true);
        api = std::make_unique<TOrbAPI>(folder.path(), prompter);
        window = std::make_unique<TfrmMainWindow>(*api, QStringList());
        window->show();
        QApplication::processEvents();
        document = window->documents().NewDocument(0, true, QString(), true);
        document->ApplyLanguageSetup();
        document->ApplyEditorPreferences();
        QApplication::processEvents();
    }

    void setText(const QByteArray& text) {
        document->setDocumentText(QString::fromUtf8(text));
        document->Editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    }
    void selectAll() const {
        document->Editor->SendScintilla(Sci::SCI_SETSEL, 0UL,
                                        long(document->Editor->documentLength()));
    }
};

// Made at the first benchmark, gone before the application object.
std::unique_ptr<Program> gProgram;

Program& program() {
    if (!gProgram)
        gProgram = std::make_unique<Program>();
    return *gProgram;
}

// Lines of code, every third one empty and some indented, ending without a
// final line break so the range holds exactly `lines` lines.
QByteArray codeLines(int lines) {
    QByteArray text;
    text.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines; ++i) {
        if (i % 3 != 2)
            text += "    value += compute(" + QByteArray::number(i) + "); // note";
        if (i + 1 < lines)
            text += '\n';
    }
    return text;
}

void BM_BaselineSetText(benchmark::State& state) {
    Program& p = program();
    const QByteArray text = codeLines(int(state.range(0)));
    for (auto _ : state) {
        p.setText(text);
        QApplication::processEvents();
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_BaselineSetText)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One command from the window over a selection of every line.
void runCommand(benchmark::State& state, const char* name, const char* answer, bool rectangle) {
    Program& p = program();
    const QByteArray text = codeLines(int(state.range(0)));
    QAction* command = p.window->action(QString::fromLatin1(name));
    for (auto _ : state) {
        state.PauseTiming();
        p.setText(text);
        if (rectangle) {
            OrbEditor* e = p.document->Editor;
            e->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, 4L);
            const long last = e->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                               static_cast<unsigned long>(state.range(0) - 3));
            e->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARET, last + 9);
        } else {
            p.selectAll();
        }
        if (answer)
            p.prompter.queueInput(QString::fromLatin1(answer));
        QApplication::processEvents();
        state.ResumeTiming();
        command->trigger();
        QApplication::processEvents();
    }
    p.prompter.clear();
    state.counters["lines"] = double(state.range(0));
}

// Rectangles run at 20,000 and 100,000 lines, to show the time grows with
// the height, not with its square.
#define LINE_COMMAND(Name, action, answer, rectangle)                                              \
    void BM_##Name(benchmark::State& state) {                                                      \
        runCommand(state, action, answer, rectangle);                                              \
    }                                                                                              \
    BENCHMARK(BM_##Name)                                                                           \
        ->Apply([](benchmark::internal::Benchmark* b) {                                            \
            if (rectangle)                                                                         \
                b->Arg(20000);                                                                     \
            b->Arg(100000);                                                                        \
        })                                                                                         \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)

LINE_COMMAND(CutLines, "mnuCutSelectedLines", nullptr, false);
LINE_COMMAND(CopyLines, "mnuCopySeletedLines", nullptr, false);
LINE_COMMAND(DeleteLines, "mnuDeleteSelectedLines", nullptr, false);
LINE_COMMAND(ClearLines, "mnuClearSelectedLines", nullptr, false);
LINE_COMMAND(DuplicateLines, "tlbBtnLineDuplicate", nullptr, false);
LINE_COMMAND(InsertAtLineStart, "mnuInsertCharsinFrontofLines", "> ", false);
LINE_COMMAND(InsertAtLineEnd, "mnuInsertTextOnLineEnd", " ;", false);
LINE_COMMAND(DeleteAtLineStart, "mnuDelCharsFromStart", "2", false);
LINE_COMMAND(DeleteAtLineEnd, "mnuDelCharsFromEnd", "2", false);
LINE_COMMAND(TrimLeft, "mnuLeftTrimSpaces", nullptr, false);
LINE_COMMAND(TrimRight, "mnuRightTrimSpaces", nullptr, false);
LINE_COMMAND(NumerateLines, "mnuNumerateEachLine", "1", false);
LINE_COMMAND(JoinLines, "mnuJoinLines", nullptr, false);
LINE_COMMAND(DeleteEmptyLines, "mnuRemoveEmptyLines", nullptr, false);
LINE_COMMAND(AutomaticDeletion, "mnuAutoDelete", "//", false);
LINE_COMMAND(CommentBlock, "tlbBtnCommentBlock", nullptr, false);
LINE_COMMAND(CommentBox, "tlbBtnCommentBox", nullptr, false);
LINE_COMMAND(CommentStream, "tlbBtnCommentStream", nullptr, false);
LINE_COMMAND(ClearRectangle, "mnuClearRectangularSelection", nullptr, true);
LINE_COMMAND(ReplaceRectangle, "mnuReplaceRectangularSelection", "xyz", true);
LINE_COMMAND(NumberRectangle, "mnuSubsequentlyNumberSelection", "1", true);

// What the editor alone needs to delete the lines one by one, each its own
// undo step: the floor under Cut and Delete Lines.
void BM_BaselineDeleteLinesInPlainEditor(benchmark::State& state) {
    QsciScintilla editor;
    const QByteArray text = codeLines(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.SendScintilla(Sci::SCI_SETTEXT, text.constData());
        editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        state.ResumeTiming();
        for (long i = 0; i < state.range(0) - 1; ++i) {
            const long end = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 1UL);
            editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
            editor.SendScintilla(Sci::SCI_DELETERANGE, 0UL, end);
            editor.SendScintilla(Sci::SCI_ENDUNDOACTION);
        }
    }
}
BENCHMARK(BM_BaselineDeleteLinesInPlainEditor)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What the editor alone needs to put a text in front of every line, each
// line its own undo step. With its modifications reported, QScintilla counts
// the characters from the document's start for each insertion (quadratic:
// double the lines, four times the time); unreported, it is the floor under
// the commands that rewrite lines.
void replaceEveryLine(QsciScintilla& editor, long lines) {
    for (long line = 0; line < lines; ++line) {
        const long start =
            editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
        editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start);
        editor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(2), "> ");
        editor.SendScintilla(Sci::SCI_ENDUNDOACTION);
    }
}

void BM_BaselineRewriteLinesInPlainEditor(benchmark::State& state) {
    QsciScintilla editor;
    if (state.range(1) == 0)
        editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, 0L);
    const QByteArray text = codeLines(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.SendScintilla(Sci::SCI_SETTEXT, text.constData());
        editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        state.ResumeTiming();
        replaceEveryLine(editor, state.range(0));
    }
}
BENCHMARK(BM_BaselineRewriteLinesInPlainEditor)
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->ArgNames({"lines", "reported"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Delete Empty Lines at growing sizes: a linear command doubles its time
// when the lines double.
void BM_DeleteEmptyLinesScaling(benchmark::State& state) {
    runCommand(state, "mnuRemoveEmptyLines", nullptr, false);
}
BENCHMARK(BM_DeleteEmptyLinesScaling)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    return runOffscreenBenchmarks(argc, argv, [] { gProgram.reset(); });
}
