/*
 * Walks a folder tree depth-first with opendir, readdir and stat. Each folder's entries are sorted
 * by their bytes before any is visited. One Walker keeps the identities of the folders and files
 * already met for the whole walk, so a link loop ends and each file reaches the callback once. A
 * false from the callback is passed back up through every level, which ends the walk at once.
 */
#include "tools/FolderWalk.h"

#include "platform/FileKind.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

// Folders of version-control systems that are not hidden by their name.
const QString kVersionControlFolders[] = {QStringLiteral("CVS"), QStringLiteral("_darcs"),
                                          QStringLiteral("_MTN")};

FileIdentity identityOf(const struct stat& info) {
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

class Walker {
public:
    explicit Walker(const std::function<bool(const WalkedFile&)>& found) : found_(found) {}

    // False when `found` ended the walk.
    bool walkFolder(const QByteArray& folder, const struct stat& info) {
        // A folder is marked before its entries are read, so a link back to it or to any folder
        // above it, the root included, returns at once.
        if (folders_.contains(identityOf(info)))
            return true;
        folders_.insert(identityOf(info));
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return true; // unreadable: nothing of it is searched
        std::vector<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            // Skips "." and "..", which would otherwise walk the same folder or its parent again.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            names.emplace_back(name);
        }
        ::closedir(dir);
        // Sorting by bytes makes the order independent of readdir; for example "B" comes before
        // "a".
        std::sort(names.begin(), names.end());
        // A root of "/" already ends in a slash, so it is not doubled.
        const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
        for (const QByteArray& name : names) {
            const QByteArray path = prefix + name;
            struct stat entry {};
            // Links are followed: a link to a file or a folder is searched as
            // what it points at; a dangling one is nothing.
            if (::stat(path.constData(), &entry) != 0)
                continue;
            switch (FileKinds::kindOfMode(entry.st_mode)) {
            case FileKind::Directory:
                // Only entries are tested here, so the root folder is walked even when its own
                // name would be skipped.
                if (FolderWalk::skipsFolder(QFile::decodeName(name)))
                    break;
                if (!walkFolder(path, entry))
                    return false;
                break;
            case FileKind::Regular:
                // A file reached through a second link or name is handed on only under the first
                // path met.
                if (files_.contains(identityOf(entry)))
                    break;
                files_.insert(identityOf(entry));
                if (!found_({QFile::decodeName(path), qint64(entry.st_size), identityOf(entry)}))
                    return false;
                break;
            default:
                break; // pipes, devices, sockets
            }
        }
        return true;
    }

private:
    // The callback is held by reference; the Walker lives only inside walk(), where the callback
    // outlives it.
    const std::function<bool(const WalkedFile&)>& found_;
    QSet<FileIdentity> folders_;
    QSet<FileIdentity> files_;
};

} // namespace

// An empty path gives nothing without calling stat.
std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

namespace FolderWalk {

// Hidden means a name starting with "."; the version-control names must match exactly, letter case
// included.
bool skipsFolder(const QString& name) {
    return name.startsWith(u'.') ||
           std::find(std::begin(kVersionControlFolders), std::end(kVersionControlFolders), name) !=
               std::end(kVersionControlFolders);
}

bool walk(const QString& root, const std::function<bool(const WalkedFile&)>& found) {
    const QByteArray path = QFile::encodeName(root);
    struct stat info {};
    // A root that is empty, missing or not a folder yields no files, and the result is true, as
    // for a walk that was not ended early.
    if (root.isEmpty() || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return true;
    Walker walker(found);
    return walker.walkFolder(path, info);
}

} // namespace FolderWalk
