#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ScriptProcess;

// What a compile shows in the window around it: the compile status dialog of
// project compiles, and the wait for a running compiler with its way out.
class CompileHost {
public:
    virtual ~CompileHost() = default;

    // Replaces the status dialog by a fresh one listing the project's files;
    // a click on a file shows its command.
    virtual void NewStatus(const QStringList& files,
                           std::function<QString(const QString& file)> commandForFile) = 0;
    virtual void ShowStatus() = 0;
    virtual void HideStatus() = 0;
    virtual void CloseStatus() = 0;
    // Shows the file (or project) being compiled and its command line, and
    // moves the file list's selection one entry up.
    virtual void ShowCompiling(const QString& file, const QString& command) = 0;
    virtual void ShowReport(const QStringList& report) = 0;
    // Returns once the script has ended. The window keeps painting meanwhile
    // but takes no input, and offers to stop the script.
    virtual void WaitForCompiler(ScriptProcess& script) = 0;
    // The same for a program run without a terminal.
    virtual void WaitForProgram(ScriptProcess& script) { WaitForCompiler(script); }
    // Asked now and then while a compiler's output is read into the Output
    // table, with how many bytes are read out of how many: the window keeps
    // answering and offers to stop. False once the user has stopped.
    virtual bool KeepReadingOutput(qint64 /*done*/, qint64 /*total*/) { return true; }
    // The reading of the output has ended.
    virtual void OutputReadingEnded() {}
};
