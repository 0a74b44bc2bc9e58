#pragma once

#include <QString>

#include <ctime>

// What tells that another program wrote a file: its modification time (to
// the nanosecond where the file system keeps it) and its size.
struct FileStamp {
    bool exists = false;
    timespec modified{};
    qint64 size = 0;

    // The stamp of the file as it is now (exists is false when it is gone).
    static FileStamp of(const QString& path);
    // True when both stamps are of existing files that differ.
    bool changedSince(const FileStamp& earlier) const;
};
