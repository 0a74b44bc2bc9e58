/*
 * Works out where a compile leaves its program and how to start it, then wraps that start in shell
 * lines. BuiltProgram takes the path from ProgramPath and checks it with reportUnusable. It then
 * builds the command: the program itself, or `java` or `mono` found by toolBeside. TerminalScript
 * and CapturedScript turn the resulting ProgramRun into /bin/sh lines that first change to its
 * folder. ScriptPath and LogPath name the fixed files in the output folder that those scripts and
 * their output go to.
 */
#include "compile/ProgramRun.h"

#include "compile/CompilerKinds.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ShellQuote.h"
#include "platform/StringHelpers.h"

#include <QFileInfo>

namespace ProgramRuns {

namespace {

// A tool that comes with the compiler (javac's java, mcs's mono), else the
// one on PATH.
QString toolBeside(const QString& compilerPath, const QString& tool) {
    // When the compiler path yields no folder, nothing is looked up beside it and the bare tool
    // name is returned.
    const QString folder = StringHelpers::GetDirFromPath(compilerPath);
    if (!folder.isEmpty()) {
        const QFileInfo beside(folder + PathForms::kSeparator + tool);
        // Both tests are needed: a folder or a non-executable file with the tool's name falls back
        // to the bare name instead of being run.
        if (beside.isFile() && beside.isExecutable())
            return ShellQuote::shortMode(beside.filePath());
    }
    // Unquoted bare name, so the shell resolves it through PATH when the command runs.
    return tool;
}

// Returns true when the path cannot be used, after exactly one message. The existence test comes
// first, so a missing path gets the "does not exist" text, not the "not executable" one. Class
// files and assemblies pass mustBeExecutable false because `java` or `mono` opens them rather than
// the shell.
bool reportUnusable(const QString& path, bool mustBeExecutable, Prompter& prompter) {
    const QFileInfo info(path);
    if (!info.exists()) {
        prompter.message(path +
                         QStringLiteral(" cannot be run because it does not exist on disk."));
        return true;
    }
    if (!info.isFile() || (mustBeExecutable && !info.isExecutable())) {
        prompter.message(path +
                         QStringLiteral(" cannot be run because it is not an executable program."));
        return true;
    }
    return false;
}

} // namespace

// Example: folder "/src", base "hello" and a JavaClass kind give "/src" + kSeparator +
// "hello.class". An Executable kind gets whatever PathForms::executableSuffix() adds.
QString ProgramPath(const QString& kindId, const QString& folder, const QString& base) {
    const QString inFolder = folder + PathForms::kSeparator + base;
    switch (CompilerKinds::RunStyleOfKind(kindId)) {
    case RunStyle::JavaClass:
        return inFolder + QStringLiteral(".class");
    case RunStyle::MonoAssembly:
        return inFolder + QStringLiteral(".exe");
    case RunStyle::Executable:
        break;
    }
    return inFolder + PathForms::executableSuffix();
}

// The first test holds for any kind whose command names the program after the file. The second
// holds only for kinds whose compiler does so by itself, and compares against that kind's own
// program path.
bool ProgramWouldOverwriteSource(const QString& kindId, const QString& file,
                                 bool commandNamesProgram) {
    const QString folder = StringHelpers::GetDirFromPath(file);
    const QString base = StringHelpers::GetBaseName(file);
    if (commandNamesProgram &&
        PathForms::isSamePath(folder + PathForms::kSeparator + base + PathForms::executableSuffix(),
                              file))
        return true;
    return CompilerKinds::ProgramNamedAfterSource(kindId) &&
           PathForms::isSamePath(ProgramPath(kindId, folder, base), file);
}

std::optional<ProgramRun> BuiltProgram(const QString& kindId, const QString& folder,
                                       const QString& base, const QString& compilerPath,
                                       const QStringList& classPaths, Prompter& prompter) {
    const QString program = ProgramPath(kindId, folder, base);
    switch (CompilerKinds::RunStyleOfKind(kindId)) {
    case RunStyle::JavaClass: {
        const QString& classFile = program;
        if (reportUnusable(classFile, false, prompter))
            return std::nullopt;
        // "." always comes first, and the command runs in folder, so the compiled class there is
        // found before the extra paths. Example: classPaths {"lib/a.jar"} gives ".:lib/a.jar".
        const QString classPath = (QStringList{QStringLiteral(".")} + classPaths).join(u':');
        // `java` is given the class name base, not the .class path; it loads the class through
        // -cp.
        return ProgramRun{toolBeside(compilerPath, QStringLiteral("java")) +
                              QStringLiteral(" -cp ") + ShellQuote::shortMode(classPath) + u' ' +
                              ShellQuote::shortMode(base),
                          folder};
    }
    case RunStyle::MonoAssembly: {
        const QString& assembly = program;
        if (reportUnusable(assembly, false, prompter))
            return std::nullopt;
        return ProgramRun{toolBeside(compilerPath, QStringLiteral("mono")) + u' ' +
                              ShellQuote::shortMode(assembly),
                          folder};
    }
    case RunStyle::Executable:
        break;
    }
    // Only a native executable must carry the execute permission.
    if (reportUnusable(program, true, prompter))
        return std::nullopt;
    return ProgramRun{ShellQuote::shortMode(program), folder};
}

// $? is saved right after the command because the echo that follows would replace it.
QStringList TerminalScript(const ProgramRun& run) {
    return {QStringLiteral("cd ") + ShellQuote::shortMode(run.folder),
            run.command,
            QStringLiteral("status=$?"),
            QStringLiteral("echo"),
            QStringLiteral("echo \"The program ended with exit status $status. Press Enter to "
                           "close this window.\""),
            QStringLiteral("read answer")};
}

// The braces group the command so one redirection sends both its output and its errors to the log
// and feeds it no input. Since the group is the last line, the script's exit status is the
// program's.
QStringList CapturedScript(const ProgramRun& run, const QString& logPath) {
    return {QStringLiteral("cd ") + ShellQuote::shortMode(run.folder), QStringLiteral("{"),
            run.command,
            QStringLiteral("} >") + ShellQuote::shortMode(logPath) +
                QStringLiteral(" 2>&1 </dev/null")};
}

QString ScriptPath(const QString& outputDir) {
    return outputDir + PathForms::kSeparator + QStringLiteral("run_program.bat");
}

QString LogPath(const QString& outputDir) {
    return outputDir + PathForms::kSeparator + QStringLiteral("std_out_program.log");
}

} // namespace ProgramRuns
