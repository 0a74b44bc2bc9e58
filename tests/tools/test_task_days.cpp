// The day files of the task list.

#include "tools/TaskDays.h"

#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QFile>

// Month, day and year with no leading zeros: 7 March 2026 becomes "3-7-2026". The path is the
// folder joined to that name with a slash.
TEST(TaskDays, NamesTheFileAfterTheDate) {
    EXPECT_EQ(TaskDays::DayFileName(QDate(2026, 3, 7)), QStringLiteral("3-7-2026"));
    EXPECT_EQ(TaskDays::DayFileName(QDate(2009, 12, 25)), QStringLiteral("12-25-2009"));
    EXPECT_EQ(TaskDays::DayFilePath(QStringLiteral("/w/ToDo/Days"), QDate(2009, 5, 1)),
              QStringLiteral("/w/ToDo/Days/5-1-2009"));
}

TEST(TaskDays, KeepsEachDaysTasksInItsOwnFile) {
    TestAppFolder app;
    const QString days = app.file(QStringLiteral("Settings/ToDo/Days"));
    const QDate monday(2026, 12, 14);
    const QDate tuesday(2026, 12, 15);
    // Tabs, backslashes, line breaks, an empty text and a non-ASCII letter must all load back
    // exactly as saved.
    const QList<Task> tasks = {{QStringLiteral("Write the parser"), 40},
                               {QStringLiteral("tabs\tand \\ back\\slashes\\t"), 100},
                               {QStringLiteral("two\nlines\r\n"), 0},
                               {QString(), 0},
                               {QStringLiteral("caf\u00e9"), 5}};
    ASSERT_TRUE(TaskDays::SaveDay(days, monday, tasks));
    ASSERT_TRUE(TaskDays::SaveDay(days, tuesday, {{QStringLiteral("other"), 1}}));
    EXPECT_EQ(TaskDays::LoadDay(days, monday), tasks);
    EXPECT_EQ(TaskDays::LoadDay(days, tuesday), (QList<Task>{{QStringLiteral("other"), 1}}));
    // Saving replaces the day's file.
    ASSERT_TRUE(TaskDays::SaveDay(days, monday, {}));
    EXPECT_TRUE(QFile::exists(TaskDays::DayFilePath(days, monday)));
    EXPECT_TRUE(TaskDays::LoadDay(days, monday).isEmpty());
}

TEST(TaskDays, MissingOrForeignFilesAreEmptyDays) {
    TestAppFolder app;
    const QString days = app.file(QStringLiteral("Settings/ToDo/Days"));
    EXPECT_TRUE(TaskDays::LoadDay(days, QDate(2026, 1, 1)).isEmpty());
    // A file in another format loads as an empty day, just like a missing file.
    app.write(QStringLiteral("Settings/ToDo/Days/1-2-2026"), "<todo><item>x</item></todo>\n");
    EXPECT_TRUE(TaskDays::LoadDay(days, QDate(2026, 1, 2)).isEmpty());
    // Damaged lines are skipped, the rest is kept; completion stays a percentage.
    app.write(QStringLiteral("Settings/ToDo/Days/1-3-2026"),
              "OrbIDE Tasks 1\nno tab here\nx\tbad number\n250\tover\n7\tgood\n");
    // The header line is accepted. "no tab here" and "bad number" are dropped, 250 is held to 100,
    // and 7 is kept.
    EXPECT_EQ(TaskDays::LoadDay(days, QDate(2026, 1, 3)),
              (QList<Task>{{QStringLiteral("over"), 100}, {QStringLiteral("good"), 7}}));
}
