/*
 * Looks up command icons in the desktop theme first and falls back to SVG files compiled into the
 * resources under one prefix; the list of its own names comes from that folder, sorted by name.
 */
#include "widgets/CommandIcon.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The drawings are compiled in, one SVG per name (see icons/).
const QString kOwnIcons = QStringLiteral(":/orbide/icons/");

QString ownIconPath(const QString& name) {
    return kOwnIcons + name + QStringLiteral(".svg");
}

} // namespace

QIcon ownCommandIcon(const QString& name) {
    const QString path = ownIconPath(name);
    // A name with no drawing gives a null icon, so fromTheme's fallback is then null too.
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

QIcon commandIcon(const QString& name) {
    return QIcon::fromTheme(name, ownCommandIcon(name));
}

QStringList ownCommandIconNames() {
    QStringList names;
    for (const QFileInfo& file :
         QDir(kOwnIcons).entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}
