/*
 * Reads environment variables afresh from the process at each call, with HOME standing in for
 * USERPROFILE; the other two functions are built on value().
 */
#include "platform/Environment.h"

#include <QDir>
#include <QProcessEnvironment>

namespace Environment {

std::optional<QString> value(const QString& name) {
    // An empty name, or one holding '=', cannot name a variable and yields nothing.
    if (name.isEmpty() || name.contains(u'='))
        return std::nullopt;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(name))
        return env.value(name);
    // The HOME fallback applies only when USERPROFILE itself is unset, and the name matches in any
    // case.
    if (name.compare(QLatin1String("USERPROFILE"), Qt::CaseInsensitive) == 0 &&
        env.contains(QStringLiteral("HOME")))
        return env.value(QStringLiteral("HOME"));
    return std::nullopt;
}

QString valueOrNotFound(const QString& name) {
    const std::optional<QString> found = value(name);
    if (found)
        return *found;
    return name + QStringLiteral("='ENV VAR NOT FOUND'");
}

QString documentsFolder() {
    const std::optional<QString> home = value(QStringLiteral("USERPROFILE"));
    // For example HOME=/home/u gives /home/u/Documents.
    return (home ? *home : QDir::homePath()) + QStringLiteral("/Documents");
}

} // namespace Environment
