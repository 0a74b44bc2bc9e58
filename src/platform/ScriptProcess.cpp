/*
 * Wraps a QProcess that runs /bin/sh on one script with standard input from the null device.
 * setsid makes the shell lead a new process group whose id is its pid, so stop signals the negated
 * pid to reach every program the script started. finished forwards exitCode, which turns crashes
 * and failed starts into -1. start clears stopped_ and stop sets it, so wasStopped tells a stop
 * from a natural end of the latest run.
 */
#include "platform/ScriptProcess.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

ScriptProcess::ScriptProcess(QObject* parent) : QObject(parent) {
    process_.setProgram(QStringLiteral("/bin/sh"));
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setChildProcessModifier([] { ::setsid(); });
    connect(&process_, &QProcess::finished, this, [this] { emit finished(exitCode()); });
}

ScriptProcess::~ScriptProcess() {
    if (isRunning()) {
        stop();
    }
}

bool ScriptProcess::start(const QString& scriptPath, const QString& workingFolder, QString* error) {
    stopped_ = false;
    process_.setArguments({scriptPath});
    if (!workingFolder.isEmpty())
        process_.setWorkingDirectory(workingFolder);
    process_.start();
    // A timeout of -1 blocks until the start either succeeds or fails.
    if (!process_.waitForStarted(-1)) {
        if (error)
            *error = process_.errorString();
        return false;
    }
    return true;
}

bool ScriptProcess::waitForFinished(int msecs) {
    if (process_.state() == QProcess::NotRunning)
        return true;
    return process_.waitForFinished(msecs);
}

bool ScriptProcess::isRunning() const {
    return process_.state() != QProcess::NotRunning;
}

void ScriptProcess::stop() {
    const qint64 pid = process_.processId();
    // A pid of zero or less means the process never started, so there is no group to signal.
    if (pid <= 0 || !isRunning())
        return;
    stopped_ = true;
    ::kill(-static_cast<pid_t>(pid), SIGTERM);
    // One second for the group to end after SIGTERM; anything left is then killed outright.
    if (!process_.waitForFinished(1000)) {
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process_.waitForFinished(-1);
    }
}

int ScriptProcess::exitCode() const {
    if (process_.exitStatus() == QProcess::CrashExit || process_.error() == QProcess::FailedToStart)
        return -1;
    return process_.exitCode();
}

int ScriptProcess::run(const QString& scriptPath, const QString& workingFolder) {
    ScriptProcess script;
    if (!script.start(scriptPath, workingFolder))
        return -1;
    script.waitForFinished(-1);
    return script.exitCode();
}
