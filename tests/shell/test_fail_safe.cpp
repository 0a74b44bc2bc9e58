#include "platform/ScriptedPrompter.h"
#include "shell/FailSafe.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(FailSafeWriter, AFolderProblemIsReportedOnceUntilACopySucceedsAgain) {
    TestAppFolder app;
    ScriptedPrompter prompter;
    // A file where the folder should be: no copy can be written into it,
    // whoever runs the program.
    QString folder = app.write(QStringLiteral("FailSafe"), "not a folder");
    FailSafeWriter writer([&] { return folder; }, prompter);
    const int first = 0;
    const int second = 0;
    quint64 revision = 0;
    const auto copyAll = [&] {
        ++revision;
        writer.DoFailSafe({{&first, revision, [] { return QByteArray("first\n"); }},
                           {&second, revision, [] { return QByteArray("second\n"); }}});
    };
    const QString failure =
        FailSafeWriter::kFailureMessage + QStringLiteral("\n\n") + folder + ": Not a directory";

    copyAll();
    copyAll();
    EXPECT_EQ(prompter.messageTexts(), QStringList({failure}));
    EXPECT_EQ(prompter.shown().at(0).icon, PromptIcon::Error);

    // Once the folder works, the copies are made and nothing more is said.
    prompter.clear();
    folder = app.file(QStringLiteral("Copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    copyAll();
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_EQ(app.read(QStringLiteral("Copies/File1.txt")), QByteArray("second\n"));

    // A new problem after that is reported again, once.
    folder = app.file(QStringLiteral("FailSafe"));
    copyAll();
    copyAll();
    EXPECT_EQ(prompter.messageTexts(), QStringList({failure}));
}

} // namespace
