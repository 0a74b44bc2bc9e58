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

} // namespace SettingsRecovery
