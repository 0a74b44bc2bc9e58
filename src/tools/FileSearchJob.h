#pragma once

#include "tools/FolderWalk.h"
#include "tools/LineMatcher.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// Find in Files: the files of a folder, or of a list, read from disk as the
// program opens a file (regular files of up to the largest size it opens,
// decoded the same way) and every line holding the text reported, without
// opening a document. Files whose first bytes look binary are left out. The
// work runs on a thread of its own, so the window stays live however slow
// the disk; what it finds reaches the object's thread in batches, in file
// order.
class FileSearchJob : public QObject {
    Q_OBJECT
public:
    // Where to search: every file below a folder, or the files listed.
    struct Scope {
        QString folder;
        QStringList files;
    };

    // One file with lines found, or an open document met on the way.
    struct FileResult {
        QString path;
        QList<FoundLine> lines;
        // The file is one of those given as open: its lines were not read
        // from disk, the listener searches its document instead.
        bool open = false;
        FileIdentity identity;
    };

    struct Progress {
        int total = -1; // files to search; -1 while a folder is still walked
        int searched = 0;
        int matchingFiles = 0;
        int lines = 0;
        // Left out: binary, larger than the program opens, unreadable.
        int binary = 0;
        int tooLarge = 0;
        int unreadable = 0;
        QString current; // the file last searched
    };

    FileSearchJob(Scope scope, const QString& text, int flags, QSet<FileIdentity> openFiles,
                  QObject* parent = nullptr);
    // Stops the search and waits for its thread.
    ~FileSearchJob() override;

    void start();
    // Asks the search to end; it ends within one piece of the file it reads.
    void stop() { stop_ = true; }
    bool running() const { return running_; }

    // The largest file searched; larger ones are counted as too large.
    static qint64 largestFile();

signals:
    void found(const QList<FileSearchJob::FileResult>& files,
               const FileSearchJob::Progress& progress);
    void finished(const FileSearchJob::Progress& progress, bool stopped);

private:
    void run();
    // The files of the scope, in the order they are searched.
    QList<WalkedFile> filesToSearch(Progress& progress);
    // The batch found so far goes to the listener's thread.
    void hand(QList<FileResult>& batch, const Progress& progress);

    const Scope scope_;
    const LineMatcher matcher_;
    const QSet<FileIdentity> openFiles_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    std::thread thread_;
};
