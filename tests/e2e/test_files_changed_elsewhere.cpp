// Files that another program changes or removes while they are open: a save
// never silently replaces those changes, and activating the tab offers the
// new text.

#include "MainWindowFixture.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

QString saveAnywayQuestion(const QString& path) {
    return path + " has been changed by another program since it was opened. Save anyway and "
                  "replace those changes?";
}

QString reloadQuestion(const QString& path) {
    return path + " has been changed by another program. Reload it?";
}

struct ChangedElsewhereTest : MainWindowTest {
    // Another program writes the file; its time moves on by a second so the
    // change shows even on a file system with coarse times.
    void changeOnDisk(const QString& path, const QByteArray& bytes) const {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const struct timeval later[2] = {{before.st_atime, 0}, {before.st_mtime + 1, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), later), 0);
    }
    QByteArray onDisk(const QString& path) const {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    void activate(int index) const { docs().ActivateDocument(index, true); }
};

TEST_F(ChangedElsewhereTest, SavingOverAnotherProgramsChangeAsksFirst) {
    const QString path = file("a.cpp", "int a;\n");
    start({path});
    type("// mine\n");
    changeOnDisk(path, "int theirs;\n");

    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuSave");
    EXPECT_EQ(prompter.messageTexts(), QStringList({saveAnywayQuestion(path)}));
    EXPECT_EQ(onDisk(path), QByteArray("int theirs;\n"));
    EXPECT_TRUE(active()->Modified);

    prompter.clear();
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuSave");
    EXPECT_EQ(prompter.messageTexts(), QStringList({saveAnywayQuestion(path)}));
    EXPECT_EQ(onDisk(path), QByteArray("// mine\nint a;\n"));
    EXPECT_FALSE(active()->Modified);

    // Our own save is not someone else's change.
    prompter.clear();
    type("// again\n");
    trigger("mnuSave");
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_EQ(onDisk(path), QByteArray("// again\n// mine\nint a;\n"));
}

TEST_F(ChangedElsewhereTest, AFileChangedOnDiskIsOfferedForReloadWhenItsTabIsActivated) {
    const QString a = file("a.cpp", "one\ntwo\nthree\nfour\n");
    const QString b = file("b.cpp");
    start({a, b});
    activate(0);
    active()->Editor->setCursorPosition(2, 0);
    activate(1);

    // Yes: the new text, the caret on its line, nothing to save.
    changeOnDisk(a, "1\n2\n3 new\n4\n5\n");
    prompter.queueAnswer(PromptAnswer::Yes);
    activate(0);
    EXPECT_EQ(prompter.messageTexts(), QStringList({reloadQuestion(a)}));
    EXPECT_EQ(active()->documentText(), QStringLiteral("1\n2\n3 new\n4\n5\n"));
    int line = -1, column = -1;
    active()->Editor->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(active()->Modified);

    // A shorter text keeps the caret on its last line.
    activate(1);
    activate(0);
    active()->Editor->setCursorPosition(4, 0);
    activate(1);
    changeOnDisk(a, "short\n");
    prompter.queueAnswer(PromptAnswer::Yes);
    activate(0);
    active()->Editor->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 1);

    // No: the text stays and the same change is not asked about again.
    prompter.clear();
    activate(1);
    changeOnDisk(a, "theirs\n");
    prompter.queueAnswer(PromptAnswer::No);
    activate(0);
    EXPECT_EQ(prompter.messageTexts(), QStringList({reloadQuestion(a)}));
    EXPECT_EQ(active()->documentText(), QStringLiteral("short\n"));
    activate(1);
    activate(0);
    EXPECT_EQ(prompter.messageTexts(), QStringList({reloadQuestion(a)}));

    // Having said No, the user keeps their text: saving it asks nothing more.
    prompter.clear();
    active()->Editor->setCursorPosition(0, 0);
    type("mine ");
    trigger("mnuSave");
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_EQ(onDisk(a), QByteArray("mine short\n"));
}

TEST_F(ChangedElsewhereTest, AFileDeletedWhileOpenIsNotAskedAboutAndSavingRecreatesIt) {
    const QString a = file("a.cpp", "int a;\n");
    const QString b = file("b.cpp");
    start({a, b});
    ASSERT_TRUE(QFile::remove(a));
    activate(0);
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_EQ(active()->documentText(), QStringLiteral("int a;\n"));

    type("// back\n");
    trigger("mnuSave");
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_EQ(onDisk(a), QByteArray("// back\nint a;\n"));
}

} // namespace
