#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// A command's icon by its freedesktop name ("document-save"): the desktop
// theme's icon when the theme has one, else the program's own drawing of it,
// so a bare window manager shows the same buttons. Names of the program's own
// ("orbide-compile") are never in a theme and always give its own drawing.
QIcon commandIcon(const QString& name);

// The program's own drawing of a name; null when it has none.
QIcon ownCommandIcon(const QString& name);

// Every name the program draws itself.
QStringList ownCommandIconNames();
