/*
 * Writes each open document to File<i>.txt in the folder that folder_() gives, then writes an
 * index naming the copies that are current. A copy is skipped when its document's identity and
 * revision match what was last written there. written_ remembers, per position, what each file
 * holds, and entries_ keeps the last index's entries so RecordCleanExit can rewrite them with the
 * clean-exit mark. indexWritten_ lets an unchanged index go unwritten.
 */
#include "shell/FailSafe.h"

#include "platform/Prompter.h"
#include "platform/TextFile.h"

#include <QFileInfo>

const QString FailSafeWriter::kFailureMessage = QString::fromUtf8(
    "An error has occurred in DoFailSafe() :(\n\nThis is not good. This function is meant to "
    "auto-save your work in temporary files in case something else fails but obviously the "
    "FailSafe() itself failed. This error is an \u201dException\u201d and I don't see why it "
    "was raised. I will continue trying to save the rest of your work. If you keep getting "
    "this message, I am very sorry but you will have to Ctrl+Alt+Del.\n\bPlease report this "
    "error and try to reproduce it if you can. It is very important.");

void FailSafeWriter::DoFailSafe(const QList<Document>& documents) {
    const QString folder = folder_();
    entries_.clear();
    for (int i = 0; i < documents.size(); ++i) {
        const Document& doc = documents[i];
        const QString copy = QStringLiteral("File%1.txt").arg(i);
        const QString path = folder + u'/' + copy;
        // Keyed by position: when tabs move, a different document sits at i and its identity no
        // longer matches, so the file is rewritten.
        const auto known = written_.constFind(i);
        bool current = known != written_.constEnd() && known->identity == doc.identity &&
                       known->revision == doc.revision && QFileInfo::exists(path);
        if (!current) {
            const QByteArray bytes = doc.bytes();
            QString reason;
            if (TextFile::safeSave(path, bytes, &reason)) {
                written_.insert(
                    i, Written{doc.identity, doc.revision, FailSafeIndex::digestOf(bytes)});
                failureShown_ = false;
                current = true;
            } else {
                // Forgetting the position makes the next call retry the write instead of trusting
                // the old file.
                written_.remove(i);
                if (!failureShown_)
                    prompter_.message(kFailureMessage + QStringLiteral("\n\n") + folder +
                                          QStringLiteral(": ") + reason,
                                      PromptIcon::Error);
                // One message per run of failures; the next successful copy clears this flag.
                failureShown_ = true;
            }
        }
        // A copy that could not be written is left out: the file holds
        // another document's text, or an older one.
        if (current) {
            FailSafeEntry entry = doc.entry;
            entry.copy = copy;
            // The digest is that of the bytes actually in the file, whether they were written now
            // or on an earlier call.
            entry.sha1 = written_.value(i).sha1;
            entries_ << entry;
        }
    }
    // The index is written with exit=running after every pass, so the run counts as unfinished
    // until RecordCleanExit.
    writeIndex(folder, false);
}

void FailSafeWriter::RecordCleanExit() {
    // Reuses the entries of the last DoFailSafe; before any, the index names no copies.
    writeIndex(folder_(), true);
}

void FailSafeWriter::writeIndex(const QString& folder, bool cleanExit) {
    if (!indexed_)
        return;
    FailSafeIndex index;
    index.cleanExit = cleanExit;
    index.entries = entries_;
    const QByteArray bytes = index.serialize();
    const QString path = folder + u'/' + FailSafeIndex::kFileName;
    // Skipped only when these exact bytes were saved last time and the file still exists.
    if (bytes == indexWritten_ && QFileInfo::exists(path))
        return;
    // Without an index the copies are still there to be found by hand; the
    // failure of the copies themselves has been reported already.
    if (TextFile::safeSave(path, bytes))
        indexWritten_ = bytes;
    else
        indexWritten_.clear();
}
