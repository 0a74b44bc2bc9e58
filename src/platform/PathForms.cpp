/*
 * Puts paths into the forms the program compares. longPath and absoluteForm give a cleaned
 * absolute spelling, and isSamePath compares two such spellings. FileIdentity reads the device and
 * inode through stat, so isSameFile matches two names of one file, and it falls back to the
 * absolute spelling when stat fails. isInsideFolder compares absolute forms after giving the
 * folder a trailing separator.
 */
#include "platform/PathForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace PathForms {

QString executableSuffix() {
    return QString();
}

QString shortPath(const QString& path) {
    return path;
}

// Only a path that exists is made absolute, so "notes.txt" naming a missing file comes back as
// given, unlike absoluteForm.
QString longPath(const QString& path) {
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    return QDir::cleanPath(info.absoluteFilePath());
}

QString absoluteForm(const QString& path) {
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isSamePath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return a == b;
    return absoluteForm(a) == absoluteForm(b);
}

// absolute_ is set even when stat fails, so a missing file still has a spelling to compare by.
FileIdentity::FileIdentity(const QString& path) : absolute_(absoluteForm(path)) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    exists_ = true;
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

bool FileIdentity::sameAs(const FileIdentity& other) const {
    if (exists_ && other.exists_)
        return device_ == other.device_ && inode_ == other.inode_;
    return absolute_ == other.absolute_;
}

bool isSameFile(const QString& a, const QString& b) {
    return FileIdentity(a).sameAs(FileIdentity(b));
}

bool looksAbsolute(const QString& path) {
    return path.startsWith(kSeparator);
}

bool isInsideFolder(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // Example: folder "/w/Demo" becomes "/w/Demo/", so "/w/Demo2/a.cpp" fails startsWith.
    // "/w/Demo" itself cleans to a shorter string and fails the size test, so a folder is not
    // inside itself.
    QString base = absoluteForm(folder);
    if (!base.endsWith(kSeparator))
        base += kSeparator;
    const QString full = absoluteForm(path);
    return full.size() > base.size() && full.startsWith(base);
}

QString fromWindowsSeparators(const QString& path) {
    QString result = path;
    result.replace(u'\\', kSeparator);
    return result;
}

} // namespace PathForms
