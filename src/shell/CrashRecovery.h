#pragma once

#include "shell/FailSafeIndex.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The fail-safe copies of a run that did not end normally (a crash, a kill,
// a power cut), offered back at the next start. At start the last run's
// index and copies move into FailSafe/Unrecovered/<time>/, where this run's
// copies cannot overwrite them; they stay there until the user restores or
// discards them.
class CrashRecovery {
public:
    struct Item {
        QString setFolder; // the Unrecovered/<time> folder holding the copy
        FailSafeEntry entry;
        QDateTime copiedAt;
    };
    // A copy's text, ready for a tab.
    struct Text {
        QString text;
        TextEncoding encoding = TextEncoding::Utf8;
        LineBreakStyle lineBreaks = LineBreakStyle::LF;
    };

    explicit CrashRecovery(QString failSafeDir) : failSafeDir_(std::move(failSafeDir)) {}

    // When the last run's index does not record a clean exit, moves it and
    // its copies aside. Gives false when there was nothing to move or the
    // move failed (the copies then stay where they are).
    bool SetAsideLastRun(const QDateTime& now);

    // The copies that hold work the files do not have: a modified document
    // whose file differs from its copy, a document whose file is gone, a
    // never-saved document with text. Copies that hold nothing lost (the same
    // bytes as the file, an empty new document) are removed on the way.
    // Oldest set first.
    QList<Item> Offered();

    // The text of a copy, decoded as the document had it; nothing when the
    // copy cannot be read or is not the one the index names.
    static std::optional<Text> textOf(const Item& item, QString* error = nullptr);

    // Removes a copy the user restored or discarded; a set left empty goes.
    void Forget(const Item& item);

    QString unrecoveredDir() const;

private:
    QString failSafeDir_;
};
