/*
 * Runs compiles of one file, of a project file by file, or of a whole project in one command, and
 * reports their progress. mnuCompileFileClick and pmnuCompileProjectClick check their inputs and
 * lead to CompileFile or CompileWholeProject. Those save documents through saveBeforeCompile, fill
 * a job with fillJob, and pass it to runJob. runJob writes the batch file, starts the script and
 * waits in a nested event loop while window input is swallowed. busy_ keeps both menu handlers
 * from starting a second compile meanwhile, and stop_ lets stopCompile end the script. status_ is
 * the project status window that shows the file, the command and the report.
 */
#include "compile/ui/CompileFlows.h"

#include "compile/CommandExpansion.h"
#include "compile/CompileJob.h"
#include "compile/CompileOutput.h"
#include "compile/CompilerKinds.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "compile/ui/ProjectCompileStatus.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/AppFolders.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ScriptProcess.h"
#include "platform/SettingsStore.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Settings section that holds the autosave flags read by saveBeforeCompile.
const QString kMain = QStringLiteral("MAIN");

// The text is appended to a file name, so it starts with a space. The option name quoted in it
// depends on whether a project file is being compiled.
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

// Swallows input to the window while a compiler runs, so no other command can
// start; painting goes on.
class InputBlocker : public QObject {
public:
    // Returning true drops keyboard, mouse, wheel, shortcut and drop events. All other events,
    // painting among them, pass on.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

// runner_ keeps a reference to *expander_, so the expander must outlive it; the destructor deletes
// runner_ first.
CompileFlows::CompileFlows(const AppFolders& folders, Prompter& prompter, DocumentTable& documents,
                           CompilerOutputModel& table, QTextDocument* originalOutput,
                           QTextDocument* commandHistory, QWidget* window,
                           std::function<void()> doFailSafe, QObject* parent)
    : QObject(parent), folders_(folders), prompter_(prompter), documents_(documents), table_(table),
      originalOutput_(originalOutput), commandHistory_(commandHistory), window_(window),
      doFailSafe_(std::move(doFailSafe)), expander_(new CommandExpander(folders, prompter)),
      runner_(new CompileRunner(prompter, *expander_)) {
    status_ = new TfrmProjectCompileStatus(window_);
}

// A compile that is still running is stopped before the runner and expander it uses are deleted.
CompileFlows::~CompileFlows() {
    stopCompile();
    delete runner_;
    delete expander_;
}

void CompileFlows::closeStatus() {
    if (status_)
        status_->close();
}

QString CompileFlows::compilerProblem(const QString& compilerPath) const {
    return QStringLiteral("There seems to be a problem with the current profile setting. ") +
           compilerPath +
           QStringLiteral(" does not seem to exist. Please make sure the compiler is installed.");
}

// Checks in order: a profile is selected, a document is active, the document's language can be
// compiled, and the profile's kind (its compiler name, upper-cased) accepts that language.
void CompileFlows::mnuCompileFileClick() {
    if (busy_)
        return;
    const int profile = selectedProfile ? selectedProfile() : -1;
    if (profile < 0) {
        prompter_.message(QStringLiteral("You have not selected any profile. Please first select "
                                         "a profile before compiling the file."));
        return;
    }
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    const QString kind =
        ProfileStore(folders_.compilersFile()).GetProfileCompilerName(profile).toUpper();
    if (!CompilerKinds::LanguageIsCompilable(active->LanguageCode)) {
        prompter_.message(QStringLiteral(
            "The current file cannot be compiled because it is not a valid source file."));
        return;
    }
    if (!CompilerKinds::KindAcceptsLanguage(kind, active->LanguageCode)) {
        prompter_.message(QStringLiteral("The current file cannot be compiled because the file "
                                         "type does not match the compiler type."));
        return;
    }
    CompileFile(active->FileName, false, kind);
}

// Looks at CurrentCompileFile, not the active container. The answer is false when that file is not
// on disk or is not open.
bool CompileFlows::ActiveDocumentNeedsSaving() const {
    if (!QFileInfo::exists(CurrentCompileFile))
        return false;
    const int index = documents_.IndexOfDocument(CurrentCompileFile);
    return index >= 0 && documents_.Documents[index]->Modified;
}

// Returns false only when the user picks Cancel. Files that are not open, and files saved because
// autosave is on, go ahead without a question.
bool CompileFlows::saveBeforeCompile(const QString& file, bool isProjectFile) {
    const int index = documents_.IndexOfDocument(file);
    if (index < 0)
        return true;
    const QString key = isProjectFile ? QStringLiteral("Save Project Files Before Compile")
                                      : QStringLiteral("Save Files Before Compile");
    if (SettingsStore(folders_.settingsFile()).getBool(kMain, key, false)) {
        documents_.SaveDocument(index, documents_.Documents[index]->FileName);
        return true;
    }
    // Depends on callers setting CurrentCompileFile to file first, as CompileFile and
    // CompileWholeProject do.
    if (!ActiveDocumentNeedsSaving())
        return true;
    // The status window is hidden during the question and shown again after Yes or No; Cancel
    // closes it.
    if (isProjectFile && status_)
        status_->hide();
    const PromptAnswer answer = prompter_.message(
        file + savePrompt(isProjectFile), PromptIcon::Information, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel) {
        if (isProjectFile)
            closeStatus();
        return false;
    }
    if (answer == PromptAnswer::Yes)
        documents_.SaveDocument(index, documents_.Documents[index]->FileName);
    if (isProjectFile && status_)
        status_->show();
    return true;
}

void CompileFlows::fillJob(OrbCompileClass& job, const QString& kindId,
                           const QString& compilerPath) {
    SetUpCompileJob(job, kindId, compilerPath, folders_, prompter_);
    job.OutputTable = &table_;
    job.OriginalOutput = originalOutput_;
    job.CommandHistory = commandHistory_;
}

// Returns -1 without running when the compiler is not a file or the batch file cannot be written.
// A script that fails to start still goes through FinishRun with -1, so the job is finished either
// way.
int CompileFlows::runJob(OrbCompileClass& job) {
    if (!QFileInfo(job.CompilerPath).isFile())
        return -1;
    try {
        runner_->WriteBatchFile(job);
    } catch (const CompileJobError& error) {
        prompter_.message(QString::fromLocal8Bit(error.what()), PromptIcon::Error);
        return -1;
    }
    ScriptProcess script;
    if (!script.start(job.BatchFilePath))
        return runner_->FinishRun(job, -1);

    // busy_ and the input blocker are set only once the script has started, and both are undone
    // after the loop returns.
    busy_ = true;
    emit compileStarted();
    InputBlocker blocker;
    if (window_)
        window_->installEventFilter(&blocker);
    QEventLoop loop;
    connect(&script, &ScriptProcess::finished, &loop, &QEventLoop::quit);
    // stop_ captures the local script by reference, so it is valid only while this call runs; it
    // is cleared right after the loop.
    stop_ = [&script] { script.stop(); };

    // The Stop box has no parent and stays on top. The single-shot timer shows it only after
    // stopBoxDelayMs, so a compile that ends sooner never shows it.
    QDialog box(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    box.setObjectName(QStringLiteral("frmCompiling"));
    box.setWindowTitle(kApplicationTitle);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QStringLiteral("Compiling..."), &box));
    auto* stop = new QPushButton(QStringLiteral("&Stop"), &box);
    stop->setObjectName(QStringLiteral("cmdStopCompile"));
    layout->addWidget(stop);
    connect(stop, &QPushButton::clicked, &box, [this] { stopCompile(); });
    QTimer showBox;
    showBox.setSingleShot(true);
    connect(&showBox, &QTimer::timeout, &box, [this, &box] {
        compilingBox_ = &box;
        box.show();
    });
    showBox.start(stopBoxDelayMs);
    // If the script has already ended, finished has already fired and exec would never be quit, so
    // the loop is skipped.
    if (script.isRunning())
        loop.exec();
    // Stopping the timer keeps the box from showing after the compile has ended.
    showBox.stop();
    compilingBox_ = nullptr;
    stop_ = nullptr;
    if (window_)
        window_->removeEventFilter(&blocker);
    busy_ = false;

    // Stopped is set before FinishRun, which receives the script's exit code.
    job.Stopped = script.wasStopped();
    const int exitCode = runner_->FinishRun(job, script.exitCode());
    emit compileFinished(exitCode);
    return exitCode;
}

void CompileFlows::stopCompile() {
    if (stop_)
        stop_();
}

// doFailSafe_ runs first. CurrentCompileFile is set before any check, so saveBeforeCompile sees
// this file.
void CompileFlows::CompileFile(const QString& file, bool isProjectFile, const QString& kindId) {
    doFailSafe_();
    CurrentCompileFile = file;
    if (!QFileInfo::exists(file)) {
        if (isProjectFile)
            closeStatus();
        prompter_.message(file + QStringLiteral(" cannot be compiled because it does not exist "
                                                "on disk."));
        return;
    }
    if (!saveBeforeCompile(file, isProjectFile))
        return;

    OrbCompileClass job;
    // A single file takes its compiler from the selected profile; a project file takes it from the
    // project's "Compiler Location" key.
    if (!isProjectFile) {
        const int profile = selectedProfile ? selectedProfile() : -1;
        const QString compiler =
            ProfileStore(folders_.compilersFile()).GetProfileCompilerLocation(profile);
        fillJob(job, kindId, compiler);
        job.File.FilePath = file;
        job.File.ProfileId = profile;
        job.File.InProject = false;
        if (!QFileInfo(compiler).isFile()) {
            prompter_.message(compilerProblem(compiler));
            return;
        }
        if (originalOutput_)
            originalOutput_->clear();
        runJob(job);
        return;
    }

    const QString project = selectedProjectPath ? selectedProjectPath() : QString();
    const QString compiler =
        ProjectServices::ReadProjectKey(project, QStringLiteral("Compiler Location"));
    fillJob(job, kindId, compiler);
    job.File.FilePath = file;
    job.File.InProject = true;
    job.File.ProjectPath = project;
    job.Report = status_ ? &status_->Report : nullptr;
    const QString command = expander_->ExpandCommandForFile(job.File);
    // ExpandCommandForFile returns "0" when the file has no command string.
    if (command == QLatin1String("0")) {
        closeStatus();
        prompter_.message(PathForms::longPath(file) +
                          QStringLiteral(" cannot be compiled because it contains an invalid "
                                         "compiling command string. The command string for this "
                                         "file seems to be nil. You can fix this by manualy "
                                         "editing the project file or by right clicking on this "
                                         "file and selecting Properties."));
        return;
    }
    if (!QFileInfo(compiler).isFile()) {
        closeStatus();
        prompter_.message(compilerProblem(compiler));
        return;
    }
    if (status_) {
        status_->txtCompilingFile->setText(file);
        status_->txtCommand->setText(command);
        status_->selectPreviousFile();
    }
    runJob(job);
    // The report is appended even when runJob returned -1 without running.
    AppendCompileReport(job, file, *expander_);
    if (status_)
        status_->showReport();
}

// The project compiles in one run only when "Compilation Type" is "1" and the command string holds
// $(ALLFILES). Otherwise each file is compiled on its own.
void CompileFlows::pmnuCompileProjectClick() {
    if (busy_)
        return;
    const QString project = selectedProjectPath ? selectedProjectPath() : QString();
    if (project.isEmpty()) {
        prompter_.message(QStringLiteral("Compile Project: No Project Selected."));
        return;
    }
    const std::optional<QStringList> files = ProjectServices::GetProjectFiles(project, prompter_);
    if (!files)
        return;
    if (files->isEmpty()) {
        prompter_.message(QStringLiteral(
            "There are no files in your project. Please add files before compiling your "
            "project."));
        return;
    }
    const QString kind = ProjectServices::ReadProjectKey(project, QStringLiteral("Compiler Name"));
    if (ProjectServices::ReadProjectKey(project, QStringLiteral("Compilation Type")) ==
            QLatin1String("1") &&
        ProjectServices::ReadProjectKey(project, QStringLiteral("Command String"))
            .contains(QLatin1String("$(ALLFILES)"))) {
        if (status_)
            status_->show();
        CompileWholeProject(project, kind);
        return;
    }
    compileProjectFiles(project, *files);
}

void CompileFlows::compileProjectFiles(const QString& project, const QStringList& files) {
    if (prompter_.message(QStringLiteral("The following files will be compiled in reversed "
                                         "order:\n\n") +
                              files.join(u'\n') + QStringLiteral("\n\nWould you like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // Each file-by-file compile gets a fresh status window, so the previous report and file list
    // are gone.
    delete status_.data();
    status_ = new TfrmProjectCompileStatus(window_);
    // The compilation type is read again on every call. Type "1" uses the shared project command;
    // any other type uses the file's own command.
    status_->commandForFile = [this, project](const QString& file) {
        const bool shared = ProjectServices::ReadProjectKey(
                                project, QStringLiteral("Compilation Type")) == QLatin1String("1");
        return shared ? expander_->ExpandSharedProjectFileCommand(project, file)
                      : expander_->ExpandProjectFileCommand(project, file);
    };
    if (originalOutput_)
        originalOutput_->clear();
    table_.clear();
    status_->lstFiles->addItems(files);
    // Files run from last to first, as the confirmation says. processEvents lets the status window
    // paint between compiles.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        if (status_)
            status_->show();
        QApplication::processEvents();
        // The compiler name is read again for each file rather than once before the loop.
        const QString kind =
            ProjectServices::ReadProjectKey(project, QStringLiteral("Compiler Name"));
        CompileFile(files[i], true, kind);
    }
}

void CompileFlows::CompileWholeProject(const QString& project, const QString& kindId) {
    const QString compiler =
        ProjectServices::ReadProjectKey(project, QStringLiteral("Compiler Location"));
    OrbCompileClass job;
    fillJob(job, kindId, compiler);
    job.IsFileCompile = false;
    job.Project.ProjectPath = project;
    job.Report = status_ ? &status_->Report : nullptr;
    const std::optional<QStringList> files = ProjectServices::GetProjectFiles(project, prompter_);
    if (!files) {
        closeStatus();
        prompter_.message(QStringLiteral("Unable to retrieve project files."));
        return;
    }
    // Every project file is offered for saving before the one run. A Cancel on any of them ends
    // the whole compile; CurrentCompileFile is set each time because saveBeforeCompile checks it.
    for (const QString& file : *files) {
        CurrentCompileFile = file;
        if (!saveBeforeCompile(file, true))
            return;
    }
    if (!QFileInfo(compiler).isFile()) {
        closeStatus();
        prompter_.message(compilerProblem(compiler));
        return;
    }
    if (status_) {
        status_->txtCompilingFile->setText(project);
        status_->txtCommand->setText(expander_->ExpandProjectCommand(project));
        status_->selectPreviousFile();
    }
    runJob(job);
    AppendCompileReport(job, project, *expander_);
    if (status_)
        status_->showReport();
}
