#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

// Runs the program's windows offscreen with a private home and runtime
// folder, so a bench or probe never touches the user's own settings. Made
// before the application object.
struct OffscreenHome {
    QTemporaryDir dir;
    OffscreenHome() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
};

// An application folder for the program: a copy of the shipped data, past
// its first start.
inline void fillProgramFolder(const QString& folder, const QString& dataDir) {
    QDirIterator files(dataDir, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = folder + source.mid(dataDir.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
    QDir().mkpath(folder + QStringLiteral("/Settings"));
    QFile ini(folder + QStringLiteral("/Settings/Settings.INI"));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[MAIN]\nFirst Start Done=1\n");
}
