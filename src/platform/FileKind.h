#pragma once

#include <QString>

// What a path names on disk, symbolic links followed. Only a regular file is
// ever read as text: opening a named pipe waits for a writer, and a device
// such as /dev/zero reports size 0 yet never ends.
enum class FileKind { Missing, Regular, Directory, NamedPipe, Device, Socket, Other };

namespace FileKinds {
FileKind kindOf(const QString& path);
// The kind of a stat() mode.
FileKind kindOfMode(unsigned mode);
// "a named pipe", "a device", ... for the messages that refuse one.
QString describe(FileKind kind);
} // namespace FileKinds
