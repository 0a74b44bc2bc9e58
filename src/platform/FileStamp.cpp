/*
 * Takes a stat() snapshot of a file's modification time and size so a later snapshot can be
 * compared with it.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    struct stat info {};
    // A failed stat leaves exists false with a zero time and size.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.modified = info.st_mtim;
    stamp.size = info.st_size;
    return stamp;
}

bool FileStamp::changedSince(const FileStamp& earlier) const {
    // If either stamp is of a missing file the answer is false, so a deleted file never counts as
    // changed.
    return exists && earlier.exists &&
           (size != earlier.size || modified.tv_sec != earlier.modified.tv_sec ||
            modified.tv_nsec != earlier.modified.tv_nsec);
}
