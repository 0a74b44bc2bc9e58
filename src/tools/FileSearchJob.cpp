/*
 * Searches the files on a thread of its own and posts what it finds back to the object's thread.
 * start() launches run(), which builds the file list with filesToSearch() and then goes through it
 * in order. For each file it reports an open document without reading it, counts a too-large file,
 * or streams the file through a TextCollector into one reused buffer and matches it with the
 * LineMatcher. Results and progress go out through queued calls to hand(), about every 50 ms and
 * once at the end, followed by finished. The atomic stop_ is the only state both threads touch;
 * the destructor sets it and joins the thread.
 */
#include "tools/FileSearchJob.h"

#include "documents/DocumentRules.h"
#include "platform/FileKind.h"
#include "platform/TextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>

#include <sys/stat.h>

namespace {

// How often found lines go to the window: often enough to look live, seldom
// enough that the window's updates cost nothing next to the search.
constexpr qint64 kHandEveryMs = 50;

// A file's text as UTF-8, read as a document is opened; a file whose first
// bytes look binary is left unread.
class TextCollector : public DocumentStream::Sink {
public:
    // Holds references to the job's reusable buffer and its stop flag, so it must not outlive the
    // run() iteration that makes it.
    TextCollector(QByteArray& text, const std::atomic<bool>& stop) : text_(text), stop_(stop) {}

    bool binary = false;

    // When the stream starts its text over, the bytes gathered so far are dropped, so the buffer
    // only ever holds one pass over the file.
    void restart() override { text_.resize(0); }
    // Returning false ends the read, so a stop request takes effect at the next piece appended.
    bool append(QByteArrayView utf8, qint64) override {
        text_.append(utf8);
        return !stop_;
    }
    // The flag is kept so run() can count a binary file apart from a failed read; returning false
    // declines to read it.
    bool beginsAs(bool looksBinary) override {
        binary = looksBinary;
        return !looksBinary && !stop_;
    }

private:
    QByteArray& text_;
    const std::atomic<bool>& stop_;
};

} // namespace

FileSearchJob::FileSearchJob(Scope scope, const QString& text, int flags,
                             QSet<FileIdentity> openFiles, QObject* parent)
    : QObject(parent), scope_(std::move(scope)), matcher_(text, flags),
      openFiles_(std::move(openFiles)) {}

FileSearchJob::~FileSearchJob() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

qint64 FileSearchJob::largestFile() {
    return DocumentRules::kLargestFile;
}

// The search runs once per object: thread_ stays joinable until the destructor joins it, so a
// later call does nothing even after the search has finished.
void FileSearchJob::start() {
    if (running_ || thread_.joinable())
        return;
    running_ = true;
    // The thread uses this; the destructor joins it, so the thread never outlives the object.
    thread_ = std::thread([this] { run(); });
}

QList<WalkedFile> FileSearchJob::filesToSearch(Progress& progress) {
    QList<WalkedFile> files;
    // A folder scope takes the walk's files as they come, and a stop request ends the walk; only
    // listed files add to the unreadable count here.
    if (!scope_.folder.isEmpty()) {
        FolderWalk::walk(scope_.folder, [&](const WalkedFile& file) {
            files.append(file);
            return !stop_;
        });
        return files;
    }
    QSet<FileIdentity> listed;
    for (const QString& path : scope_.files) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0 ||
            FileKinds::kindOfMode(info.st_mode) != FileKind::Regular) {
            ++progress.unreadable; // gone, or no regular file
            continue;
        }
        // Two listed names for one file, such as a link and its target, give one identity, so that
        // file is searched once, under the name listed first.
        const FileIdentity identity{quint64(info.st_dev), quint64(info.st_ino)};
        if (listed.contains(identity))
            continue; // listed twice, under two names
        listed.insert(identity);
        files.append({path, qint64(info.st_size), identity});
    }
    return files;
}

// The batch is moved into the queued call, and progress is copied as it stands now, so later
// counting on the worker does not change what the listener receives.
void FileSearchJob::hand(QList<FileResult>& batch, const Progress& progress) {
    QMetaObject::invokeMethod(
        this, [this, files = std::move(batch), progress] { emit found(files, progress); },
        Qt::QueuedConnection);
    // Leaves the batch empty for the loop to refill.
    batch = {};
}

void FileSearchJob::run() {
    Progress progress;
    const QList<WalkedFile> files = filesToSearch(progress);
    progress.total = int(files.size());
    QList<FileResult> batch;
    QElapsedTimer sinceHanded;
    sinceHanded.start();
    // An empty first batch carries the total, so the window learns how many files there are before
    // any file is read.
    hand(batch, progress); // the count of files to search
    QByteArray text;
    for (const WalkedFile& file : files) {
        if (stop_)
            break;
        ++progress.searched;
        progress.current = file.path;
        // An open file is counted as searched but not read; its empty result, marked open, tells
        // the listener to search the document instead.
        if (openFiles_.contains(file.identity)) {
            batch.append({file.path, {}, true, file.identity});
        } else if (file.size > largestFile()) {
            ++progress.tooLarge;
        } else {
            // The read size is the file size plus one, but never less than 4096 and never more
            // than kChunk. For example, a 100-byte file reads with 4096, and a 6000-byte file with
            // 6001 when kChunk allows.
            DocumentStream stream(file.path, largestFile(),
                                  qBound<qsizetype>(4096, file.size + 1, DocumentStream::kChunk));
            text.resize(0);
            TextCollector collector(text, stop_);
            const auto outcome =
                stream.isOpen() ? stream.readInto(collector) : DocumentStream::Outcome::Failed;
            // Binary is checked before the outcome, so a file refused as binary is counted as
            // binary whatever outcome the read reports; any outcome other than Failed or Done adds
            // to no count.
            if (collector.binary) {
                ++progress.binary;
            } else if (outcome == DocumentStream::Outcome::Failed) {
                ++progress.unreadable;
            } else if (outcome == DocumentStream::Outcome::Done) {
                QList<FoundLine> lines = matcher_.linesIn(text.constData(), text.size());
                if (!lines.isEmpty()) {
                    ++progress.matchingFiles;
                    progress.lines += int(lines.size());
                    batch.append({file.path, std::move(lines), false, file.identity});
                }
            }
        }
        // The time is checked only between files, so one slow file delays the hand. A hand can
        // carry an empty batch, which still updates the progress.
        if (sinceHanded.elapsed() >= kHandEveryMs) {
            hand(batch, progress);
            sinceHanded.restart();
        }
    }
    // A text as large as the largest file is not kept once the search ends.
    text = QByteArray();
    // This last batch is queued before finished, so the listener receives every found line before
    // the end is reported.
    hand(batch, progress);
    const bool stopped = stop_;
    QMetaObject::invokeMethod(
        this,
        [this, progress, stopped] {
            // running_ is a plain bool, and it is cleared here on the object's thread, where
            // running() is read.
            running_ = false;
            emit finished(progress, stopped);
        },
        Qt::QueuedConnection);
}
