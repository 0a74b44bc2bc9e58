#pragma once

#include "compile/ui/ProjectCompileStatus.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class AppFolders;
class CommandExpander;
class CompileRunner;
class CompilerOutputModel;
class DocumentTable;
class OrbCompileClass;
class Prompter;
class QTextDocument;
class QWidget;

// The commands that start a compile: the active document with the selected
// profile, a project file by file, or a whole project in one command line.
// While a compiler runs the window keeps painting but takes no input; after
// a second a small box offers to stop the compiler.
class CompileFlows : public QObject {
    Q_OBJECT
public:
    CompileFlows(const AppFolders& folders, Prompter& prompter, DocumentTable& documents,
                 CompilerOutputModel& table, QTextDocument* originalOutput,
                 QTextDocument* commandHistory, QWidget* window, std::function<void()> doFailSafe,
                 QObject* parent = nullptr);
    ~CompileFlows() override;

    // The selected profile (-1 for none) and project ("" for none).
    std::function<int()> selectedProfile;
    std::function<QString()> selectedProjectPath;

    QString CurrentCompileFile;

    void mnuCompileFileClick();
    void CompileFile(const QString& file, bool isProjectFile, const QString& kindId);
    void pmnuCompileProjectClick();
    void CompileWholeProject(const QString& project, const QString& kindId);

    bool busy() const { return busy_; }
    TfrmProjectCompileStatus* statusDialog() const { return status_; }
    // The "Compiling..." box of the running compile, once it has appeared.
    QDialog* compilingBox() const { return compilingBox_; }
    // Ends the running compiler and everything it started.
    void stopCompile();
    // How long a compile runs before the box with Stop appears.
    int stopBoxDelayMs = 1000;

signals:
    void compileStarted();
    void compileFinished(int exitCode);

private:
    bool ActiveDocumentNeedsSaving() const;
    // False when the user cancelled.
    bool saveBeforeCompile(const QString& file, bool isProjectFile);
    int runJob(OrbCompileClass& job);
    void fillJob(OrbCompileClass& job, const QString& kindId, const QString& compilerPath);
    void compileProjectFiles(const QString& project, const QStringList& files);
    void closeStatus();
    QString compilerProblem(const QString& compilerPath) const;

    const AppFolders& folders_;
    Prompter& prompter_;
    DocumentTable& documents_;
    CompilerOutputModel& table_;
    QTextDocument* originalOutput_;
    QTextDocument* commandHistory_;
    QWidget* window_;
    std::function<void()> doFailSafe_;
    CommandExpander* expander_;
    CompileRunner* runner_;
    QPointer<TfrmProjectCompileStatus> status_;
    QPointer<QDialog> compilingBox_;
    std::function<void()> stop_;
    bool busy_ = false;
};
