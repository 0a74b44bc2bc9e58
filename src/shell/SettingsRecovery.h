#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class AppFolders;

// Settings.INI as the program finds it at start. A file that cannot be read
// or is not settings text (empty, binary, UTF-16, a folder, a broken link)
// would reset every setting without a word, and the next close would write
// empty session lists over the last session. Such a file is put aside under
// a dated name, with the two session lists, and the program starts from its
// defaults.
namespace SettingsRecovery {

// True when the file exists (or is a link) but holds no usable settings.
bool IsDamaged(const QString& settingsFile);

// Puts a damaged Settings.INI and the session lists aside and marks the
// fresh settings as past the first start. The message to show, naming the
// files; nothing when the settings were fine.
std::optional<QString> SetAsideIfDamaged(const AppFolders& folders, const QDateTime& now);

// The session lists as start-up finds them. A list that is no list of paths
// (not a regular file, unreadable, larger than the program's own files, NUL
// bytes inside) reopens nothing, and the close would write the open tabs and
// projects over it; so would the close after a start whose "Save Tab
// Session" or "Save Project Session" holds no number and so counts as off.
// Such a list is put aside the same way, and the damaged value is written
// back as its default. The message naming what was put aside; nothing when
// all was well.
std::optional<QString> SetAsideUnusableSessionLists(const AppFolders& folders,
                                                    const QDateTime& now);

} // namespace SettingsRecovery
