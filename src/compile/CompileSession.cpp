/*
 * Drives compiles from the menu actions. It picks the active file or the selected project, checks
 * the profile, compiler kind and language, and offers to save open documents. It then builds an
 * OrbCompileClass job and runs it through CompileRunner, while the host waits on the script and
 * keeps the window answering. A project compiles either as one whole-project command (compilation
 * type "1" with $(ALLFILES)) or file by file in reverse order, and each file adds a report block.
 * busy_ keeps the menu entry points from re-entering and is announced through busyChanged.
 * compiles_ counts started and successful compiles, so CompileAndRun starts the program only when
 * every compile succeeded.
 */
#include "compile/CompileSession.h"

#include "compile/CommandExpander.h"
#include "compile/CompileDocuments.h"
#include "compile/CompileHost.h"
#include "compile/CompileJob.h"
#include "compile/CompileOutput.h"
#include "compile/CompilerKinds.h"
#include "compile/CompilerLog.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "compile/ProgramRun.h"
#include "platform/AppFolders.h"
#include "platform/Desktop.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ScriptProcess.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace {

// The text starts with a space because the caller puts the file path in front of it; %1 names the
// autosave option that is switched off.
QString savePrompt(bool isProjectFile) {
    return QStringLiteral(
               " is not saved.\n\nThe reason you are getting this message is because in the "
               "Options dialog, General section, the \"%1\" option is not selected. Would you "
               "like to save it now? If you choose No the compilation will continue but your "
               "latest changes to the file will NOT be applied.\n\nChoose \"Yes\" to save your "
               "file and continue with compilation\nChoose \"No\" to continue compilation "
               "without saving the file\nChoose \"Cancel\" to cancel the compilation.\n\nWhat "
               "would you want to do?")
        .arg(isProjectFile ? QStringLiteral("Autosave project Files before compiling")
                           : QStringLiteral("Autosave Files before compiling"));
}

QString projectKey(const QString& project, const QString& key) {
    return ProjectServices::ReadProjectKey(project, key);
}

} // namespace

// runner_ keeps a reference to *expander_, so the expander has to exist before the runner and for
// as long as it does.
CompileSession::CompileSession(const AppFolders& folders, Prompter& prompter,
                               CompileDocuments& documents, CompileHost& host, Panes panes,
                               QObject* parent)
    : QObject(parent), folders_(folders), prompter_(prompter), documents_(documents), host_(host),
      panes_(panes), expander_(std::make_unique<CommandExpander>(folders, prompter)),
      runner_(std::make_unique<CompileRunner>(prompter, *expander_)) {}

CompileSession::~CompileSession() = default;

void CompileSession::setBusy(bool busy) {
    // busyChanged is emitted only on a real change; a runJob inside a project loop, where busy_ is
    // already true, emits nothing.
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}

int CompileSession::LastExitCode() const {
    return runner_->LastExitCode();
}

QString CompileSession::compilerProblem(const QString& compilerPath) const {
    return QStringLiteral("There seems to be a problem with the current profile setting. ") +
           compilerPath +
           QStringLiteral(" does not seem to exist. Please make sure the compiler is installed.");
}

// The checks go in order: a profile (-1 when no selectedProfile callback is set), an active
// document (nullopt without a message), a compilable language, then a compiler kind that accepts
// it. The kind is the profile's compiler name in upper case.
std::optional<CompileSession::ActiveCompile> CompileSession::activeFileCompile() {
    const int profile = selectedProfile ? selectedProfile() : -1;
    if (profile < 0) {
        prompter_.message(QStringLiteral("You have not selected any profile. Please first select "
                                         "a profile before compiling the file."));
        return std::nullopt;
    }
    const std::optional<CompileDocuments::Active> active = documents_.ActiveDocument();
    if (!active)
        return std::nullopt;
    const QString kind =
        ProfileStore(folders_.compilersFile()).GetProfileCompilerName(profile).toUpper();
    if (!CompilerKinds::LanguageIsCompilable(active->languageCode)) {
        prompter_.message(QStringLiteral(
            "The current file cannot be compiled because it is not a valid source file."));
        return std::nullopt;
    }
    if (!CompilerKinds::KindAcceptsLanguage(kind, active->languageCode)) {
        prompter_.message(QStringLiteral("The current file cannot be compiled because the file "
                                         "type does not match the compiler type."));
        return std::nullopt;
    }
    return ActiveCompile{active->path, profile, kind};
}

void CompileSession::mnuCompileFileClick() {
    if (busy_)
        return;
    if (const std::optional<ActiveCompile> target = activeFileCompile())
        CompileFile(target->path, false, target->kindId);
}

// Looks at CurrentCompileFile rather than a parameter, so CompileFile and CompileWholeProject set
// it before calling saveBeforeCompile.
bool CompileSession::ActiveDocumentNeedsSaving() const {
    return QFileInfo::exists(CurrentCompileFile) && documents_.IsDocumentOpen(CurrentCompileFile) &&
           documents_.IsDocumentModified(CurrentCompileFile);
}

// Returns false only when the user chooses Cancel. A document that is not open always passes, and
// with the autosave setting on it is saved without a question.
bool CompileSession::saveBeforeCompile(const QString& file, bool isProjectFile) {
    if (!documents_.IsDocumentOpen(file))
        return true;
    using namespace SettingsKeys;
    const QString& key = isProjectFile ? kSaveProjectFilesBeforeCompile : kSaveFilesBeforeCompile;
    const bool fallback =
        isProjectFile ? kSaveProjectFilesBeforeCompileDefault : kSaveFilesBeforeCompileDefault;
    if (SettingsStore(folders_.settingsFile()).getBool(kMain, key, fallback)) {
        documents_.SaveDocument(file);
        return true;
    }
    // No question is asked for a file that does not exist on disk or has no unsaved changes.
    if (!ActiveDocumentNeedsSaving())
        return true;
    // For project files the status dialog is hidden while the question shows, then either closed
    // on Cancel or shown again.
    if (isProjectFile)
        host_.HideStatus();
    const PromptAnswer answer = prompter_.message(
        file + savePrompt(isProjectFile), PromptIcon::Information, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel) {
        if (isProjectFile)
            host_.CloseStatus();
        return false;
    }
    if (answer == PromptAnswer::Yes)
        documents_.SaveDocument(file);
    if (isProjectFile)
        host_.ShowStatus();
    return true;
}

void CompileSession::fillJob(OrbCompileClass& job, const QString& kindId,
                             const QString& compilerPath) {
    SetUpCompileJob(job, kindId, compilerPath, folders_, prompter_);
    // The job points at the session's panes, so the analysis writes straight into the shared table
    // and text documents.
    job.OutputTable = &panes_.table;
    job.OriginalOutput = panes_.originalOutput;
    job.CommandHistory = panes_.commandHistory;
}

int CompileSession::runJob(OrbCompileClass& job) {
    // -1 when the compiler is missing or the batch file cannot be written; in the second case the
    // write error is shown.
    if (!QFileInfo(job.CompilerPath).isFile())
        return -1;
    try {
        runner_->WriteBatchFile(job);
    } catch (const CompileJobError& error) {
        prompter_.message(QString::fromLocal8Bit(error.what()), PromptIcon::Error);
        return -1;
    }
    ScriptProcess script;
    int exitCode = -1;
    // The earlier busy state is restored afterwards, so a project loop that set busy_ stays busy
    // between its files.
    const bool wasBusy = busy_;
    setBusy(true);
    // If the script does not start, FinishRun still runs, with exit code -1.
    if (script.start(job.BatchFilePath)) {
        host_.WaitForCompiler(script);
        job.Stopped = script.wasStopped();
        exitCode = script.exitCode();
    }
    // The window answers while a long output is read, and stays busy.
    const int result = runner_->FinishRun(job, exitCode, [this](qint64 done, qint64 total) {
        // The host's answer goes back to the analysis; false stops it and leaves the rows read so
        // far.
        return host_.KeepReadingOutput(done, total);
    });
    host_.OutputReadingEnded();
    setBusy(wasBusy);
    // A compile counts as a success only with exit code 0, no stop, output that was read, and no
    // errors counted for the file or the project.
    if (exitCode == 0 && !job.Stopped && job.OutputRead && job.File.ErrorCount == 0 &&
        job.Project.ErrorCount == 0)
        ++compiles_.succeeded;
    emit compileFinished(result);
    return result;
}

bool CompileSession::refuseOverwritingSource(const CompilingFileClass& file,
                                             const QString& kindId) {
    // Returns true, after telling the user, when the program the compiler would write has the
    // source's own name.
    if (!ProgramRuns::ProgramWouldOverwriteSource(kindId, file.FilePath,
                                                  expander_->CommandNamesProgram(file)))
        return false;
    if (file.InProject)
        host_.CloseStatus();
    prompter_.message(file.FilePath +
                      QStringLiteral(" cannot be compiled because the program the compiler "
                                     "writes would have the same name and overwrite it. Save "
                                     "the file under a name with its language's extension and "
                                     "compile that file."));
    return true;
}

void CompileSession::CompileFile(const QString& file, bool isProjectFile, const QString& kindId) {
    // The start is counted before any check, so a compile refused or failed here keeps succeeded
    // below started and stops CompileAndRun from running the program.
    ++compiles_.started;
    documents_.DoFailSafe();
    CurrentCompileFile = file;
    // CurrentCompileFile is set even when the file is missing, and the status dialog is closed
    // only for project files.
    if (!QFileInfo::exists(file)) {
        if (isProjectFile)
            host_.CloseStatus();
        prompter_.message(file + QStringLiteral(" cannot be compiled because it does not exist "
                                                "on disk."));
        return;
    }
    // A project run compiles the project it started with, whatever the tree
    // shows by the time a later file comes up.
    const QString project = !isProjectFile               ? QString()
                            : !runningProject_.isEmpty() ? runningProject_
                            : selectedProjectPath        ? selectedProjectPath()
                                                         : QString();
    CompilingFileClass target;
    target.FilePath = file;
    target.InProject = isProjectFile;
    target.ProjectPath = project;
    // Project files get profile 0; single files get the selected profile, or -1 when no
    // selectedProfile callback is set.
    target.ProfileId = isProjectFile ? 0 : selectedProfile ? selectedProfile() : -1;
    // Nothing has run yet: the program would take the source's place.
    if (refuseOverwritingSource(target, kindId))
        return;
    if (!saveBeforeCompile(file, isProjectFile))
        return;

    OrbCompileClass job;
    // A single file takes its compiler from the profile and clears Original Output first; project
    // files do not clear it here, so a project run's pane collects every file's logs.
    if (!isProjectFile) {
        const int profile = target.ProfileId;
        const QString compiler =
            ProfileStore(folders_.compilersFile()).GetProfileCompilerLocation(profile);
        fillJob(job, kindId, compiler);
        job.File.FilePath = file;
        job.File.ProfileId = profile;
        job.File.InProject = false;
        // The check follows fillJob, so the message names the same compiler path the job would
        // have used.
        if (!QFileInfo(compiler).isFile()) {
            prompter_.message(compilerProblem(compiler));
            return;
        }
        if (panes_.originalOutput)
            panes_.originalOutput->clear();
        runJob(job);
        return;
    }

    // A project file takes its compiler from the project's own key rather than from a profile.
    const QString compiler = projectKey(project, ProjectKeys::kCompilerLocation);
    fillJob(job, kindId, compiler);
    job.File.FilePath = file;
    job.File.InProject = true;
    job.File.ProjectPath = project;
    job.Report = &Report;
    const QString command = expander_->ExpandCommandForFile(job.File);
    // An expansion equal to "0" is treated as a nil command string, which the message reports.
    if (command == QLatin1String("0")) {
        host_.CloseStatus();
        prompter_.message(PathForms::longPath(file) +
                          QStringLiteral(" cannot be compiled because it contains an invalid "
                                         "compiling command string. The command string for this "
                                         "file seems to be nil. You can fix this by manualy "
                                         "editing the project file or by right clicking on this "
                                         "file and selecting Properties."));
        return;
    }
    if (!QFileInfo(compiler).isFile()) {
        host_.CloseStatus();
        prompter_.message(compilerProblem(compiler));
        return;
    }
    // The report block is added after the run, whatever its result, and the whole report is shown
    // again each time.
    host_.ShowCompiling(file, command);
    runJob(job);
    AppendCompileReport(job, file, *expander_);
    host_.ShowReport(Report);
}

void CompileSession::pmnuCompileProjectClick() {
    if (busy_)
        return;
    // An empty project path, including the case where no selectedProjectPath callback is set,
    // stops here with a message.
    const QString project = selectedProjectPath ? selectedProjectPath() : QString();
    if (project.isEmpty()) {
        prompter_.message(QStringLiteral("Compile Project: No Project Selected."));
        return;
    }
    const std::optional<QStringList> files = ProjectServices::GetProjectFiles(project, prompter_);
    // No message is shown here when the file list cannot be read.
    if (!files)
        return;
    if (files->isEmpty()) {
        prompter_.message(QStringLiteral(
            "There are no files in your project. Please add files before compiling your "
            "project."));
        return;
    }
    // Only compilation type "1" whose command string holds $(ALLFILES) compiles as one command;
    // every other project is compiled file by file.
    if (projectKey(project, ProjectKeys::kCompilationType) == QLatin1String("1") &&
        projectKey(project, ProjectKeys::kCommandString).contains(QLatin1String("$(ALLFILES)"))) {
        host_.ShowStatus();
        CompileWholeProject(project, projectKey(project, ProjectKeys::kCompilerName));
        return;
    }
    compileProjectFiles(project, *files);
}

void CompileSession::compileProjectFiles(const QString& project, const QStringList& files) {
    // Anything but Yes ends the action before Report, the panes or busy_ are touched.
    if (prompter_.message(QStringLiteral("The following files will be compiled in reversed "
                                         "order:\n\n") +
                              files.join(u'\n') + QStringLiteral("\n\nWould you like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    Report.clear();
    host_.NewStatus(files, [this, project](const QString& file) {
        // The compilation type is read again for each file the status dialog expands, choosing the
        // shared or the per-file command.
        const bool shared =
            projectKey(project, ProjectKeys::kCompilationType) == QLatin1String("1");
        return shared ? expander_->ExpandSharedProjectFileCommand(project, file)
                      : expander_->ExpandProjectFileCommand(project, file);
    });
    if (panes_.originalOutput)
        panes_.originalOutput->clear();
    panes_.table.clear();
    // runningProject_ keeps each CompileFile on this project, even if the selection changes while
    // the loop runs.
    runningProject_ = project;
    setBusy(true);
    // The files are compiled from last to first, as the prompt says; a file that fails returns
    // from CompileFile and the loop goes on.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        host_.ShowStatus();
        // The status dialog repaints between files.
        QCoreApplication::processEvents();
        CompileFile(files[i], true, projectKey(project, ProjectKeys::kCompilerName));
    }
    setBusy(false);
    runningProject_.clear();
}

void CompileSession::CompileWholeProject(const QString& project, const QString& kindId) {
    // Counted before any check, like CompileFile, so an early return keeps CompileAndRun from
    // running the program.
    ++compiles_.started;
    const QString compiler = projectKey(project, ProjectKeys::kCompilerLocation);
    OrbCompileClass job;
    fillJob(job, kindId, compiler);
    job.IsFileCompile = false;
    job.Project.ProjectPath = project;
    job.Report = &Report;
    const std::optional<QStringList> files = ProjectServices::GetProjectFiles(project, prompter_);
    if (!files) {
        host_.CloseStatus();
        prompter_.message(QStringLiteral("Unable to retrieve project files."));
        return;
    }
    // Each file is saved in turn; Cancel on any of them ends the compile, and saveBeforeCompile
    // then closes the status dialog.
    for (const QString& file : *files) {
        CurrentCompileFile = file;
        if (!saveBeforeCompile(file, true))
            return;
    }
    if (!QFileInfo(compiler).isFile()) {
        host_.CloseStatus();
        prompter_.message(compilerProblem(compiler));
        return;
    }
    host_.ShowCompiling(project, expander_->ExpandProjectCommand(project));
    runJob(job);
    // Adds to Report without clearing it first.
    AppendCompileReport(job, project, *expander_);
    host_.ShowReport(Report);
}

// ---------------------------------------------------------------- running

void CompileSession::CompileAndRun(bool project) {
    if (busy_)
        return;
    // The counters are reset so they cover only this action.
    compiles_ = {};
    if (project)
        pmnuCompileProjectClick();
    else
        mnuCompileFileClick();
    // For example, a project of 3 files with 2 successes runs nothing; declining the file list
    // starts nothing, so nothing runs either.
    if (compiles_.started > 0 && compiles_.succeeded == compiles_.started)
        RunProgram(project);
}

void CompileSession::RunProgram(bool project) {
    if (busy_)
        return;
    if (const std::optional<ProgramRun> run = project ? programOfProject() : programOfActiveFile())
        startProgram(*run);
}

std::optional<ProgramRun> CompileSession::programOfActiveFile() {
    const std::optional<ActiveCompile> target = activeFileCompile();
    if (!target)
        return std::nullopt;
    const ProfileStore profiles(folders_.compilersFile());
    const QString folder = StringHelpers::GetDirFromPath(target->path);
    // A non-blank run command in the profile wins, expanded for the file and run in the source's
    // folder; otherwise the built program is found by kind, base name and compiler.
    if (!profiles.GetProfileRunCommand(target->profile).trimmed().isEmpty())
        return ProgramRun{expander_->ExpandProfileRunCommand(target->profile, target->path),
                          folder};
    return ProgramRuns::BuiltProgram(
        target->kindId, folder, StringHelpers::GetBaseName(target->path),
        profiles.GetProfileCompilerLocation(target->profile),
        profiles.GetProfileClassPaths(target->profile).value_or(QStringList()), prompter_);
}

std::optional<ProgramRun> CompileSession::programOfProject() {
    const QString project = selectedProjectPath ? selectedProjectPath() : QString();
    if (project.isEmpty()) {
        prompter_.message(QStringLiteral("Run Project: No Project Selected."));
        return std::nullopt;
    }
    // The program is looked for in the project's Binary folder under the project's base name, with
    // no class paths.
    return ProgramRuns::BuiltProgram(
        projectKey(project, ProjectKeys::kCompilerName).toUpper(),
        ProjectServices::GetProjectDirectory(project, ProjectServices::ProjectFolder::Binary),
        StringHelpers::GetBaseName(project), projectKey(project, ProjectKeys::kCompilerLocation),
        {}, prompter_);
}

void CompileSession::startProgram(const ProgramRun& run) {
    const QString output = folders_.outputDir();
    // The output folder may not exist yet, and the script is written into it.
    QDir().mkpath(output);
    const QString script = ProgramRuns::ScriptPath(output);
    if (Desktop::terminalPrograms().isEmpty()) {
        runWithoutTerminal(run);
        return;
    }
    QString error;
    // A failed write shows the error and runs nothing; a terminal that cannot be started falls
    // back to a captured run.
    if (!LineFiles::writeLines(script, ProgramRuns::TerminalScript(run), &error)) {
        prompter_.message(QStringLiteral("Could not write %1: %2").arg(script, error),
                          PromptIcon::Error);
        return;
    }
    if (!Desktop::runScriptInTerminal(script, run.folder))
        runWithoutTerminal(run);
}

void CompileSession::runWithoutTerminal(const ProgramRun& run) {
    const QString output = folders_.outputDir();
    const QString script = ProgramRuns::ScriptPath(output);
    const QString log = ProgramRuns::LogPath(output);
    // Any log from an earlier run is removed first, so its output cannot be shown as this run's.
    QFile::remove(log);
    QString error;
    if (!LineFiles::writeLines(script, ProgramRuns::CapturedScript(run, log), &error)) {
        prompter_.message(QStringLiteral("Could not write %1: %2").arg(script, error),
                          PromptIcon::Error);
        return;
    }
    ScriptProcess process;
    QString ending;
    // busy_ is held only while the program runs; a failed start is reported in the same pane text.
    if (process.start(script, run.folder, &error)) {
        setBusy(true);
        host_.WaitForProgram(process);
        setBusy(false);
        ending =
            process.wasStopped()
                ? QStringLiteral("The program was stopped.")
                : QStringLiteral("The program ended with exit status %1.").arg(process.exitCode());
    } else {
        ending = QStringLiteral("The program could not be started: ") + error;
    }
    QString shown = QStringLiteral("Running ") + run.command + QStringLiteral(" in ") + run.folder;
    // An unreadable or empty log leaves only the heading line and the ending.
    const std::optional<QStringList> lines = CompilerLog::readLines(log);
    if (lines && !lines->isEmpty())
        shown += u'\n' + lines->join(u'\n');
    shown += u'\n' + ending;
    AppendToPane(panes_.originalOutput, shown);
    QFile::remove(log);
    // This notice is shown after every captured run, even one that could not start.
    prompter_.message(QStringLiteral(
        "No terminal emulator was found ($TERMINAL, x-terminal-emulator or xterm), so the "
        "program ran without one and could not read any input. Its output and exit status are "
        "in the \"Original Output\" pane."));
}
