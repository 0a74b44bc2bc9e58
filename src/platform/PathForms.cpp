#include "platform/PathForms.h"

#include <QDir>
#include <QFileInfo>

namespace PathForms {

QString executableSuffix() {
    return QString();
}

QString shortPath(const QString& path) {
    return path;
}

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

bool looksAbsolute(const QString& path) {
    return path.startsWith(kSeparator);
}

bool isInsideFolder(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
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
