// Writing a whole file so that a failure never costs the old contents: the
// new bytes go into a temporary file beside the target, are proven to be on
// the disk (every byte written, the size checked, fsync), and only then
// replace the target by a rename, which the folder is then synced for.
// QSaveFile is not enough: below its buffer size a write only fills memory,
// and when the flush in commit() fails on a full disk it still renames the
// empty temporary file over the target and reports success.
// The temporary file is locked (flock) for as long as its save runs, so a
// clean-up in another window tells a save still running from the remains of
// one that was killed: the kernel lets go of the lock when the process ends,
// however it ends.
#include "platform/SaveTemporaries.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The temporary file of a save of `name`: ".<name>.orbide-" and the six
// characters mkstemp puts in place of the X's.
const QByteArray kTemporaryMarker = ".orbide-";
constexpr int kTemporaryUniquePart = 6;

bool isTemporaryName(const QString& entry, const QString& ofFile) {
    const QString marker = QString::fromLatin1(kTemporaryMarker);
    const qsizetype tail = marker.size() + kTemporaryUniquePart;
    if (entry.size() <= tail + 1 || !entry.startsWith(u'.') ||
        entry.mid(entry.size() - tail, marker.size()) != marker)
        return false;
    for (QChar ch : QStringView(entry).last(kTemporaryUniquePart)) {
        if (!(ch.isDigit() || (ch.unicode() < 0x80 && ch.isLetter())))
            return false;
    }
    return ofFile.isEmpty() || entry.sliced(1, entry.size() - tail - 1) == ofFile;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class Failure {
public:
    explicit Failure(QString* out) : out_(out) {}
    bool operator()(int error) const {
        if (out_)
            *out_ = systemReason(error);
        return false;
    }

private:
    QString* out_;
};

// Closes a descriptor once, keeping errno for the caller.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            const int saved = errno;
            ::close(fd_);
            errno = saved;
        }
    }
    int get() const { return fd_; }
    // Closes now; a failed close can be the first sign of a failed write.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

using PieceWriter = std::function<bool(QByteArrayView)>;
using Pieces = std::function<bool(const PieceWriter&)>;

bool writeAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// True when the descriptor's file holds exactly `size` bytes on the disk.
bool syncedWithSize(int fd, qint64 size) {
    if (::fsync(fd) != 0)
        return false;
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return false;
    if (written.st_size != size) {
        errno = EIO;
        return false;
    }
    return true;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockFile(int fd, int how) {
    int result = 0;
    do
        result = ::flock(fd, how);
    while (result != 0 && errno == EINTR);
    return result;
}

// Creates the temporary file from `pattern` (its X's replaced) and locks it.
// A clean-up may take the file between its creation and the lock, when
// nothing yet tells it from a leftover: the lock is taken on whatever the
// name then holds, and the save starts over with a new file when the name
// no longer holds ours.
int createLockedTemporary(QByteArray& temporary, const QByteArray& pattern) {
    for (int attempt = 0;; ++attempt) {
        temporary = pattern;
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            return -1;
        // A file system without locks: saved as before, unlocked.
        if (lockFile(fd, LOCK_EX) != 0)
            return fd;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(temporary.constData(), &named) == 0 &&
            sameFile(opened, named))
            return fd;
        ::close(fd);
        if (attempt == 8) {
            errno = EAGAIN;
            return -1;
        }
    }
}

enum class Holder { LiveSave, Nobody, Unknown };

// Removes the temporary file when no running save holds it.
Holder removeUnlessHeld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Holder::Unknown;
    Holder holder = Holder::Unknown;
    if (lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            holder = Holder::LiveSave;
    } else {
        // Removed while the lock is ours, so no save can take the file now,
        // and only when the name still holds the file that was locked.
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(name.constData(), &named) == 0 &&
            sameFile(locked, named) && ::unlink(name.constData()) == 0)
            holder = Holder::Nobody;
    }
    ::close(fd);
    return holder;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Every piece written to fd; the count of bytes in `written`.
bool writePieces(int fd, const Pieces& fill, qint64* written) {
    *written = 0;
    return fill([&](QByteArrayView piece) {
        *written += piece.size();
        return writeAll(fd, piece);
    });
}

// The folder does not let us make a file beside the target, but the target
// itself is writable: overwrite it in place, after making sure the disk has
// room for what the file grows by.
bool writeInPlace(const QByteArray& target, const struct stat& old, const Pieces& fill,
                  QString* error) {
    const Failure fail(error);
    Descriptor fd(::open(target.constData(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return fail(errno);
    qint64 size = 0;
    fill([&](QByteArrayView piece) {
        size += piece.size();
        return true;
    });
    struct statvfs space {};
    if (size > old.st_size && ::fstatvfs(fd.get(), &space) == 0) {
        const unsigned long long room =
            static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
        if (static_cast<unsigned long long>(size - old.st_size) > room)
            return fail(ENOSPC);
    }
    qint64 written = 0;
    if (!writePieces(fd.get(), fill, &written) || ::ftruncate(fd.get(), off_t(written)) != 0 ||
        !syncedWithSize(fd.get(), written) || !fd.close())
        return fail(errno);
    return true;
}

} // namespace

namespace TextFile {

bool safeSave(const QString& path, const QByteArray& bytes, QString* error) {
    return safeSaveInPieces(
        path, [&](const PieceWriter& put) { return put(bytes); }, error);
}

bool safeSaveInPieces(const QString& path, const Pieces& fill, QString* error) {
    const Failure fail(error);
    // A link is written through: the file it points at gets the new text and
    // the link stays a link.
    QString targetPath = path;
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        targetPath = info.symLinkTarget();
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    const QByteArray folder = QFile::encodeName(QFileInfo(targetPath).absolutePath());
    QByteArray temporary;
    Descriptor fd(createLockedTemporary(
        temporary, folder + '/' + '.' + QFile::encodeName(QFileInfo(targetPath).fileName()) +
                       kTemporaryMarker + QByteArray(kTemporaryUniquePart, 'X')));
    if (fd.get() < 0) {
        const int reason = errno;
        if (exists && (reason == EACCES || reason == EPERM || reason == EROFS) &&
            ::access(target.constData(), W_OK) == 0)
            return writeInPlace(target, old, fill, error);
        return fail(reason);
    }
    const auto abandon = [&](int reason) {
        ::unlink(temporary.constData());
        return fail(reason);
    };
    // The lock goes with the last descriptor of the file: this one holds it
    // past the close below, until the temporary has its final name.
    const Descriptor lockHolder(::dup(fd.get()));
    // The new file keeps what the old one was: its mode, and its owner when
    // we may give it (root saving another user's file).
    const mode_t mode = exists ? (old.st_mode & 07777) : newFileMode();
    if (::fchmod(fd.get(), mode) != 0)
        return abandon(errno);
    if (exists && ::geteuid() == 0 && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
        return abandon(errno);
    qint64 written = 0;
    if (!writePieces(fd.get(), fill, &written) || !syncedWithSize(fd.get(), written) || !fd.close())
        return abandon(errno);
    // A rename would give this name a new file and leave the other links of a
    // hard-linked file with the old text: the proven bytes go into the file
    // itself instead.
    if (exists && old.st_nlink > 1) {
        const bool rewritten = writeInPlace(target, old, fill, error);
        ::unlink(temporary.constData());
        return rewritten;
    }
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(errno);
    syncFolder(folder);
    return true;
}

int removeStaleTemporaries(const QString& folder, const QString& ofFile) {
    // Where the lock cannot tell (a file we may not open, a file system
    // without locks), age does: a save in progress is never that old.
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    int removed = 0;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.isSymLink() || !entry.isFile() || !isTemporaryName(entry.fileName(), ofFile))
            continue;
        switch (removeUnlessHeld(entry.filePath())) {
        case Holder::Nobody:
            ++removed;
            break;
        case Holder::LiveSave:
            break;
        case Holder::Unknown:
            if (entry.lastModified() <= stale && QFile::remove(entry.filePath()))
                ++removed;
            break;
        }
    }
    return removed;
}

} // namespace TextFile
