// A save killed half-way leaves its temporary file beside the target; the
// program clears the stale ones it can tell are its own.

#include "MainWindowFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

struct StaleTemporariesTest : MainWindowTest {
    // A temporary file last written the given number of seconds ago.
    QString leftover(const QString& relative, int secondsAgo) const {
        const QString path = app.write(relative, "half a save");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                     QFileDevice::FileModificationTime));
        return path;
    }
};

TEST_F(StaleTemporariesTest, StartAndOpenRemoveOnlyOurOwnStaleTemporaries) {
    const QString a = file("a.cpp");
    file("b.cpp");
    const struct {
        const char* relative;
        int secondsAgo;
        bool removed;
    } cases[] = {
        {"Settings/.Settings.INI.orbide-Ab12Cd", 120, true},
        {"Output/.run_a.bat.orbide-XyZ123", 3600, true},
        {"FailSafe/.File0.txt.orbide-000000", 61 * 60 * 24, true},
        // A save that may still be running.
        {"Settings/.TabSession.lst.orbide-Fresh1", 5, false},
        // Not the shape of our temporaries.
        {"Settings/.notes.orbide-TooLong7", 120, false},
        {"Settings/notes.orbide-Ab12Cd", 120, false},
        // Beside a document: only the opened document's own.
        {"work/.a.cpp.orbide-AAAAAA", 120, true},
        {"work/.a.cpp.orbide-CCCCCC", 10, false},
        {"work/.b.cpp.orbide-BBBBBB", 120, false},
    };
    for (const auto& c : cases)
        leftover(QString::fromLatin1(c.relative), c.secondsAgo);

    start({a});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(QFileInfo::exists(app.file(QString::fromLatin1(c.relative))), !c.removed);
    }
    EXPECT_EQ(tabNames(), QStringList({"a.cpp"}));
}

} // namespace
