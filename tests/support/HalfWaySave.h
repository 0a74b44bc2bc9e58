#pragma once

// A save of the program's own, stopped half-way in a process of its own
// (orbide_save_child): killed there it leaves what a crash during a save
// leaves; let go it finishes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

class HalfWaySave {
public:
    // Starts the save of `text` into `path` and waits until half of it is
    // written into the temporary file.
    HalfWaySave(const QString& path, const QByteArray& text) : path_(path) {
        child_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child_.start(QStringLiteral(ORBIDE_SAVE_CHILD), {path, QString::fromLocal8Bit(text)});
        if (!child_.waitForStarted(30000)) {
            ADD_FAILURE() << child_.errorString().toStdString();
            return;
        }
        QByteArray said;
        while (!said.contains("writing\n") && child_.state() == QProcess::Running &&
               child_.waitForReadyRead(30000))
            said += child_.readAllStandardOutput();
        EXPECT_TRUE(said.contains("writing\n")) << said.constData();
    }
    ~HalfWaySave() {
        if (child_.state() != QProcess::NotRunning)
            kill();
    }

    // Ends the save where it stands, as a crash would.
    void kill() {
        ::kill(pid_t(child_.processId()), SIGKILL);
        child_.waitForFinished(30000);
    }
    // Lets the save write the rest; true when it says it saved.
    bool finish() {
        child_.write("\n");
        child_.closeWriteChannel();
        if (!child_.waitForFinished(30000))
            return false;
        return child_.exitCode() == 0 && child_.readAllStandardOutput().contains("saved\n");
    }

    // The temporary files of saves of this file beside it.
    QStringList temporaries() const {
        const QFileInfo target(path_);
        return QDir(target.absolutePath())
            .entryList({QStringLiteral(".") + target.fileName() + QStringLiteral(".orbide-*")},
                       QDir::Files | QDir::Hidden);
    }

private:
    QString path_;
    QProcess child_;
};
