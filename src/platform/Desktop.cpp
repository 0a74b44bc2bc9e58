/*
 * Wraps what the desktop offers for the rest of the program: Qt's desktop and trash calls to open
 * and discard paths, the xdg-mime tool to ask whether a file type has a default program, and a
 * PATH search for terminal emulators that runScriptInTerminal tries in turn. describeFile builds
 * its properties text from QFileInfo alone. The functions keep no shared state and may be called
 * in any order.
 */
#include "platform/Desktop.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace Desktop {

bool moveToTrash(const QString& path, QString* error) {
    QFile file(path);
    // The existence check comes first so a missing path reports a fixed reason instead of whatever
    // QFile would say.
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("No such file or directory");
        return false;
    }
    // The trash lives in the user's data folder, which a fresh account may
    // not have yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // On failure the reason is QFile's error string; with a null error pointer the reason is
    // simply dropped.
    if (!file.moveToTrash()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool openPath(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool hasApplicationFor(const QString& path) {
    // Without xdg-mime on PATH the answer is false, the same as for a type with no program.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    // The command is `xdg-mime query default <type>`, the type being what QMimeDatabase makes of
    // the file, such as "text/plain" for a .txt file.
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                          QMimeDatabase().mimeTypeForFile(path).name()});
    // A tool that hangs is killed after three seconds and then waited for, so no process outlives
    // the call; that case counts as no program.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A zero exit with empty output still means no default program is set for the type.
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

bool openAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

QStringList terminalPrograms() {
    QStringList names;
    const QString chosen = qEnvironmentVariable("TERMINAL");
    if (!chosen.isEmpty())
        names << chosen;
    names << QStringLiteral("x-terminal-emulator") << QStringLiteral("xterm");
    QStringList programs;
    // Each name is looked up on PATH and a path already listed is skipped, so TERMINAL=xterm
    // yields xterm once, not twice.
    for (const QString& name : names) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && !programs.contains(program))
            programs << program;
    }
    return programs;
}

bool runScriptInTerminal(const QString& scriptPath, const QString& workingFolder) {
    for (const QString& program : terminalPrograms()) {
        // Every candidate gets `-e /bin/sh script`; the first one that starts ends the loop, and
        // only the start is checked, not how the script runs.
        if (QProcess::startDetached(program,
                                    {QStringLiteral("-e"), QStringLiteral("/bin/sh"), scriptPath},
                                    workingFolder))
            return true;
    }
    return false;
}

QString describeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return path + QStringLiteral(" does not exist on disk.");
    // The nine characters follow the ls order of owner, group and other, e.g. "rw-r--r--" for a
    // file only its owner may write.
    const QFileDevice::Permissions p = info.permissions();
    const auto bit = [&](QFileDevice::Permission flag, char c) {
        return QChar(p.testFlag(flag) ? c : '-');
    };
    QString perms;
    perms += bit(QFileDevice::ReadOwner, 'r');
    perms += bit(QFileDevice::WriteOwner, 'w');
    perms += bit(QFileDevice::ExeOwner, 'x');
    perms += bit(QFileDevice::ReadGroup, 'r');
    perms += bit(QFileDevice::WriteGroup, 'w');
    perms += bit(QFileDevice::ExeGroup, 'x');
    perms += bit(QFileDevice::ReadOther, 'r');
    perms += bit(QFileDevice::WriteOther, 'w');
    perms += bit(QFileDevice::ExeOther, 'x');
    const QString kind = info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    return QStringLiteral("%1: %2\nSize: %3 bytes\nModified: %4\nPermissions: %5 (%6:%7)")
        .arg(kind, info.absoluteFilePath(), QLocale::c().toString(info.size()),
             info.lastModified().toString(Qt::ISODate), perms, info.owner(), info.group());
}

} // namespace Desktop
