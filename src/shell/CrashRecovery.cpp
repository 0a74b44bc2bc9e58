/*
 * Moves a crashed run's index and copies into a timestamped set under Unrecovered. At each start
 * it checks every set against the files on disk: copies that add nothing are deleted, and the rest
 * are offered as Items, whose text textOf decodes and which Forget removes once handled. keepOnly
 * rewrites each set's index to name only the copies still kept, and removes the set folder once
 * that index is empty. SetAsideLastRun has to run before this run writes its own copies, since
 * both use the names File<n>.txt in the same folder.
 */
#include "shell/CrashRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Larger than any document the program opens (512 MB).
constexpr qint64 kLargestCopy = qint64(600) * 1024 * 1024;

QString indexOf(const QString& folder) {
    return folder + u'/' + FailSafeIndex::kFileName;
}

std::optional<QByteArray> bytesOf(const QString& path) {
    QFile file(path);
    // Gives nothing for a missing path, a directory, an oversized file or one that cannot be
    // opened, so callers treat all of these as "no copy".
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kLargestCopy ||
        !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Rewrites a set's index with the entries left; removes the set when none is.
void keepOnly(const QString& setFolder, const FailSafeIndex& index) {
    if (index.entries.isEmpty()) {
        QFile::remove(indexOf(setFolder));
        // Only when nothing else was put there.
        QDir().rmdir(setFolder);
        // The parent is the Unrecovered folder; it too goes only when this was its last set.
        QDir().rmdir(QFileInfo(setFolder).absolutePath());
        return;
    }
    TextFile::safeSave(indexOf(setFolder), index.serialize());
}

} // namespace

QString CrashRecovery::unrecoveredDir() const {
    return failSafeDir_ + QStringLiteral("/Unrecovered");
}

bool CrashRecovery::SetAsideLastRun(const QDateTime& now) {
    const QString lastIndex = indexOf(failSafeDir_);
    const std::optional<FailSafeIndex> index = FailSafeIndex::read(lastIndex);
    if (!index || index->cleanExit || index->entries.isEmpty())
        return false;
    // Second resolution: two runs set aside within the same second get "-2", "-3" and so on
    // appended.
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString set = unrecoveredDir() + u'/' + stamp;
    for (int n = 2; QFileInfo::exists(set); ++n)
        set = unrecoveredDir() + u'/' + stamp + QStringLiteral("-%1").arg(n);
    if (!QDir().mkpath(set))
        return false;
    // The copies first: an index that moved without them would name nothing.
    for (const FailSafeEntry& entry : index->entries) {
        const QString from = failSafeDir_ + u'/' + entry.copy;
        // A copy named in the index but absent is skipped; a rename that fails leaves that copy in
        // place while the others move.
        if (QFileInfo::exists(from))
            QFile::rename(from, set + u'/' + entry.copy);
    }
    // The result is that of the index move alone.
    return QFile::rename(lastIndex, indexOf(set));
}

QList<CrashRecovery::Item> CrashRecovery::Offered() {
    QList<Item> items;
    const QStringList sets =
        QDir(unrecoveredDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : sets) {
        const QString set = unrecoveredDir() + u'/' + name;
        std::optional<FailSafeIndex> index = FailSafeIndex::read(indexOf(set));
        // A set whose index is missing or is not an index is left untouched and offers nothing.
        if (!index)
            continue;
        FailSafeIndex kept = *index;
        kept.entries.clear();
        bool dropped = false;
        for (const FailSafeEntry& entry : std::as_const(index->entries)) {
            const QString copyPath = set + u'/' + entry.copy;
            const std::optional<QByteArray> copy = bytesOf(copyPath);
            if (!copy) {
                dropped = true; // nothing there to offer
                continue;
            }
            if (FailSafeIndex::digestOf(*copy) != entry.sha1) {
                // Not the text the index names: left for the user to look at by hand.
                kept.entries << entry;
                continue;
            }
            bool lost = false;
            // Decides whether the copy holds work the disk lacks. A never-saved document counts
            // only when it has text, and a saved one counts when its file is gone. A modified one
            // counts when its file cannot be read or differs byte for byte, while an unmodified
            // saved document whose file exists loses nothing.
            if (!entry.savedOnce) {
                lost = !copy->isEmpty();
            } else if (!QFileInfo::exists(entry.path)) {
                lost = true;
            } else if (entry.modified) {
                const std::optional<QByteArray> file = bytesOf(entry.path);
                lost = !file || *file != *copy;
            }
            if (!lost) {
                QFile::remove(copyPath);
                dropped = true;
                continue;
            }
            kept.entries << entry;
            items << Item{set, entry, QFileInfo(copyPath).lastModified()};
        }
        // The index is rewritten only when a copy was missing or removed; a set whose entries all
        // stayed is not touched.
        if (dropped)
            keepOnly(set, kept);
    }
    return items;
}

std::optional<CrashRecovery::Text> CrashRecovery::textOf(const Item& item, QString* error) {
    const std::optional<QByteArray> bytes = bytesOf(item.setFolder + u'/' + item.entry.copy);
    // The digest is checked again because the copy may have changed since Offered listed it.
    if (!bytes || FailSafeIndex::digestOf(*bytes) != item.entry.sha1) {
        if (error)
            *error = item.setFolder + u'/' + item.entry.copy +
                     QStringLiteral(" cannot be read or has changed since it was written.");
        return std::nullopt;
    }
    // A copy holds what a save of the document writes, which reads back as
    // the same text; the document keeps its own encoding for the next save.
    const DecodedText decoded = TextCodec::decode(*bytes, TextCodec::Utf16::ByByteOrderMark);
    // Encoding and line breaks come from the index entry, not from what the decode found.
    return Text{decoded.text, item.entry.encoding, item.entry.lineBreaks};
}

void CrashRecovery::Forget(const Item& item) {
    std::optional<FailSafeIndex> index = FailSafeIndex::read(indexOf(item.setFolder));
    // The copy is deleted even when the index cannot be read; the set folder is then left as it
    // is.
    QFile::remove(item.setFolder + u'/' + item.entry.copy);
    if (!index)
        return;
    index->entries.removeIf(
        [&](const FailSafeEntry& entry) { return entry.copy == item.entry.copy; });
    // Every entry naming this copy is dropped, and keepOnly removes the set once none remain.
    keepOnly(item.setFolder, *index);
}
