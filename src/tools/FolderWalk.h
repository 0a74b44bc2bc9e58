#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// Which file a path names, whatever the path: links and other names of one
// file give one identity.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    // The identity of the file a path names (links followed); nothing when
    // there is no such file.
    static std::optional<FileIdentity> of(const QString& path);
};
inline size_t qHash(const FileIdentity& identity, size_t seed = 0) {
    return qHashMulti(seed, identity.device, identity.inode);
}

// A regular file met by a walk.
struct WalkedFile {
    QString path;
    qint64 size = 0;
    FileIdentity identity;
};

// The files a search over a folder reads: every regular file below it,
// symbolic links followed, folder by folder in name order. Hidden folders and
// the folders of version-control systems are left out: they hold the tools'
// own data, not the user's text. Named pipes, devices and sockets are never
// handed on (opening a pipe waits for a writer). A folder met a second time
// (a link back up the tree) is not walked again, so a link loop ends; a file
// met twice is handed on once.
namespace FolderWalk {

// True for a folder the walk never enters. The folder the walk starts from
// is always walked, hidden or not.
bool skipsFolder(const QString& name);

// Calls `found` for each file; `found` returns false to end the walk early.
// False when it was ended so.
bool walk(const QString& root, const std::function<bool(const WalkedFile&)>& found);

} // namespace FolderWalk
