#pragma once

#include <QString>

namespace TextFile {
// A save killed half-way leaves its temporary file `.<name>.orbide-XXXXXX`
// beside the target. Removes those in the folder that no running save holds
// (a save locks its temporary file until it is done), however fresh; one
// whose lock cannot be looked at goes once it is older than a minute. With
// ofFile given, only the ones of that file name. Gives how many were removed.
int removeStaleTemporaries(const QString& folder, const QString& ofFile = QString());
} // namespace TextFile
