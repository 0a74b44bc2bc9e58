// Saving on a real full filesystem, into folders we may not write, and over
// files whose mode and owner must survive.
#include "platform/LineFiles.h"
#include "platform/SaveTemporaries.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/HalfWaySave.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group id that files are given when the tests run as root, and that asOrdinaryUser
// switches to.
constexpr uid_t kNobody = 65534;

// A small tmpfs, filled to the last byte. Mounting needs root; without it
// the caller skips with the reason.
class FullDisk {
public:
    // On failure reason_ holds why and mounted_ stays false, so the destructor unmounts nothing
    // and the test skips.
    FullDisk() {
        if (::geteuid() != 0) {
            reason_ = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=256k"), QStringLiteral("tmpfs"), dir_.path()});
        // A timeout or a non-zero exit both count as failure, and mount's stderr text becomes the
        // skip reason.
        if (!mount.waitForFinished() || mount.exitCode() != 0) {
            reason_ = QStringLiteral("cannot mount a tmpfs here: ") +
                      QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
            return;
        }
        mounted_ = true;
    }
    // The body runs before dir_ is destroyed, so the tmpfs is unmounted before the temporary
    // folder is removed.
    ~FullDisk() {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    const QString& skipReason() const { return reason_; }
    QString file(const QString& name) const { return dir_.path() + u'/' + name; }
    // Failing to open fails the test but still returns the path. The bytes reach disk when out
    // closes at scope end.
    QString put(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    // Takes every free byte, in one file that grows until the disk says no.
    void fill() const {
        QFile filler(file(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // QFile buffers writes, so only flush reveals that the disk is full. Both must succeed for
        // the loop to go on.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block: byte by byte.
        while (filler.write("f", 1) == 1 && filler.flush()) {
        }
    }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // Declared first, so the folder exists when the constructor body mounts over it.
    QTemporaryDir dir_;
    QString reason_;
    bool mounted_ = false;
};

// A fixed marker for a file that cannot be read, so it never compares equal to empty old contents.
QByteArray contents(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// The three files are written before fill, so their old bytes sit on the full disk. Every save
// must fail and leave the old bytes in place. All but Settings.INI must also report the system's
// "No space left on device" text.
TEST(SafeSaveOnAFullDisk, EveryKindOfFileKeepsItsOldContentsAndNamesTheReason) {
    FullDisk disk;
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QByteArray document = "int main() {\n    return 0;\n}\n";
    const QByteArray settings = "[MAIN]\nWidth=800\n";
    const QByteArray session = "/w/a.cpp\n/w/b.cpp\n";
    const QString doc = disk.put("doc.cpp", document);
    const QString ini = disk.put("Settings.INI", settings);
    const QString list = disk.put("TabSession.lst", session);
    disk.fill();

    struct Case {
        const char* what;
        QString path;
        QByteArray old;
        std::function<bool(QString*)> save;
    } cases[] = {
        {"a document", doc, document,
         [&](QString* error) {
             return TextFile::write(doc, QString(4 * 1024, u'x'), TextEncoding::Utf8, error);
         }},
        {"a small document", doc, document,
         [&](QString* error) {
             // Shorter than the old text, yet still refused: the old bytes stay until new ones are
             // fully written, and even that needs free space.
             return TextFile::write(doc, QStringLiteral("int main() {}\n"), TextEncoding::Utf8,
                                    error);
         }},
        {"Settings.INI", ini, settings,
         [&](QString*) {
             // setString takes no error string here, so this case checks only the result and the
             // old contents.
             return SettingsStore(ini).setString("MAIN", "Left", QString(2000, u'7'));
         }},
        {"a session list", list, session,
         [&](QString* error) {
             return LineFiles::writeLines(list, QStringList(300, "/w/some/longer/path.cpp"), error);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(c.save(&error));
        EXPECT_EQ(contents(c.path), c.old);
        // c.what is a const char*, so it is wrapped in std::string to compare text rather than
        // pointers.
        if (c.what != std::string("Settings.INI")) {
            EXPECT_EQ(error, QStringLiteral("No space left on device"));
        }
    }
    // No temporary file is left behind.
    QStringList left = disk.entries();
    left.sort();
    EXPECT_EQ(left, QStringList({"Settings.INI", "TabSession.lst", "doc.cpp", "filler"}));
}

// Runs a step as an ordinary user, so folder permissions bind even when the
// tests run as root; the step's files must be that user's.
bool asOrdinaryUser(const QString& folder, const std::function<bool()>& step) {
    // Not root: folder permissions already bind, so the step runs in this process.
    if (::geteuid() != 0)
        return step();
    QProcess::execute(QStringLiteral("chown"),
                      {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(kNobody), folder});
    // The step runs in a child, because root cannot undo a dropped uid. The group is dropped
    // before the user, since afterwards setgid would be refused. _exit skips the parent's exit
    // handlers, and the exit code carries the result back, since EXPECTs in the child would not
    // reach the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && step();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Once the folder is 0555, no file can be created beside the targets. A writable file must still
// be saved in place, truncating its longer old text. A 0444 file must be refused with "Permission
// denied". home is opened to 0755 so kNobody can reach the folder.
TEST(SafeSave, AWritableFileInAFolderWeMayNotWriteIsSavedInPlace) {
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/locked");
    QDir().mkpath(folder);
    const QString writable = folder + QStringLiteral("/notes.txt");
    const QString readOnly = folder + QStringLiteral("/fixed.txt");
    for (const auto& [path, bytes] : {std::pair{writable, QByteArray("old notes, longer\n")},
                                      std::pair{readOnly, QByteArray("fixed\n")}}) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    ::chmod(QFile::encodeName(home.path()).constData(), 0755);

    const bool saved = asOrdinaryUser(folder, [&] {
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        QString error;
        const bool inPlace = TextFile::safeSave(writable, "new\n", &error);
        const bool refused = !TextFile::safeSave(readOnly, "changed\n", &error) &&
                             error == QStringLiteral("Permission denied");
        return inPlace && refused;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_TRUE(saved);
    EXPECT_EQ(contents(writable), QByteArray("new\n"));
    EXPECT_EQ(contents(readOnly), QByteArray("fixed\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"fixed.txt", "notes.txt"}));
}

// Saving through a symbolic link writes the target, keeps its 0444 mode (and owner, checked only
// as root), and leaves the link a link. The folder is writable here, unlike the locked-folder
// test, and the read-only file is still saved.
TEST(SafeSave, KeepsModeAndOwnerAndWritesThroughALink) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("keep/readonly.txt"), "one\n");
    ::chmod(QFile::encodeName(path).constData(), 0444);
    if (::geteuid() == 0)
        ::chown(QFile::encodeName(path).constData(), kNobody, kNobody);
    const QString link = app.file(QStringLiteral("keep/link.txt"));
    ASSERT_TRUE(QFile::link(path, link));

    ASSERT_TRUE(TextFile::safeSave(link, "two\n"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    if (::geteuid() == 0) {
        EXPECT_EQ(after.st_uid, kNobody);
        EXPECT_EQ(after.st_gid, kNobody);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(path), QByteArray("two\n"));

    // A new file gets the usual mode for new files.
    const QString fresh = app.file(QStringLiteral("keep/new.txt"));
    // A new file gets 0666 masked by the umask: 0666 & ~022 = 0644. The old mask is returned and
    // put back afterwards.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(TextFile::safeSave(fresh, "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0644u);
}

// Through either name, both names must show the new text. The inode, a link count of 2 and mode
// 0640 must all stay, so the existing file is rewritten and no new file is put in its place. The
// saves first shrink, then grow the text.
TEST(SafeSave, EveryHardLinkOfAFileShowsTheSavedText) {
    TestAppFolder app;
    const QString first = app.write(QStringLiteral("linked/first.txt"), "the old text, long\n");
    const QString second = app.file(QStringLiteral("linked/second.txt"));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()),
              0);
    ::chmod(QFile::encodeName(first).constData(), 0640);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &before), 0);

    // Growing and shrinking, through either name.
    const struct {
        QString savedAs;
        QByteArray bytes;
    } saves[] = {{first, "short\n"}, {second, "a text longer than any before it\n"}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.bytes.toStdString());
        QString error;
        ASSERT_TRUE(TextFile::safeSave(save.savedAs, save.bytes, &error)) << error.toStdString();
        EXPECT_EQ(contents(first), save.bytes);
        EXPECT_EQ(contents(second), save.bytes);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(QDir(app.file(QStringLiteral("linked")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"first.txt", "second.txt"}));
}

// A save killed half-way leaves its temporary file beside the target: it goes
// at the next clean-up however fresh it is, while the temporary of a save
// still running in another process stays however old it looks, and that
// save ends as it would have.
TEST(SaveTemporaries, OnlyThoseOfSavesThatNoLongerRunAreRemoved) {
    // Each HalfWaySave leaves exactly one temporary beside its target. killed is ended, while
    // running stays alive to finish later.
    TestAppFolder app;
    const QString killedPath = app.write(QStringLiteral("state/killed.txt"), "old killed\n");
    const QString runningPath = app.write(QStringLiteral("state/running.txt"), "old running\n");
    HalfWaySave killed(killedPath, "the new text of the killed save\n");
    HalfWaySave running(runningPath, "the new text of the running save\n");
    ASSERT_EQ(killed.temporaries().size(), 1);
    ASSERT_EQ(running.temporaries().size(), 1);
    killed.kill();
    // A slow save: its temporary was last written an hour ago.
    QFile slow(app.file(QStringLiteral("state/") + running.temporaries()[0]));
    ASSERT_TRUE(slow.open(QIODevice::ReadWrite));
    ASSERT_TRUE(slow.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    slow.close();

    // The return value counts the temporaries removed: just the killed save's one. Its target
    // keeps the old text.
    EXPECT_EQ(TextFile::removeStaleTemporaries(app.file(QStringLiteral("state"))), 1);
    EXPECT_EQ(killed.temporaries(), QStringList());
    EXPECT_EQ(running.temporaries().size(), 1);
    EXPECT_EQ(contents(killedPath), QByteArray("old killed\n"));

    // Finishing after the clean-up shows the kept temporary was still whole. It is consumed, and
    // the target gets the new text.
    EXPECT_TRUE(running.finish());
    EXPECT_EQ(contents(runningPath), QByteArray("the new text of the running save\n"));
    EXPECT_EQ(running.temporaries(), QStringList());
}

} // namespace
