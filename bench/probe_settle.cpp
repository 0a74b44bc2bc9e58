// How long the program takes to settle when it starts with a 200,000-line
// C++ file and the File Structure panel in view: the real Release program,
// offscreen, over a fresh application folder. The program has settled when
// its CPU time stops growing; the figure is the time from start to the last
// tick of CPU it used, read from /proc every 10 ms until it has been still
// for two seconds.
//
//   probe_settle [seconds-limit]
#include "StructureSample.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// utime + stime of a process, in clock ticks; -1 when it is gone.
long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double limit = argc > 1 ? QByteArray(argv[1]).toDouble() : 30.0;
    QTemporaryDir home;
    copyTree(QStringLiteral(ORBIDE_DATA_SOURCE_DIR), home.path());
    QDir().mkpath(home.path() + QStringLiteral("/Settings"));
    {
        QFile ini(home.path() + QStringLiteral("/Settings/Settings.INI"));
        ini.open(QIODevice::WriteOnly);
        // The File Structure panel is the side bar's fourth.
        ini.write("[MAIN]\nFirst Start Done=1\nSide Bar Index=3\n");
    }
    const QString source = home.path() + QStringLiteral("/shapes.cpp");
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(structureSampleSource(200000));
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ORBIDE_HOME"), home.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(ORBIDE_PROGRAM), {source});
    if (!program.waitForStarted()) {
        std::printf("the program did not start: %s\n", qPrintable(program.errorString()));
        return 1;
    }
    const qint64 pid = program.processId();
    long long last = 0;
    qint64 lastChange = 0;
    while (clock.elapsed() < qint64(limit * 1000)) {
        QThread::msleep(10);
        const long long ticks = cpuTicks(pid);
        if (ticks < 0) {
            std::printf("the program ended before it settled\n");
            return 1;
        }
        if (ticks != last) {
            last = ticks;
            lastChange = clock.elapsed();
        } else if (clock.elapsed() - lastChange > 2000) {
            break;
        }
    }
    program.kill();
    program.waitForFinished();
    const bool settled = clock.elapsed() - lastChange > 2000;
    std::printf("settled: %s after %lld ms (CPU used: %lld ticks)\n", settled ? "yes" : "no",
                static_cast<long long>(lastChange), last);
    return settled ? 0 : 1;
}
