/*
 * Classifies what a path names from its stat() mode, links followed, and words each kind for
 * messages; kindOf does the stat and hands the mode to kindOfMode.
 */
#include "platform/FileKind.h"

#include <QFile>

#include <sys/stat.h>

namespace FileKinds {

FileKind kindOf(const QString& path) {
    struct stat info {};
    // An empty path or any failed stat, including one refused for want of permission, is reported
    // as Missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Missing;
    return kindOfMode(info.st_mode);
}

FileKind kindOfMode(unsigned mode) {
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::NamedPipe;
    // Character and block devices share one kind.
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

QString describe(FileKind kind) {
    switch (kind) {
    case FileKind::Missing:
        return QStringLiteral("missing");
    case FileKind::Regular:
        return QStringLiteral("a regular file");
    case FileKind::Directory:
        return QStringLiteral("a directory");
    case FileKind::NamedPipe:
        return QStringLiteral("a named pipe");
    case FileKind::Device:
        return QStringLiteral("a device");
    case FileKind::Socket:
        return QStringLiteral("a socket");
    case FileKind::Other:
        break;
    }
    // Other, and any value outside the enum, fall through to "a special file".
    return QStringLiteral("a special file");
}

} // namespace FileKinds
