#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

// Runs one script through /bin/sh with no terminal, in a process group of its
// own so that stopping it also ends every program the script started.
class ScriptProcess : public QObject {
    Q_OBJECT
public:
    explicit ScriptProcess(QObject* parent = nullptr);
    ~ScriptProcess() override;

    // Starts `/bin/sh script`; false (with the reason) when it cannot start.
    bool start(const QString& scriptPath, const QString& workingFolder = QString(),
               QString* error = nullptr);
    // Blocks until the script ends; msecs < 0 waits without a limit.
    bool waitForFinished(int msecs = -1);
    bool isRunning() const;
    // Ends the whole process group: SIGTERM, then SIGKILL after a short grace.
    void stop();
    bool wasStopped() const { return stopped_; }
    // The script's exit status; -1 when it did not start or was killed by a signal.
    int exitCode() const;

    // Starts, waits and returns the exit status (-1 when it could not start).
    static int run(const QString& scriptPath, const QString& workingFolder = QString());

signals:
    void finished(int exitCode);

private:
    QProcess process_;
    bool stopped_ = false;
};
