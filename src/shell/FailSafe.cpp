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
    for (int i = 0; i < documents.size(); ++i) {
        const Document& doc = documents[i];
        const QString path = folder + QStringLiteral("/File%1.txt").arg(i);
        const auto known = written_.constFind(i);
        if (known != written_.constEnd() && known->identity == doc.identity &&
            known->revision == doc.revision && QFileInfo::exists(path))
            continue;
        QString reason;
        if (TextFile::safeSave(path, doc.bytes(), &reason)) {
            written_.insert(i, Written{doc.identity, doc.revision});
            failureShown_ = false;
        } else {
            written_.remove(i);
            if (!failureShown_)
                prompter_.message(kFailureMessage + QStringLiteral("\n\n") + folder +
                                      QStringLiteral(": ") + reason,
                                  PromptIcon::Error);
            failureShown_ = true;
        }
    }
}
