#pragma once

#include "compile/CompileHost.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class TfrmProjectCompileStatus;
class ScriptProcess;
class QProgressBar;
class QWidget;

// The windows of a running compile: the compile status dialog of project
// compiles and the "Compiling..." box that offers to stop a compiler (or a
// program run without a terminal) which takes more than a moment. The main window keeps working
// meanwhile; it disables what could change the compile's files (CompileSession::busyChanged).
class CompileWindows : public CompileHost {
public:
    explicit CompileWindows(QWidget* window);
    ~CompileWindows() override;

    TfrmProjectCompileStatus* statusDialog() const;
    // The "Compiling..." box of the running compile, once it has appeared.
    QDialog* compilingBox() const { return compilingBox_; }
    // How long a compiler runs before the box with Stop appears.
    int stopBoxDelayMs = 1000;
    // Ends the running compiler and everything it started, or the reading of
    // its output.
    void stopCompile();

    void NewStatus(const QStringList& files,
                   std::function<QString(const QString& file)> commandForFile) override;
    void ShowStatus() override;
    void HideStatus() override;
    void CloseStatus() override;
    void ShowCompiling(const QString& file, const QString& command) override;
    void ShowReport(const QStringList& report) override;
    void WaitForCompiler(ScriptProcess& script) override;
    void WaitForProgram(ScriptProcess& script) override;
    bool KeepReadingOutput(qint64 done, qint64 total) override;
    void OutputReadingEnded() override;

private:
    void waitFor(ScriptProcess& script, const QString& doing);
    // The box with Stop, saying what goes on.
    static QDialog* makeBox(const QString& doing, CompileWindows& windows);

    QWidget* window_;
    QPointer<TfrmProjectCompileStatus> status_;
    QPointer<QDialog> compilingBox_;
    ScriptProcess* running_ = nullptr;
    // The reading of a compiler's output: since when, its box, and whether
    // the user stopped it.
    struct Reading {
        QElapsedTimer since;
        std::unique_ptr<QDialog> box;
        QProgressBar* progress = nullptr;
        bool stopped = false;
    } reading_;
};
