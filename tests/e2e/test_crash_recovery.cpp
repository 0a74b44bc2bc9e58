#include "MainWindowFixture.h"

#include "shell/FailSafeIndex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTabBar>
#include <QTest>

#include <csignal>

namespace {

using Action = RecoveryAnswer::Action;

struct CrashRecoveryTest : MainWindowTest {
    QString failSafe() const { return app.file(QStringLiteral("FailSafe")); }

    // The entries of the fail-safe index whose copy holds the bytes.
    bool copyHolds(const QByteArray& bytes) const {
        const std::optional<FailSafeIndex> index =
            FailSafeIndex::read(failSafe() + QStringLiteral("/Index.txt"));
        if (!index)
            return false;
        for (const FailSafeEntry& entry : index->entries) {
            const QByteArray copy = app.read(QStringLiteral("FailSafe/") + entry.copy);
            if (copy.contains(bytes) && FailSafeIndex::digestOf(copy) == entry.sha1)
                return true;
        }
        return false;
    }

    // Runs the real window in a child process, types the text into the file
    // (or a new document), waits until the idle copy holds `copied`, and ends
    // the child with SIGKILL.
    void typeThenKill(const QString& target, const QString& text, const QByteArray& copied) {
        settings().setBool("MAIN", "First Start Done", true);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ORBIDE_WINDOW_CHILD), {app.path(), target, text});
        ASSERT_TRUE(child.waitForStarted(60000)) << child.errorString().toStdString();
        QByteArray said;
        while (!said.contains("typed\n") && child.state() == QProcess::Running &&
               child.waitForReadyRead(120000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("typed\n")) << said.constData();
        // Nothing is copied by hand: only the pause after typing can do it.
        for (int waited = 0; waited < 1200 && !copyHolds(copied); ++waited)
            QTest::qWait(100);
        EXPECT_TRUE(copyHolds(copied));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // Runs the real window in a child process with the program's own boxes
    // and its answer to termination signals; waits until the child says
    // `cue`, sends the signal and gives the milliseconds until it ended.
    qint64 signalAt(QProcess& child, const QStringList& arguments, const QByteArray& cue,
                    int signal) {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(ORBIDE_WINDOW_CHILD), QStringList{app.path()} + arguments);
        if (!child.waitForStarted(60000)) {
            ADD_FAILURE() << child.errorString().toStdString();
            return -1;
        }
        QByteArray said;
        while (!said.contains(cue) && child.state() == QProcess::Running &&
               child.waitForReadyRead(120000))
            said += child.readAllStandardOutput();
        if (!said.contains(cue)) {
            ADD_FAILURE() << "the child never said " << cue.constData() << ": " << said.constData();
            return -1;
        }
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(child.processId()), signal);
        if (!child.waitForFinished(30000)) {
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished(30000);
            ADD_FAILURE() << "the child did not end";
        }
        return ending.elapsed();
    }

    QList<ScriptedPrompter::Shown> recoveryQuestions() const {
        QList<ScriptedPrompter::Shown> found;
        for (const ScriptedPrompter::Shown& shown : prompter.shown()) {
            if (shown.kind == ScriptedPrompter::Kind::Recovery)
                found << shown;
        }
        return found;
    }

    // Ends the run the way a crash does: the window goes without closing.
    void endUncleanly() { window.reset(); }

    void typeAndWaitForIdleCopy(const QString& text) {
        type(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return copyHolds(text.toUtf8()); }, 60000));
    }
};

TEST_F(CrashRecoveryTest, AfterAKillTheTypedTextComesBackMarkedModifiedAndSavesByteExact) {
    struct Case {
        const char* name;
        QByteArray onDisk; // empty: a new document never saved
        QString typed;
        QByteArray copied; // what the idle copy holds once the typing is in
        QString restored;
        QByteArray saved;
    };
    const Case cases[] = {
        {"notes.txt", "line one\nline two\n", QStringLiteral("typed here\n"),
         "typed here\nline one", QStringLiteral("typed here\nline one\nline two\n"),
         "typed here\nline one\nline two\n"},
        {"legacy.txt", "caf\xe9\r\nend\r\n", QStringLiteral("Na\u00efve\n"), "Na\xefve\r\ncaf\xe9",
         QStringLiteral("Na\u00efve\r\ncaf\u00e9\r\nend\r\n"), "Na\xefve\r\ncaf\xe9\r\nend\r\n"},
        {"", "", QStringLiteral("draft notes"), "draft notes", QStringLiteral("draft notes"),
         "draft notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool newDocument = c.onDisk.isEmpty();
        const QString path = newDocument ? QString() : file(QLatin1String(c.name), c.onDisk);
        ASSERT_NO_FATAL_FAILURE(
            typeThenKill(newDocument ? QStringLiteral("--new") : path, c.typed, c.copied));

        prompter.clear();
        prompter.queueRecovery({Action::Restore, {0}});
        start();
        const QList<ScriptedPrompter::Shown> asked = recoveryQuestions();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].caption, QStringLiteral("Recover Unsaved Work"));
        ASSERT_EQ(asked[0].offers.size(), 1);
        EXPECT_EQ(asked[0].offers[0].document,
                  newDocument ? QStringLiteral("Source_1 (never saved)") : path);
        EXPECT_FALSE(asked[0].offers[0].copiedAt.isEmpty());

        ASSERT_EQ(docs().count(), 1);
        EXPECT_EQ(active()->documentText(), c.restored);
        EXPECT_TRUE(active()->Modified);
        EXPECT_EQ(window->tabBar()->tabText(0),
                  (newDocument ? QStringLiteral("Source_1") : QLatin1String(c.name)) +
                      QStringLiteral(" (M)"));
        EXPECT_EQ(active()->SavedOnce, !newDocument);
        // The file on disk is what it was before the kill.
        if (!newDocument) {
            EXPECT_EQ(app.read("work/" + QLatin1String(c.name)), c.onDisk);
        }

        const QString savedAs = newDocument ? app.file("work/draft.txt") : path;
        if (newDocument)
            prompter.queueSaveFile(savedAs);
        trigger("mnuSave");
        EXPECT_EQ(app.read(savedAs.mid(app.path().size() + 1)), c.saved);
        EXPECT_FALSE(active()->Modified);

        // Restored, the copy is gone: the next start offers nothing.
        ASSERT_TRUE(closeWindow());
        window.reset();
        prompter.clear();
        start();
        EXPECT_TRUE(recoveryQuestions().isEmpty());
        ASSERT_TRUE(closeWindow());
        window.reset();
        QFile::remove(savedAs);
    }
}

// Typing that never pauses long enough for the idle copy is still copied
// while it goes on: a kill after twelve seconds of a key every quarter of a
// second gives back most of what was typed.
TEST_F(CrashRecoveryTest, SteadyTypingIsCopiedWhileItGoesOn) {
    settings().setBool("MAIN", "First Start Done", true);
    const QString path = file("notes.txt", "on disk\n");
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKL");
    QProcess child;
    ASSERT_GE(signalAt(child, {path, text, QStringLiteral("--steady")}, "typed\n", SIGKILL), 0);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    prompter.queueRecovery({Action::Restore, {0}});
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    ASSERT_EQ(docs().count(), 1);
    const QString restored = active()->documentText();
    ASSERT_TRUE(restored.endsWith(QStringLiteral("on disk\n"))) << restored.toStdString();
    const QString typed = restored.chopped(QStringLiteral("on disk\n").size());
    EXPECT_TRUE(text.startsWith(typed)) << typed.toStdString();
    EXPECT_GE(typed.size(), text.size() / 2) << typed.toStdString();
}

// Files as they are on disk lose nothing in a crash: their copies wait
// until the window is on screen. A restored text is copied before anything
// else can happen.
TEST_F(CrashRecoveryTest, OnlyRestoredTextsAreCopiedBeforeTheWindowIsOnScreen) {
    const QString a = file("a.txt", "a on disk\n");
    const QString b = file("b.txt", "b on disk\n");
    start({a});
    EXPECT_FALSE(QFileInfo::exists(failSafe() + QStringLiteral("/File0.txt")));
    EXPECT_FALSE(QFileInfo::exists(failSafe() + QStringLiteral("/Index.txt")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyHolds("a on disk\n"); }, 60000));
    const std::optional<FailSafeIndex> first =
        FailSafeIndex::read(failSafe() + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->cleanExit);
    ASSERT_EQ(first->entries.size(), 1);
    EXPECT_EQ(first->entries[0].path, a);
    EXPECT_FALSE(first->entries[0].modified);
    typeAndWaitForIdleCopy(QStringLiteral("a typed "));
    endUncleanly();

    prompter.clear();
    prompter.queueRecovery({Action::Restore, {0}});
    start({b});
    ASSERT_EQ(docs().count(), 2);
    // No event has been handled since the window was shown.
    EXPECT_TRUE(copyHolds("a typed a on disk\n"));
    EXPECT_TRUE(copyHolds("b on disk\n"));
    const std::optional<FailSafeIndex> second =
        FailSafeIndex::read(failSafe() + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->entries.size(), 2);
    EXPECT_EQ(second->entries[1].path, a);
    EXPECT_TRUE(second->entries[1].modified);
}

TEST_F(CrashRecoveryTest, ACleanExitOffersNothing) {
    const QString path = file("a.txt", "on disk\n");
    start({path});
    typeAndWaitForIdleCopy(QStringLiteral("unsaved "));
    prompter.queueAnswer(PromptAnswer::No); // do not save a.txt
    ASSERT_TRUE(closeWindow());
    window.reset();
    const std::optional<FailSafeIndex> index =
        FailSafeIndex::read(failSafe() + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->cleanExit);

    prompter.clear();
    start();
    EXPECT_TRUE(recoveryQuestions().isEmpty());
    EXPECT_EQ(docs().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(failSafe() + QStringLiteral("/Unrecovered")));
    EXPECT_EQ(app.read("work/a.txt"), QByteArray("on disk\n"));
}

TEST_F(CrashRecoveryTest, ASecondWindowTakesTheFirstOnesWorkForNoCrash) {
    const QString path = file("a.txt", "on disk\n");
    start({path});
    typeAndWaitForIdleCopy(QStringLiteral("unsaved "));
    const QByteArray index = app.read("FailSafe/Index.txt");

    // A second window over the same folder while the first one runs.
    {
        TfrmMainWindow second(*api, {});
        second.show();
        EXPECT_TRUE(recoveryQuestions().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(failSafe() + QStringLiteral("/Unrecovered")));
        EXPECT_EQ(app.read("FailSafe/Index.txt"), index);
    }

    // The first one's crash is still seen.
    endUncleanly();
    prompter.clear();
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    EXPECT_EQ(recoveryQuestions()[0].offers.value(0).document, path);
}

TEST_F(CrashRecoveryTest, ClosingTheDialogKeepsTheCopiesUntilTheUserDiscardsThem) {
    const QString path = file("a.txt", "on disk\n");
    start({path});
    typeAndWaitForIdleCopy(QStringLiteral("unsaved "));
    endUncleanly();

    // Closed twice: offered again at each start, nothing opened, nothing lost.
    for (int run = 0; run < 2; ++run) {
        prompter.clear();
        start();
        ASSERT_EQ(recoveryQuestions().size(), 1);
        EXPECT_FALSE(recoveryQuestions()[0].answered);
        EXPECT_EQ(docs().count(), 0);
        endUncleanly();
    }

    prompter.clear();
    prompter.queueRecovery({Action::Discard, {0}});
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    EXPECT_EQ(docs().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(failSafe() + QStringLiteral("/Unrecovered")));
    endUncleanly();

    prompter.clear();
    start();
    EXPECT_TRUE(recoveryQuestions().isEmpty());
    EXPECT_EQ(app.read("work/a.txt"), QByteArray("on disk\n"));
}

TEST_F(CrashRecoveryTest, RestoringOnlySomeKeepsTheOthersAndTheSessionOpensNoSecondTab) {
    const QString a = file("a.cpp", "a on disk\n");
    const QString b = file("b.cpp", "b on disk\n");
    start({a, b});
    type(QStringLiteral("b typed "));
    docs().ActivateDocument(0, true);
    typeAndWaitForIdleCopy(QStringLiteral("a typed "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyHolds("b typed "); }, 60000));
    endUncleanly();
    // The session of the last clean close names a.cpp; it reopens.
    settings().setBool("MAIN", "Save Tab Session", true);
    app.write("Settings/TabSession.lst", (a + "\r\n").toUtf8());

    prompter.clear();
    prompter.queueRecovery({Action::Restore, {0}});
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    ASSERT_EQ(recoveryQuestions()[0].offers.size(), 2);
    EXPECT_EQ(recoveryQuestions()[0].offers[0].document, a);
    EXPECT_EQ(recoveryQuestions()[0].offers[1].document, b);
    EXPECT_EQ(tabNames(), QStringList{"a.cpp"});
    EXPECT_EQ(active()->documentText(), QStringLiteral("a typed a on disk\n"));
    EXPECT_TRUE(active()->Modified);
    // The tab's text from the file is one Undo away.
    trigger("mnuUndo");
    EXPECT_EQ(active()->documentText(), QStringLiteral("a on disk\n"));
    EXPECT_EQ(app.read("work/a.cpp"), QByteArray("a on disk\n"));
    prompter.queueAnswer(PromptAnswer::No); // do not save a.cpp, if asked
    ASSERT_TRUE(closeWindow());
    window.reset();

    // b.cpp was not chosen: it is offered again, alone.
    settings().setBool("MAIN", "Save Tab Session", false);
    prompter.clear();
    prompter.queueRecovery({Action::Restore, {0}});
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    ASSERT_EQ(recoveryQuestions()[0].offers.size(), 1);
    EXPECT_EQ(recoveryQuestions()[0].offers[0].document, b);
    EXPECT_EQ(tabNames(), QStringList{"b.cpp"});
    EXPECT_EQ(active()->documentText(), QStringLiteral("b typed b on disk\n"));
    // Shown in its language, as an opened file is.
    EXPECT_TRUE(active()->PropertiesLoaded);
    EXPECT_EQ(active()->Editor->lexerName(), QStringLiteral("cpp"));
    EXPECT_EQ(app.read("work/b.cpp"), QByteArray("b on disk\n"));
}

// A log-out (SIGTERM), Ctrl+C in the terminal (SIGINT) or a closed terminal
// (SIGHUP) while a question waits: the question is answered Cancel, the
// document's work is kept for the next start, the program's state is
// written, and the program ends at once.
TEST_F(CrashRecoveryTest, ASignalWhileAQuestionWaitsEndsTheProgramWithItsWorkKept) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        app.write("Settings/Settings.INI", "[MAIN]\nFirst Start Done=1\n");
        const QString path = file("notes.txt", "on disk\n");
        QProcess child;
        const qint64 took =
            signalAt(child, {path, QStringLiteral("typed "), QStringLiteral("--ask")},
                     "box OrbIDE 2.0", signal);
        ASSERT_GE(took, 0);
        EXPECT_LT(took, 2000);
        // Ended in order, as a close ends it.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        // The question was not answered Yes: the file is as it was.
        EXPECT_EQ(app.read("work/notes.txt"), QByteArray("on disk\n"));
        // The window's state was written on the way out.
        EXPECT_NE(settings().getInt("MAIN", "Window State", -7), -7);

        prompter.clear();
        prompter.queueRecovery({Action::Restore, {0}});
        start();
        ASSERT_EQ(recoveryQuestions().size(), 1);
        ASSERT_EQ(recoveryQuestions()[0].offers.size(), 1);
        EXPECT_EQ(recoveryQuestions()[0].offers[0].document, path);
        ASSERT_EQ(docs().count(), 1);
        EXPECT_EQ(active()->documentText(), QStringLiteral("typed on disk\n"));
        EXPECT_TRUE(active()->Modified);
        prompter.queueAnswer(PromptAnswer::No); // not saved: the next case starts afresh
        ASSERT_TRUE(closeWindow());
        window.reset();
    }
}

// A command that hangs keeps the window from answering: the program still
// ends at once, and the copy the fail-safe has is offered at the next start.
TEST_F(CrashRecoveryTest, TerminatingAWindowThatHangsEndsItWithTheCopyItHas) {
    settings().setBool("MAIN", "First Start Done", true);
    const QString path = file("notes.txt", "on disk\n");
    QProcess child;
    const qint64 took = signalAt(child, {path, QStringLiteral("typed "), QStringLiteral("--busy")},
                                 "busy", SIGTERM);
    ASSERT_GE(took, 0);
    EXPECT_LT(took, 2000);
    // Ended by the watchdog, which reports the signal as a shell would.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 128 + SIGTERM);

    prompter.queueRecovery({Action::Restore, {0}});
    start();
    ASSERT_EQ(recoveryQuestions().size(), 1);
    EXPECT_EQ(recoveryQuestions()[0].offers.value(0).document, path);
    EXPECT_EQ(active()->documentText(), QStringLiteral("typed on disk\n"));
}

// The first start's boxes come before the window is on screen: a log-out
// then still ends the program at once.
TEST_F(CrashRecoveryTest, TerminatingDuringTheFirstStartBoxesEndsTheProgram) {
    QProcess child;
    const qint64 took =
        signalAt(child, {QStringLiteral("--first-start")}, "box What's New", SIGTERM);
    ASSERT_GE(took, 0);
    EXPECT_LT(took, 2000);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    // Cut short, the boxes come again at the next start.
    EXPECT_FALSE(settings().getBool("MAIN", "First Start Done", false));
}

} // namespace
