// The compile commands' checks and flows, without a window: the open
// documents and the status dialog are plain stand-ins that record what the
// session asks of them; the compiles themselves run real scripts.
#include "compile/CompileDocuments.h"
#include "compile/CompileHost.h"
#include "compile/CompileOutput.h"
#include "compile/CompileSession.h"
#include "compile/CompilerOutputModel.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/ScriptProcess.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kCpp = 0, kJava = 1, kCSharp = 3, kPascal = 5, kPhp = 8;

// Records what the session asks of the open documents. `active` is what ActiveDocument returns,
// and when it is empty there is no active document. `open` maps each path to its modified flag,
// and `failSafes` counts the DoFailSafe calls.
struct RecordedDocuments : CompileDocuments {
    std::optional<Active> active;
    QHash<QString, bool> open; // path -> modified
    QStringList saved;
    int failSafes = 0;

    std::optional<Active> ActiveDocument() const override { return active; }
    bool IsDocumentOpen(const QString& path) const override { return open.contains(path); }
    // QHash::value gives false for a path not in `open`, so a document that is not open also
    // counts as unmodified.
    bool IsDocumentModified(const QString& path) const override { return open.value(path); }
    void SaveDocument(const QString& path) override {
        saved << path;
        open[path] = false;
    }
    void DoFailSafe() override { ++failSafes; }
};

// Records the status dialog's steps; waits for a compiler without a window.
struct RecordedHost : CompileHost {
    QStringList steps;
    QStringList listedFiles;

    // The list is kept so tests can check the order the session handed over, which is the
    // project's order even when compiling runs from last to first.
    void NewStatus(const QStringList& files,
                   std::function<QString(const QString&)> /*commandForFile*/) override {
        steps << "new";
        listedFiles = files;
    }
    void ShowStatus() override { steps << "show"; }
    void HideStatus() override { steps << "hide"; }
    void CloseStatus() override { steps << "close"; }
    void ShowCompiling(const QString& file, const QString&) override {
        // Only the last path segment is recorded, so the expected steps do not depend on where the
        // test folder lives.
        steps << "compiling " + file.section(u'/', -1);
    }
    void ShowReport(const QStringList&) override { steps << "report"; }
    // The hook runs while the script is still live, so a test can change a profile mid-compile.
    // The wait then blocks until the process ends.
    void WaitForCompiler(ScriptProcess& script) override {
        if (whileRunning)
            whileRunning();
        script.waitForFinished();
    }
    // Something the user does while the compiler runs.
    std::function<void()> whileRunning;
    // The same while its output is read; false stops the reading.
    std::function<bool(qint64 done, qint64 total)> whileReading;
    // With no hook the reading always goes on to the end of the output. Otherwise the hook's
    // answer decides, and false stops it.
    bool KeepReadingOutput(qint64 done, qint64 total) override {
        return !whileReading || whileReading(done, total);
    }
    void OutputReadingEnded() override { ++readingsEnded; }
    int readingsEnded = 0;
};

// Members are built in declaration order, and `session` takes references to the members above it.
// Moving it higher would hand it objects not yet constructed. Its output goes to `table` and
// `originalOutput`, with the third slot left null; the history test fills that slot.
struct CompileSessionTest : ::testing::Test {
    TestAppFolder app;
    AppFolders folders{app.path()};
    ScriptedPrompter prompter;
    RecordedDocuments documents;
    RecordedHost host;
    CompilerOutputModel table;
    QTextDocument originalOutput;
    CompileSession session{folders, prompter, documents, host, {table, &originalOutput, nullptr}};
    // Until useProfile runs, `selectedProfile` is never set, which is how the first test gets the
    // no-profile message.
    int profile = -1;

    // A "GNU C++" profile whose compiler is the shell, so every compile runs
    // a real script that ends at once.
    void useProfile(const QString& compiler = QStringLiteral("/bin/sh")) {
        CompilerProfile p;
        p.ProfileName = "sh";
        p.CompilerName = "gcc";
        p.CompilerLocation = compiler;
        // $(PRFCOMP) is replaced by the compiler location, so this runs `/bin/sh -c true`, as the
        // history test confirms.
        p.CommandString = "$(PRFCOMP) -c true";
        profile = ProfileStore(folders.compilersFile()).AddProfile(p);
        // The lambda reads `profile` when it is called. A later useProfile call therefore switches
        // the selection to the newly added profile without resetting the lambda.
        session.selectedProfile = [this] { return profile; };
    }
    // Writes the source under work/, makes it the active document with the given language code,
    // and records whether it is modified. Paths from earlier calls stay in `open`.
    QString openActive(const QString& name, int language, bool modified) {
        const QString path = app.write("work/" + name, "int x;\n");
        documents.active = CompileDocuments::Active{path, language};
        documents.open[path] = modified;
        return path;
    }
    // Compiles that ran, by their summary rows.
    int compiles() const {
        int count = 0;
        for (const OutputRow& row : table.rows())
            count += row.Message == kCompileSucceededMessage;
        return count;
    }
};

// The checks run in this order: profile, language, file on disk, compiler location. Each case is
// set up so that only the check under test fails, and none of them compiles or saves anything.
TEST_F(CompileSessionTest, CompileFileRefusesWhatItCannotCompile) {
    const QString cpp = openActive("a.cpp", kCpp, false);
    session.mnuCompileFileClick();
    EXPECT_EQ(prompter.messageTexts().last(), "You have not selected any profile. Please first "
                                              "select a profile before compiling the file.");

    useProfile();
    struct Case {
        int language;
        const char* message;
    } cases[] = {
        {kPhp, "The current file cannot be compiled because it is not a valid source file."},
        {kJava, "The current file cannot be compiled because the file type does not match the "
                "compiler type."},
    };
    for (const Case& c : cases) {
        // The active document is changed in place. a.cpp still exists, so only the language code
        // decides the message.
        documents.active->languageCode = c.language;
        session.mnuCompileFileClick();
        EXPECT_EQ(prompter.messageTexts().last(), c.message);
    }

    documents.active->languageCode = kCpp;
    // The C++ code is restored before the file is removed, so the language check passes and only
    // the existence check can fail.
    QFile::remove(cpp);
    session.mnuCompileFileClick();
    EXPECT_EQ(prompter.messageTexts().last(),
              cpp + " cannot be compiled because it does not exist on disk.");

    // A second profile pointing at a missing compiler, with a new existing b.cpp, so only the
    // compiler-location check fails.
    useProfile(app.file("no/such/compiler"));
    openActive("b.cpp", kCpp, false);
    session.mnuCompileFileClick();
    EXPECT_EQ(prompter.messageTexts().last(),
              "There seems to be a problem with the current profile setting. " +
                  app.file("no/such/compiler") +
                  " does not seem to exist. Please make sure the compiler is installed.");
    EXPECT_EQ(compiles(), 0);
    EXPECT_TRUE(documents.saved.isEmpty());
}

QString overwriteRefusal(const QString& file) {
    return file + " cannot be compiled because the program the compiler writes would have the "
                  "same name and overwrite it. Save the file under a name with its language's "
                  "extension and compile that file.";
}

// A compiler writes its program beside the source, named after the source
// without its extension. For a source saved without one, that is the source
// itself: such a compile is refused before anything runs. The "compilers"
// here are shell commands that write what the real ones would.
TEST_F(CompileSessionTest, ACompileWhoseProgramWouldBeTheSourceIsRefused) {
    // `refused` is true exactly when the program would take the source's name. For example, source
    // "prog" with $(FILEXE) would write "prog" and is refused. "prog.cpp" writes "prog" and
    // compiles. FPC is refused for "answer" although its command never uses $(FILEXE). A GCC
    // command that writes a.out is not refused.
    const struct {
        const char* what;
        const char* kind;
        int language;
        const char* name;
        const char* command;
        const char* program; // what the command writes, beside the source
        bool refused;
    } cases[] = {
        {"the command names the program", "GCC", kCpp, "prog",
         "$(PRFCOMP) -c 'echo built > $(FILEXE)'", "prog", true},
        {"the command names the program, the source has an extension", "GCC", kCpp, "prog.cpp",
         "$(PRFCOMP) -c 'echo built > $(FILEXE)'", "prog", false},
        {"a C++ compiler writes a.out unless told otherwise", "GCC", kCpp, "prog",
         "$(PRFCOMP) -c 'echo built > a.out'", "a.out", false},
        {"fpc names the program after the source", "FPC", kPascal, "answer",
         "$(PRFCOMP) -c 'echo built > answer'", "answer", true},
        {"fpc, the source has an extension", "FPC", kPascal, "answer.pas",
         "$(PRFCOMP) -c 'echo built > answer'", "answer", false},
        {"javac writes classes", "JAVA", kJava, "Main", "$(PRFCOMP) -c 'echo built > Main.class'",
         "Main.class", false},
        {"mcs writes the base name with .exe", "CSHARP", kCSharp, "Prog.exe",
         "$(PRFCOMP) -c 'echo built > Prog.exe'", "Prog.exe", true},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered folder, so one case's program cannot be mistaken for
        // another's.
        const QString folder = QStringLiteral("work/%1/").arg(++i);
        const QString source = app.write(folder + c.name, "the source\n");
        const QString program = app.file(folder + c.program);
        CompilerProfile p;
        p.ProfileName = c.what;
        p.CompilerName = c.kind;
        p.CompilerLocation = "/bin/sh";
        p.CommandString = c.command;
        profile = ProfileStore(folders.compilersFile()).AddProfile(p);
        session.selectedProfile = [this] { return profile; };
        documents.active = CompileDocuments::Active{source, c.language};
        // The prompt count and the table are taken fresh for each case, so each case is judged
        // only on its own messages and rows.
        const qsizetype messagesBefore = prompter.messageTexts().size();
        table.clear();

        session.mnuCompileFileClick();
        // The source must be intact in both outcomes: untouched when refused, and not overwritten
        // when the program went to another name.
        EXPECT_EQ(app.read(folder + c.name), "the source\n");
        if (c.refused) {
            ASSERT_EQ(prompter.messageTexts().size(), messagesBefore + 1);
            EXPECT_EQ(prompter.messageTexts().last(), overwriteRefusal(source));
            EXPECT_EQ(table.rowCount(), 0);
        } else {
            EXPECT_EQ(prompter.messageTexts().size(), messagesBefore);
            EXPECT_EQ(compiles(), 1);
            EXPECT_EQ(app.read(folder + c.program), "built\n") << program.toStdString();
        }
    }
}

// The same for a file of a project, whose command names the program with
// $(CMPFEXE): that file is refused and the others compile.
TEST_F(CompileSessionTest, AProjectFileWhoseProgramWouldBeItselfIsRefused) {
    // `tool` has no extension, so with $(CMPFEXE) its program would be `tool` itself, while
    // main.cpp's program is `main`.
    const QString tool = app.write("work/P/tool", "the tool\n");
    const QString main = app.write("work/P/main.cpp", "the main\n");
    const QString project =
        app.write("work/P/P.OPRJ", "[MAIN]\nCompiler Name=GCC\nCompiler Location=/bin/sh\n"
                                   "Compilation Type=1\n"
                                   "Command String=$(PRJCOMP) -c 'echo built > $(CMPFEXE)'\n"
                                   "[:$PROJECT_DIR/tool]\n[:$PROJECT_DIR/main.cpp]\n");
    session.selectedProjectPath = [project] { return project; };
    // The Yes answers the question about the file list before any compile starts.
    prompter.queueAnswer(PromptAnswer::Yes);
    session.pmnuCompileProjectClick();
    EXPECT_EQ(app.read("work/P/tool"), "the tool\n");
    EXPECT_EQ(app.read("work/P/main.cpp"), "the main\n");
    EXPECT_EQ(app.read("work/P/main"), "built\n");
    EXPECT_EQ(prompter.messageTexts().last(), overwriteRefusal(tool));
    // The refused `tool` gives no compiling step, and the status dialog is shown again and closed
    // once the run is over.
    EXPECT_EQ(host.steps,
              QStringList({"new", "show", "compiling main.cpp", "report", "show", "close"}));
    // Report entries carry the file name in upper case within angle brackets.
    EXPECT_TRUE(session.Report.contains("<MAIN.CPP>"));
    EXPECT_FALSE(session.Report.contains("<TOOL>"));
}

// One document is compiled four times, once for each way of handling its unsaved changes.
TEST_F(CompileSessionTest, UnsavedChangesAreSavedOnlyAsTheAnswerOrThePreferenceSays) {
    useProfile();
    const QString cpp = openActive("a.cpp", kCpp, true);

    // Cancel stops before any compile and leaves the document modified. The message names the
    // preference that would skip the question.
    prompter.queueAnswer(PromptAnswer::Cancel);
    session.mnuCompileFileClick();
    EXPECT_TRUE(prompter.messageTexts().last().startsWith(cpp + " is not saved.\n\n"));
    EXPECT_TRUE(prompter.messageTexts().last().contains("\"Autosave Files before compiling\""));
    EXPECT_EQ(compiles(), 0);
    EXPECT_TRUE(documents.IsDocumentModified(cpp));

    // No compiles the file as it is on disk without saving it.
    prompter.queueAnswer(PromptAnswer::No);
    session.mnuCompileFileClick();
    EXPECT_EQ(compiles(), 1);
    EXPECT_TRUE(documents.saved.isEmpty());

    prompter.queueAnswer(PromptAnswer::Yes);
    session.mnuCompileFileClick();
    EXPECT_EQ(documents.saved, QStringList{cpp});

    // With the preference on, the document is saved without a question.
    SettingsStore(folders.settingsFile()).setBool("MAIN", "Save Files Before Compile", true);
    documents.open[cpp] = true;
    const qsizetype asked = prompter.messageTexts().size();
    session.mnuCompileFileClick();
    EXPECT_EQ(prompter.messageTexts().size(), asked);
    EXPECT_EQ(documents.saved, QStringList({cpp, cpp}));
    // Every compile took the fail-safe copies first.
    EXPECT_EQ(documents.failSafes, 4);
    EXPECT_EQ(session.LastExitCode(), 0);
}

TEST_F(CompileSessionTest, CommandHistoryShowsWhatRanEvenWhenTheProfileChangedMeanwhile) {
    useProfile();
    openActive("a.cpp", kCpp, false);
    QTextDocument history;
    // A second session sharing the same recorders but writing its command history into `history`.
    CompileSession withHistory{folders, prompter, documents, host, {table, nullptr, &history}};
    withHistory.selectedProfile = [this] { return profile; };
    // Rewrites the selected profile while the compiler runs. The history must still show the
    // command built before that.
    host.whileRunning = [this] {
        CompilerProfile changed;
        changed.ProfileName = "sh";
        changed.CompilerName = "gcc";
        changed.CompilerLocation = "/bin/sh";
        changed.CommandString = "$(PRFCOMP) -c 'echo changed'";
        ProfileStore(folders.compilersFile()).SaveProfile(profile, changed);
    };
    withHistory.mnuCompileFileClick();
    EXPECT_TRUE(history.toPlainText().startsWith("/bin/sh -c true >"))
        << history.toPlainText().toStdString();
}

// The project lists a.cpp, b.cpp and c.cpp in that order, all compiled by `/bin/sh -c true`.
TEST_F(CompileSessionTest, ProjectFilesCompileLastFirstAndACancelledFileDoesNotStopTheRest) {
    const QString a = app.write("work/P/a.cpp", "int a;\n");
    const QString b = app.write("work/P/b.cpp", "int b;\n");
    const QString c = app.write("work/P/c.cpp", "int c;\n");
    const QString project = app.write(
        "work/P/P.OPRJ", "[MAIN]\nCompiler Name=GCC\nCompiler Location=/bin/sh\n"
                         "Compilation Type=1\nCommand String=$(PRJCOMP) -c true\n"
                         "[:$PROJECT_DIR/a.cpp]\n[:$PROJECT_DIR/b.cpp]\n[:$PROJECT_DIR/c.cpp]\n");

    // No project path has been provided yet.
    session.pmnuCompileProjectClick();
    EXPECT_EQ(prompter.messageTexts().last(), "Compile Project: No Project Selected.");

    session.selectedProjectPath = [project] { return project; };
    documents.open[b] = true;
    prompter.queueAnswer(PromptAnswer::Yes);    // compile the three files
    // b.cpp is modified, so its turn asks about saving. Cancel skips that file only.
    prompter.queueAnswer(PromptAnswer::Cancel); // do not save b.cpp
    session.pmnuCompileProjectClick();
    EXPECT_EQ(host.listedFiles, QStringList({a, b, c}));
    // c.cpp compiles first. On b.cpp the status dialog is hidden for the question and then closed.
    // It is shown again for a.cpp.
    EXPECT_EQ(host.steps, QStringList({"new", "show", "compiling c.cpp", "report", "show", "hide",
                                       "close", "show", "compiling a.cpp", "report"}));
    EXPECT_TRUE(session.Report.first() == "<C.CPP>") << session.Report.join('\n').toStdString();
    EXPECT_TRUE(session.Report.contains("<A.CPP>"));
    EXPECT_FALSE(session.Report.contains("<B.CPP>"));

    // The run compiles the project it started with, whatever is selected
    // by the time a later file comes up.
    int asked = 0;
    const QString other = app.write("work/O/O.OPRJ", "[MAIN]\nCompiler Location=/nowhere\n");
    // Only the first call returns the real project. Any later lookup would give a project whose
    // compiler is missing, so three successes show the run never looked again.
    session.selectedProjectPath = [&] { return ++asked == 1 ? project : other; };
    // Nothing is marked modified, so no save questions interrupt this run.
    documents.open.clear();
    prompter.queueAnswer(PromptAnswer::Yes);
    session.pmnuCompileProjectClick();
    // Three successes, not the earlier two plus three, shows that `Report` is rebuilt for each
    // run.
    EXPECT_EQ(session.Report.count("\tStatus: SUCCESS"), 3)
        << session.Report.join('\n').toStdString();
    EXPECT_FALSE(session.busy());

    // A project without files, and answering No to the list.
    const QString empty = app.write("work/E/E.OPRJ", "[MAIN]\nCompiler Name=GCC\n");
    session.selectedProjectPath = [empty] { return empty; };
    session.pmnuCompileProjectClick();
    EXPECT_EQ(prompter.messageTexts().last(), "There are no files in your project. Please add "
                                              "files before compiling your project.");
    session.selectedProjectPath = [project] { return project; };
    host.steps.clear();
    // No to the file list ends the run before the status dialog is created.
    prompter.queueAnswer(PromptAnswer::No);
    session.pmnuCompileProjectClick();
    EXPECT_TRUE(host.steps.isEmpty());
}

// A "compiler" that prints 200,000 messages (20 MB) to standard error.
struct LongOutputTest : CompileSessionTest {
    static constexpr int kLines = 200000;
    void useTalkativeCompiler() {
        const QString script = app.write(
            "tools/talkative",
            "#!/bin/sh\nseq 1 200000 | sed 's|.*|/w/big.c:&:1: error: a message about this line, "
            "long enough to make the whole log some twenty megabytes|' >&2\nexit 1\n");
        // The script is run directly as the compiler rather than through /bin/sh, so it must be
        // executable.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        useProfile(script);
    }
};

TEST_F(LongOutputTest, EndsWithAllItsRowsAndTheSummary) {
    useTalkativeCompiler();
    openActive("big.cpp", kCpp, false);
    QList<qint64> done;
    qint64 total = 0;
    bool busyWhileReading = true;
    // Records each progress report and whether the session stayed busy at every one. Returning
    // true reads the whole log.
    host.whileReading = [&](qint64 d, qint64 t) {
        done << d;
        total = t;
        busyWhileReading = busyWhileReading && session.busy();
        return true;
    };
    session.mnuCompileFileClick();
    // One row per message, then the summary row, then one more row. The stop test shows the last
    // row is empty.
    ASSERT_EQ(table.rowCount(), kLines + 2);
    EXPECT_EQ(table.row(0).LineNumber, "1");
    EXPECT_EQ(table.row(kLines - 1).LineNumber, QString::number(kLines));
    EXPECT_EQ(table.row(kLines - 1).FilePath, "/w/big.c");
    EXPECT_EQ(table.row(kLines).Message, kCompileFailedMessage);
    // The summary row names the compiled source in upper case, not the path the messages mention.
    EXPECT_EQ(table.row(kLines).FileName, "BIG.CPP");
    // The reading reported its way through the log, and the window stayed busy.
    ASSERT_GT(done.size(), 5);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    // About 200,000 lines of roughly a hundred bytes each makes more than twenty million bytes.
    EXPECT_GT(total, 20000000);
    EXPECT_LE(done.last(), total);
    EXPECT_TRUE(busyWhileReading);
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(host.readingsEnded, 1);
    // The pane shows the log's start and says how much more there was.
    const QString shown = originalOutput.toPlainText();
    EXPECT_TRUE(shown.startsWith("/w/big.c:1:1: error: a message"));
    // 5 << 20 is 5,242,880, so the pane holds only the start of a log over 20 MB.
    EXPECT_LT(shown.size(), 5 << 20);
    EXPECT_TRUE(shown.endsWith(" MB more of the compiler's output are not shown here]"))
        << shown.right(200).toStdString();
}

TEST_F(LongOutputTest, StopDuringTheReadingKeepsTheRowsSoFarAndTheNextCompileRuns) {
    useTalkativeCompiler();
    openActive("big.cpp", kCpp, false);
    int calls = 0;
    // True on calls 1 and 2 and false on call 3, so the reading stops after its third report.
    host.whileReading = [&](qint64, qint64) { return ++calls < 3; };
    session.mnuCompileFileClick();
    EXPECT_EQ(calls, 3);
    EXPECT_GT(table.rowCount(), 2);
    EXPECT_LT(table.rowCount(), kLines / 2);
    // The rows read so far are kept, followed by the stopped summary and the empty row.
    EXPECT_EQ(table.row(table.rowCount() - 2).Message, kCompileStoppedMessage);
    EXPECT_EQ(table.row(table.rowCount() - 1), OutputRow{});
    EXPECT_FALSE(session.busy());
    // The script exits with 1, and that code is still recorded after the stop.
    EXPECT_EQ(session.LastExitCode(), 1);

    useProfile();
    session.mnuCompileFileClick();
    // The next compile replaces the table rather than adding to it: just a succeeded summary and
    // the empty row.
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.row(0).Message, kCompileSucceededMessage);
}

} // namespace
