// A save killed half-way leaves its temporary file beside the target; the
// program clears the stale ones it can tell are its own.

#include "MainWindowFixture.h"
#include "support/HalfWaySave.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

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
        {"Settings/ToDo/Days/.20261213.lst.orbide-q1W2e3", 30, true},
        // Left moments ago by a save that no process runs any more.
        {"Settings/.TabSession.lst.orbide-Fresh1", 5, true},
        // Not the shape of our temporaries.
        {"Settings/.notes.orbide-TooLong7", 120, false},
        {"Settings/notes.orbide-Ab12Cd", 120, false},
        // Beside a document: only the opened document's own.
        {"work/.a.cpp.orbide-AAAAAA", 120, true},
        {"work/.a.cpp.orbide-CCCCCC", 10, true},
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

// Killed during saves of its own files, the program starts again at once:
// what those saves left goes, while the save another window is running
// keeps its temporary and ends as it would have.
TEST_F(StaleTemporariesTest, AStartRightAfterACrashDuringSavesClearsWhatTheyLeft) {
    const QByteArray settingsBefore = "[MAIN]\nFirst Start Done=1\n";
    app.write("Settings/Settings.INI", settingsBefore);
    ASSERT_TRUE(QDir().mkpath(app.file("FailSafe")));
    std::vector<std::unique_ptr<HalfWaySave>> killed;
    for (const char* relative :
         {"Settings/Settings.INI", "FailSafe/File19.txt", "FailSafe/Index.txt"})
        killed.push_back(std::make_unique<HalfWaySave>(app.file(QLatin1String(relative)),
                                                       QByteArray(4096, 'x')));
    HalfWaySave running(app.file("FailSafe/File0.txt"), "another window's copy");
    for (const auto& save : killed) {
        ASSERT_EQ(save->temporaries().size(), 1);
        save->kill();
    }
    EXPECT_EQ(app.read("Settings/Settings.INI"), settingsBefore);

    start();
    for (const auto& save : killed)
        EXPECT_EQ(save->temporaries(), QStringList());
    EXPECT_EQ(running.temporaries().size(), 1);
    EXPECT_TRUE(running.finish());
    EXPECT_EQ(app.read("FailSafe/File0.txt"), QByteArray("another window's copy"));
}

} // namespace
