/*
 * Exercises the find-in-files pieces through gtest: FolderWalk's listing of a temporary tree,
 * FileSearchJob runs driven to their end by a local event loop, LineMatcher's finding and
 * replacing, and the MultiSearchResults model's replacement preview. Tree builds each test's
 * files, links, sparse files and pipes inside its own QTemporaryDir. search() connects to a job's
 * found and finished signals before start(), then collects every found line as "path:line:text"
 * with a 1-based line number, plus the files flagged open and the final progress. No state is kept
 * between tests.
 */
#include "tools/FileSearchJob.h"
#include "tools/FolderWalk.h"
#include "tools/LineMatcher.h"
#include "tools/MultiSearchResults.h"

#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of files made for one test.
struct Tree {
    // Removed with everything in it when the Tree is destroyed, so each file a test writes lasts
    // only for that test.
    QTemporaryDir dir;
    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }
    // Missing parent folders are made first, so "src/deep/y.c" works on an empty tree. A failed
    // open is reported with the path, but the test goes on. The absolute path is returned for
    // tests that list files by full name.
    QString write(const QString& relative, const QByteArray& bytes) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(bytes);
        return file;
    }
    // symlink returns 0 on success. ASSERT_EQ inside a void helper returns only from this helper,
    // not from the calling test. The target is used as given, so a link may dangle or point
    // outside the tree.
    void link(const QString& target, const QString& relative) const {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(path(relative)).constData()),
                  0);
    }
    // A file of `size` bytes that takes no room on the disk.
    void sparse(const QString& relative, qint64 size) const {
        // Only the short needle line is written; resize() then extends the file past it, so the
        // size can exceed FileSearchJob::largestFile() without writing that many bytes.
        QFile out(path(relative));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("needle\n");
        ASSERT_TRUE(out.resize(size));
    }
    // Paths come back relative to the tree root: mid(size + 1) drops the root and the slash after
    // it, so "/tmp/x/src/z.h" under root "/tmp/x" gives "src/z.h". Returning true lets the walk go
    // on.
    QStringList walked() const {
        QStringList files;
        FolderWalk::walk(dir.path(), [&](const WalkedFile& file) {
            files << file.path.mid(dir.path().size() + 1);
            return true;
        });
        return files;
    }
};

// Runs a search to its end; the lines found per file, as "path:line:text".
struct SearchRun {
    // One entry per found line, in the order the found batches arrive.
    QStringList rows;
    // Paths of results flagged open; the test expects no lines read from disk for these.
    QStringList openMet;
    // Taken from the finished signal, not summed from the found batches.
    FileSearchJob::Progress progress;
    bool stopped = false;
};
// Both signals are connected before start(), so no batch is missed. stopFirst calls stop() before
// start(), to check that a stop asked for up front still ends the job with stopped set. base, when
// given, is stripped with its slash from every reported path.
SearchRun search(const FileSearchJob::Scope& scope, const QString& text, int flags = 0,
                 QSet<FileIdentity> open = {}, bool stopFirst = false,
                 const QString& base = QString()) {
    SearchRun run;
    FileSearchJob job(scope, text, flags, open);
    QObject::connect(
        &job, &FileSearchJob::found,
        [&](const QList<FileSearchJob::FileResult>& files, const FileSearchJob::Progress&) {
            for (const FileSearchJob::FileResult& file : files) {
                // With base "/tmp/t", the path "/tmp/t/a.cpp" becomes "a.cpp"; the +1 drops the
                // slash.
                const QString name = base.isEmpty() ? file.path : file.path.mid(base.size() + 1);
                if (file.open)
                    run.openMet << name;
                // FoundLine::line counts from zero; the row adds one, so the first line of a file
                // reads as 1.
                for (const FoundLine& line : file.lines)
                    run.rows
                        << QStringLiteral("%1:%2:%3").arg(name).arg(line.line + 1).arg(line.text);
            }
        });
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&job, &FileSearchJob::finished,
                     [&](const FileSearchJob::Progress& progress, bool stopped) {
                         run.progress = progress;
                         run.stopped = stopped;
                         ended = true;
                         loop.quit();
                     });
    if (stopFirst)
        job.stop();
    job.start();
    // If the job hangs, the 60-second timer quits the loop, and EXPECT_TRUE(ended) fails instead
    // of the run blocking.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // finished may already have been handled by now, and a quit() called before exec() would not
    // end a later exec(), so the loop would only end at the timeout.
    if (!ended)
        loop.exec();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(job.running());
    return run;
}

TEST(FolderWalk, ListsRegularFilesInNameOrderAndLeavesHiddenAndVersionControlFoldersOut) {
    Tree tree;
    tree.write("b.txt", "b");
    tree.write("a.cpp", "a");
    tree.write("src/z.h", "z");
    tree.write("src/deep/y.c", "y");
    tree.write(".env", "hidden file, not folder");
    tree.write(".hidden/secret.txt", "x");
    tree.write(".git/config", "x");
    tree.write("src/.svn/entries", "x");
    tree.write("src/CVS/Root", "x");
    tree.write(".hg/store", "x");
    // A loop back up the tree, a link to a file already listed, a link to a
    // folder outside, a dangling link and a named pipe.
    tree.link(tree.dir.path(), "src/deep/loop");
    tree.link(tree.path("a.cpp"), "src/alias.cpp");
    QTemporaryDir outside;
    QFile outsideFile(outside.path() + "/out.txt");
    ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.close();
    tree.link(outside.path(), "linked");
    tree.link(tree.path("gone"), "dangling");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path("pipe")).constData(), 0600), 0);

    // Expected in name order. .env stays because only hidden folders are left out. The loop, the
    // alias to a.cpp, the dangling link and the pipe are absent, while the link to a folder
    // outside is followed to out.txt.
    EXPECT_EQ(tree.walked(),
              QStringList({".env", "a.cpp", "b.txt", "linked/out.txt", "src/deep/y.c", "src/z.h"}));
    // The folder searched is walked even when it is hidden itself.
    QStringList hidden;
    FolderWalk::walk(tree.path(".hidden"), [&](const WalkedFile& file) {
        hidden << QFileInfo(file.path).fileName();
        return true;
    });
    EXPECT_EQ(hidden, QStringList({"secret.txt"}));
    // The caller can end the walk.
    int seen = 0;
    // The callback returns false on its second call (seen becomes 2, and 2 < 2 fails). The walk
    // stops there, and walk() returns false.
    EXPECT_FALSE(FolderWalk::walk(tree.dir.path(), [&](const WalkedFile&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    // Nothing at all, and no crash, for a folder that is not there.
    EXPECT_TRUE(FolderWalk::walk(tree.path("missing"), [](const WalkedFile&) { return true; }));
}

TEST(FileSearchJob, ReadsTextFilesAsTheyOpenAndLeavesBinaryLargeAndHiddenOnesOut) {
    Tree tree;
    tree.write("a.cpp", "int needle = 1;\nint other;\n  return needle + needle;\n");
    tree.write("crlf.txt", "one\r\ntwo needle\r\nthree\rneedle four");
    // Not UTF-8: read as Windows-1252, as the editor would show it.
    tree.write("latin.txt", "caf\xE9 needle\nna\xEFve\n");
    // UTF-16 with its byte order mark.
    QByteArray utf16("\xFF\xFE");
    // Each byte is followed by a zero byte, giving little-endian UTF-16 that agrees with the FF FE
    // mark.
    for (char c : QByteArray("x\nthe needle\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    tree.write("wide.txt", utf16);
    // The explicit length 17 keeps the bytes after the embedded zeros, which would otherwise end
    // the literal.
    tree.write("program.bin", QByteArray("needle\0\0\x01\x02 needle", 17));
    // One byte over the limit: counted under tooLarge instead of being read.
    tree.sparse("huge.log", FileSearchJob::largestFile() + 1);
    tree.write(".cache/c.txt", "needle");
    tree.write(".git/HEAD", "needle");
    tree.link(tree.dir.path(), "loop");

    const SearchRun run = search({tree.dir.path(), {}}, "needle", 0, {}, false, tree.dir.path());
    EXPECT_EQ(run.rows,
              QStringList({"a.cpp:1:int needle = 1;", "a.cpp:3:  return needle + needle;",
                           "crlf.txt:2:two needle", "crlf.txt:4:needle four",
                           QString::fromUtf8("latin.txt:1:café needle"), "wide.txt:2:the needle"}));
    EXPECT_FALSE(run.stopped);
    // Six files are counted: a.cpp, crlf.txt, latin.txt, wide.txt, program.bin and huge.log; the
    // hidden folders and the loop link add none. Four of them match, giving six lines.
    EXPECT_EQ(run.progress.total, 6);
    EXPECT_EQ(run.progress.searched, 6);
    EXPECT_EQ(run.progress.matchingFiles, 4);
    EXPECT_EQ(run.progress.lines, 6);
    EXPECT_EQ(run.progress.binary, 1);
    EXPECT_EQ(run.progress.tooLarge, 1);
    EXPECT_EQ(run.progress.unreadable, 0);

    // Whole words and case; a text with letters beyond ASCII in any case.
    EXPECT_EQ(search({tree.dir.path(), {}}, "NEEDLE", SearchFlags::MatchCase).rows, QStringList());
    EXPECT_EQ(search({tree.dir.path(), {}}, "need", SearchFlags::WholeWords).rows, QStringList());
    // The needle's É lies beyond ASCII, yet it matches café in the Windows-1252 file without
    // MatchCase.
    EXPECT_EQ(
        search({tree.dir.path(), {}}, QString::fromUtf8("CAFÉ"), 0, {}, false, tree.dir.path())
            .rows,
        QStringList({QString::fromUtf8("latin.txt:1:café needle")}));
}

TEST(FileSearchJob, AListedFileIsSearchedOnceAndAnOpenOneIsHandedBackUnread) {
    Tree tree;
    const QString a = tree.write("a.txt", "hit a\n");
    const QString b = tree.write("b.txt", "hit b\n");
    const QString open = tree.write("open.txt", "hit on disk\n");
    // Six entries are listed: b, a twice, a missing file, the root folder and open. a is searched
    // only once, and open is matched by its FileIdentity. total is 3 while 2 entries are
    // unreadable, so neither the duplicate nor the unreadable entries count toward it.
    const SearchRun run = search({{}, {b, a, tree.path("missing.txt"), a, tree.dir.path(), open}},
                                 "hit", 0, {*FileIdentity::of(open)});
    // In the order listed; the folder and the missing file are unreadable.
    EXPECT_EQ(run.rows, QStringList({b + ":1:hit b", a + ":1:hit a"}));
    EXPECT_EQ(run.openMet, QStringList({open}));
    EXPECT_EQ(run.progress.unreadable, 2);
    EXPECT_EQ(run.progress.total, 3);
}

TEST(FileSearchJob, AStoppedSearchEndsAndSaysSo) {
    Tree tree;
    for (int i = 0; i < 50; ++i)
        tree.write(QStringLiteral("f%1.txt").arg(i), "hit\n");
    // The job is stopped before it starts, so it ends with stopped set and fewer than all 50 files
    // searched.
    const SearchRun run = search({tree.dir.path(), {}}, "hit", 0, {}, true);
    EXPECT_TRUE(run.stopped);
    EXPECT_LT(run.progress.searched, 50);
    EXPECT_TRUE(run.rows.size() < 50);
    // Destroying a running search waits for its thread and delivers nothing.
    auto job = std::make_unique<FileSearchJob>(FileSearchJob::Scope{tree.dir.path(), {}}, "hit", 0,
                                               QSet<FileIdentity>());
    int batches = 0;
    QObject::connect(job.get(), &FileSearchJob::found, [&] { ++batches; });
    job->start();
    // The job is destroyed while its thread may still be working. processEvents then delivers
    // anything queued, and no found batch may arrive.
    job.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(batches, 0);
}

TEST(LineMatcher, FindsLinesAndReplacesByTheEditorsRules) {
    struct Case {
        const char* text;
        int flags;
        const char* line;
        const char* replacement;
        const char* replaced;
    };
    const int word = SearchFlags::WholeWords;
    const int exact = SearchFlags::MatchCase;
    // For example, "aa" in "aaaaa" takes bytes 0–1 and 2–3 and leaves the fifth a, so three single
    // a's remain.
    const Case cases[] = {
        {"int", 0, "int a; INT b; print(x);", "long", "long a; long b; prlong(x);"},
        {"int", word, "int a; INT b; print(x); int", "long", "long a; long b; print(x); long"},
        {"int", exact | word, "int a; INT b;", "long", "long a; INT b;"},
        // A replaced text is not searched again; no match overlaps the last.
        {"aa", 0, "aaaaa", "a", "aaa"},
        {"x", 0, "x+x", "xx", "xx+xx"},
        {"old", 0, "nothing here", "new", "nothing here"},
        {"; ", 0, "a; b; c", "", "abc"},
        // Letters beyond ASCII: matched by the characters' case, words by
        // their classes.
        {"ärger", 0, "Ärger und ÄRGER, Ärgernis", "Freude", "Freude und Freude, Freudenis"},
        {"ärger", word, "Ärger und ÄRGER, Ärgernis", "Freude", "Freude und Freude, Ärgernis"},
        {"é", exact, "café é É", "e", "cafe e É"},
    };
    for (const Case& c : cases) {
        const LineMatcher matcher(QString::fromUtf8(c.text), c.flags);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(matcher.replacedIn(line, QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.replaced))
            << c.text << " in " << c.line;
        // A line is listed exactly when a replacement changes it.
        const QByteArray bytes = line.toUtf8();
        const QList<FoundLine> found = matcher.linesIn(bytes.constData(), bytes.size());
        // "nothing here" is left unchanged by its replacement, so it must give zero found lines;
        // every other case changes its line and gives one.
        EXPECT_EQ(found.size(), QString::fromUtf8(c.replaced) != line ? 1 : 0) << c.text;
    }
    // Lines end at LF, CR LF and a lone CR; each line is listed once.
    const QByteArray text = "a x x\r\nb\rc x\n\nx";
    // Upper-case X without MatchCase, and the whole-word flag, must give the same three lines. "a
    // x x" has two matches but is listed once.
    for (const QString& needle : {QStringLiteral("x"), QString::fromUtf8("X")}) {
        for (int flags : {0, word}) {
            const QList<FoundLine> found =
                LineMatcher(needle, flags).linesIn(text.constData(), text.size());
            QStringList lines;
            for (const FoundLine& f : found)
                lines << QStringLiteral("%1:%2").arg(f.line).arg(f.text);
            EXPECT_EQ(lines, QStringList({"0:a x x", "2:c x", "4:x"}));
        }
    }
    // The same through the line-by-line path a text beyond ASCII takes.
    const QByteArray wide = QString::fromUtf8("ä\r\nb\rÄ c\n\nxä").toUtf8();
    QStringList lines;
    for (const FoundLine& f :
         LineMatcher(QString::fromUtf8("ä"), 0).linesIn(wide.constData(), wide.size()))
        lines << QStringLiteral("%1:%2").arg(f.line).arg(f.text);
    // "Ä c" matches because case is not required, and "xä" matches because no WholeWords flag is
    // set.
    EXPECT_EQ(lines, QStringList({"0:ä", QString::fromUtf8("2:Ä c"), QString::fromUtf8("4:xä")}));
}

TEST(MultiSearchResults, APreviewShowsTheReplacedLinesUntilItEnds) {
    MultiSearchResults model;
    model.setQuery("int", SearchFlags::WholeWords);
    model.append({{"/a.cpp", 0, "int a; int b;", nullptr, true},
                  {"/a.cpp", 4, "print(i);", nullptr, true},
                  {"/b.cpp", 2, "  int c;", nullptr, true}});
    // Row 2 goes stale before the preview, so it keeps its text, struck out, instead of showing
    // the replacement.
    model.markStale(2);
    model.previewReplacement("long");
    ASSERT_TRUE(model.previewing());
    // Column 2 holds the line text.
    const auto shown = [&](int row) { return model.index(row, 2).data().toString(); };
    EXPECT_EQ(shown(0), "long a; long b;");
    EXPECT_EQ(model.index(0, 2).data(Qt::ToolTipRole).toString(), "Replaces: int a; int b;");
    EXPECT_TRUE(model.index(0, 2).data(Qt::ForegroundRole).isValid());
    // A line the replacement leaves alone, and a stale row, look as before.
    EXPECT_EQ(shown(1), "print(i);");
    EXPECT_FALSE(model.index(1, 2).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(shown(2), "  int c;");
    EXPECT_TRUE(model.index(2, 2).data(Qt::FontRole).value<QFont>().strikeOut());
    // Nothing is edited under a preview.
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 2), "x"));
    // Rows arriving during a preview show it too.
    model.append({{"/c.cpp", 0, "int d;", nullptr, true}});
    // The appended row already shows "long d;", with no new call to previewReplacement.
    EXPECT_EQ(shown(3), "long d;");
    model.endPreview();
    EXPECT_EQ(shown(0), "int a; int b;");
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

} // namespace
