#pragma once

#include <QString>

namespace TextFile {
// A save killed half-way leaves its temporary file `.<name>.orbide-XXXXXX`
// beside the target. Removes those in the folder that are older than a
// minute (a save still running is never that old); with ofFile given, only
// the ones of that file name. Gives how many were removed.
int removeStaleTemporaries(const QString& folder, const QString& ofFile = QString());
} // namespace TextFile
