#pragma once

#include <QString>
#include <QStringList>

// What the desktop does for the program: the trash, opening files, folders
// and addresses in the user's own programs, and a terminal at a folder.
namespace Desktop {

// Moves a file to the freedesktop.org trash; false with the reason otherwise.
bool moveToTrash(const QString& path, QString* error = nullptr);
// Opens a file or folder with the program the desktop associates with it.
bool openPath(const QString& path);
// True when the desktop names a program for files of this one's type
// (xdg-mime); a desktop without one would open nothing at all.
bool hasApplicationFor(const QString& path);
// Opens a web address (or any URL) with the desktop's handler.
bool openAddress(const QString& address);
// The terminal emulators installed, in the order they are tried: $TERMINAL
// (a name on PATH or a full path), x-terminal-emulator, xterm.
QStringList terminalPrograms();
// Starts a terminal emulator running `/bin/sh script`: the first of
// terminalPrograms() that starts. False when none could be started.
bool runScriptInTerminal(const QString& scriptPath, const QString& workingFolder);
// The path, size, modification time and permissions of a file, for the
// properties box.
QString describeFile(const QString& path);

} // namespace Desktop
