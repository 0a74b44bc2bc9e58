/*
 * Tests the fail-safe copies and recovering them after a crash. FailSafeIndex must read back every
 * field it writes, and must drop any section that does not name a copy in its own folder.
 * FailSafeWriter must write numbered copies plus an index, and leave out of that index a copy it
 * could not write. After a run that did not end cleanly, CrashRecovery moves the last run's folder
 * into a dated set under Unrecovered. It then offers only the copies that hold work their files
 * lack. LastRun builds such a folder the way the writer would, so CrashRecovery can be tested
 * without the writer.
 */
#include "platform/ScriptedPrompter.h"
#include "shell/CrashRecovery.h"
#include "shell/FailSafe.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// A fixed crash time, so the name of each set-aside folder, which is built from it down to the
// second, is known in advance.
const QDateTime kCrashTime(QDate(2026, 12, 13), QTime(7, 30, 5));

// The name is the last path component, so for an untitled name such as "Source_2" the name and the
// path are the same string. Every other field keeps its FailSafeEntry default.
FailSafeEntry entryOf(const QString& path, bool savedOnce, bool modified) {
    FailSafeEntry entry;
    entry.path = path;
    entry.name = QFileInfo(path).fileName();
    entry.savedOnce = savedOnce;
    entry.modified = modified;
    return entry;
}

// Round-trips two entries through serialize and parse, once for each value of cleanExit, and
// checks every field. It then checks how parse treats hand-edited text.
TEST(FailSafeIndex, ReadsBackWhatItWritesAndNeverNamesAFileOutsideItsFolder) {
    FailSafeIndex index;
    // This path holds a backslash, a newline, a carriage return and an '=' together, so escaping
    // and splitting on '=' are both exercised.
    FailSafeEntry odd = entryOf(QStringLiteral("/w/a\\b\nc\r=d.cpp"), true, true);
    odd.copy = QStringLiteral("File0.txt");
    odd.languageCode = 5;
    odd.encoding = TextEncoding::Windows1252;
    odd.lineBreaks = LineBreakStyle::CRLF;
    odd.sha1 = FailSafeIndex::digestOf("x");
    FailSafeEntry fresh = entryOf(QStringLiteral("Source_2"), false, false);
    fresh.copy = QStringLiteral("File12.txt");
    fresh.encoding = TextEncoding::Utf16BE;
    fresh.lineBreaks = LineBreakStyle::CR;
    index.entries = {odd, fresh};
    for (bool clean : {false, true}) {
        index.cleanExit = clean;
        const std::optional<FailSafeIndex> back = FailSafeIndex::parse(index.serialize());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->cleanExit, clean);
        ASSERT_EQ(back->entries.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const FailSafeEntry& a = index.entries[i];
            const FailSafeEntry& b = back->entries[i];
            EXPECT_EQ(b.copy, a.copy);
            EXPECT_EQ(b.path, a.path);
            EXPECT_EQ(b.name, a.name);
            EXPECT_EQ(b.savedOnce, a.savedOnce);
            EXPECT_EQ(b.modified, a.modified);
            EXPECT_EQ(b.languageCode, a.languageCode);
            EXPECT_EQ(b.encoding, a.encoding);
            EXPECT_EQ(b.lineBreaks, a.lineBreaks);
            EXPECT_EQ(b.sha1, a.sha1);
        }
    }
    // One escaped line per value: the odd path cannot start a line of its own.
    EXPECT_TRUE(index.serialize().contains("path=/w/a\\\\b\\nc\\r=d.cpp\n"));

    // An edited index: sections that are no copy's name are ignored whole.
    const std::optional<FailSafeIndex> edited =
        FailSafeIndex::parse("# OrbIDE fail-safe index\nexit=running\n[../../etc/passwd]\n"
                             "path=/etc/passwd\n[File01.txt]\npath=/a\n[sub/File1.txt]\n"
                             "path=/b\n[File3.txt]\npath=/c\nbroken line\nencoding=EBCDIC\n");
    // Only the File3.txt section survives. The "../../etc/passwd" section, the zero-padded
    // "File01.txt" section and the "sub/File1.txt" section are dropped whole. Inside File3.txt,
    // the "broken line" is skipped and the unknown encoding leaves the entry's UTF-8 default.
    // "exit=running" reads as an unclean exit.
    ASSERT_TRUE(edited);
    EXPECT_FALSE(edited->cleanExit);
    ASSERT_EQ(edited->entries.size(), 1);
    EXPECT_EQ(edited->entries[0].copy, QStringLiteral("File3.txt"));
    EXPECT_EQ(edited->entries[0].path, QStringLiteral("/c"));
    EXPECT_EQ(edited->entries[0].encoding, TextEncoding::Utf8);
    // Text without the header line and the exit line seen above yields no index at all.
    EXPECT_FALSE(FailSafeIndex::parse("[File0.txt]\npath=/a\n"));
}

// Checks that each copy the writer makes is named in the index, in input order as File0.txt,
// File1.txt and so on. A second round in which one copy cannot be written must drop that copy from
// the index and show exactly one message.
TEST(FailSafeWriter, TheIndexNamesEachCopysDocumentAndLeavesOutACopyThatFailed) {
    TestAppFolder app;
    ScriptedPrompter prompter;
    const QString folder = app.file(QStringLiteral("FailSafe"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FailSafeWriter writer([&] { return folder; }, prompter);
    // Only the addresses of a and b are used, as the first field of each document passed to
    // DoFailSafe, so the two documents are kept apart.
    const int a = 0;
    const int b = 0;
    FailSafeEntry first = entryOf(QStringLiteral("/w/a.cpp"), true, true);
    first.encoding = TextEncoding::Windows1252;
    first.lineBreaks = LineBreakStyle::CRLF;
    const FailSafeEntry second = entryOf(QStringLiteral("Source_2"), false, true);
    // Each document is given as its address, a revision, a function that returns its bytes, and
    // its index entry.
    writer.DoFailSafe({{&a, 1, [] { return QByteArray("caf\xe9\r\n"); }, first},
                       {&b, 1, [] { return QByteArray("draft"); }, second}});
    std::optional<FailSafeIndex> index = FailSafeIndex::read(folder + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(index);
    EXPECT_FALSE(index->cleanExit);
    ASSERT_EQ(index->entries.size(), 2);
    EXPECT_EQ(index->entries[0].copy, QStringLiteral("File0.txt"));
    EXPECT_EQ(index->entries[0].path, QStringLiteral("/w/a.cpp"));
    EXPECT_EQ(index->entries[0].encoding, TextEncoding::Windows1252);
    EXPECT_EQ(index->entries[0].lineBreaks, LineBreakStyle::CRLF);
    // The digest is taken over the exact bytes the function returned, including the non-ASCII byte
    // and the CRLF.
    EXPECT_EQ(index->entries[0].sha1, FailSafeIndex::digestOf("caf\xe9\r\n"));
    EXPECT_EQ(index->entries[1].copy, QStringLiteral("File1.txt"));
    EXPECT_EQ(index->entries[1].path, QStringLiteral("Source_2"));
    EXPECT_FALSE(index->entries[1].savedOnce);

    // File1.txt cannot be written (a folder stands in its way): the index
    // no longer claims it holds the second document.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/File1.txt")));
    // Making File1.txt/x turns File1.txt into a directory, so writing the second copy fails.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/File1.txt/x")));
    // The second document arrives with a new revision and new text, so a new copy of it is
    // attempted and fails.
    writer.DoFailSafe({{&a, 1, [] { return QByteArray("caf\xe9\r\n"); }, first},
                       {&b, 2, [] { return QByteArray("draft 2"); }, second}});
    index = FailSafeIndex::read(folder + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(index);
    ASSERT_EQ(index->entries.size(), 1);
    EXPECT_EQ(index->entries[0].copy, QStringLiteral("File0.txt"));
    EXPECT_EQ(prompter.messageTexts().size(), 1);

    // Marking a clean exit rewrites the index with cleanExit set and keeps the one entry that
    // remains.
    writer.RecordCleanExit();
    index = FailSafeIndex::read(folder + QStringLiteral("/Index.txt"));
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->cleanExit);
    EXPECT_EQ(index->entries.size(), 1);
}

// The last run's fail-safe folder, written as the program writes it.
struct LastRun {
    TestAppFolder app;
    // This initialiser relies on app being declared, and so built, before folder.
    QString folder = app.file(QStringLiteral("FailSafe"));
    FailSafeIndex index;

    // Names each copy by the current entry count, starting at File0.txt, and records the digest of
    // its bytes, so that every copy matches its index entry.
    void copy(const FailSafeEntry& entry, const QByteArray& bytes) {
        FailSafeEntry written = entry;
        written.copy = QStringLiteral("File%1.txt").arg(index.entries.size());
        written.sha1 = FailSafeIndex::digestOf(bytes);
        app.write(QStringLiteral("FailSafe/") + written.copy, bytes);
        index.entries << written;
    }
    // Writes the index last, after all the copies, as the writer does.
    void end(bool clean) {
        index.cleanExit = clean;
        app.write(QStringLiteral("FailSafe/Index.txt"), index.serialize());
    }
    // Lists the set folders under Unrecovered, one for each run that was set aside.
    QStringList sets() const {
        return QDir(folder + QStringLiteral("/Unrecovered"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// After a clean exit, SetAsideLastRun returns false, nothing is offered, and the folder is left as
// it was.
TEST(CrashRecovery, AfterACleanExitNothingIsSetAsideOrOffered) {
    LastRun run;
    run.copy(entryOf(run.app.write("w/a.txt", "old"), true, true), "new");
    run.end(true);
    CrashRecovery recovery(run.folder);
    EXPECT_FALSE(recovery.SetAsideLastRun(kCrashTime));
    EXPECT_TRUE(recovery.Offered().isEmpty());
    // The copies stay where the user can find them by hand.
    EXPECT_EQ(run.app.read("FailSafe/File0.txt"), QByteArray("new"));
}

TEST(CrashRecovery, OffersOnlyTheCopiesThatHoldWorkTheFilesDoNotHave) {
    struct Case {
        const char* name;
        const char* fileBytes; // nullptr: no file on disk
        bool savedOnce;
        bool modified;
        const char* copyBytes;
        bool offered;
    };
    // Only rows 0, 3 and 4 expect an offer, so File0.txt, File3.txt and File4.txt are the copies
    // expected to be offered.
    const Case cases[] = {
        {"modified, differs from its file", "old", true, true, "new", true},
        {"modified, the same as its file", "same", true, true, "same", false},
        {"not modified, file changed elsewhere since", "newer", true, false, "older", false},
        {"its file is gone", nullptr, true, false, "kept", true},
        {"never saved, with text", nullptr, false, true, "draft", true},
        {"never saved, empty", nullptr, false, false, "", false},
    };
    LastRun run;
    QStringList expected;
    for (const Case& c : cases) {
        const QString path = run.app.file(QStringLiteral("w/") + QLatin1String(c.name));
        if (c.fileBytes)
            run.app.write(QStringLiteral("w/") + QLatin1String(c.name), c.fileBytes);
        // A document that was never saved takes its case name as its path, so no file on disk can
        // match it.
        run.copy(entryOf(c.savedOnce ? path : QString::fromLatin1(c.name), c.savedOnce, c.modified),
                 c.copyBytes);
        if (c.offered)
            expected << run.index.entries.last().copy;
    }
    run.end(false);

    CrashRecovery recovery(run.folder);
    ASSERT_TRUE(recovery.SetAsideLastRun(kCrashTime));
    // The index moves into the set along with the copies, so the live folder no longer holds one.
    EXPECT_FALSE(QFileInfo::exists(run.folder + QStringLiteral("/Index.txt")));
    EXPECT_EQ(run.sets(), QStringList{QStringLiteral("20261213-073005")});
    const QList<CrashRecovery::Item> items = recovery.Offered();
    QStringList offered;
    for (const CrashRecovery::Item& item : items)
        offered << item.entry.copy;
    EXPECT_EQ(offered, expected);

    // The copies that held nothing lost are gone; the others wait, and are
    // offered again at the next start.
    const QString set = run.folder + QStringLiteral("/Unrecovered/20261213-073005/");
    // File1.txt, File2.txt and File5.txt held nothing that would be lost and are deleted. The
    // offered copies stay, beside the set's own index.
    EXPECT_EQ(QDir(set).entryList(QDir::Files),
              QStringList({"File0.txt", "File3.txt", "File4.txt", "Index.txt"}));
    // A fresh CrashRecovery over the same folder finds the same set and offers the same number of
    // copies again.
    EXPECT_EQ(CrashRecovery(run.folder).Offered().size(), items.size());

    // Restored or discarded, a copy goes; the last one takes its set along.
    for (const CrashRecovery::Item& item : items)
        recovery.Forget(item);
    // Forgetting the last copy of the only set removes the set, and with it the Unrecovered
    // folder.
    EXPECT_FALSE(QFileInfo::exists(run.folder + QStringLiteral("/Unrecovered")));
    EXPECT_TRUE(recovery.Offered().isEmpty());
}

TEST(CrashRecovery, ACopyThatIsNotWhatItsIndexNamesIsNeitherOfferedNorDeleted) {
    LastRun run;
    run.copy(entryOf(run.app.write("w/a.txt", "old"), true, true), "new");
    run.end(false);
    // Killed between writing a copy and writing the index: File0.txt holds
    // another text than the one the index names.
    run.app.write("FailSafe/File0.txt", "another document");
    // The set is still moved aside, but a copy whose digest does not match its entry is neither
    // offered nor deleted.
    CrashRecovery recovery(run.folder);
    ASSERT_TRUE(recovery.SetAsideLastRun(kCrashTime));
    EXPECT_TRUE(recovery.Offered().isEmpty());
    EXPECT_EQ(run.app.read("FailSafe/Unrecovered/20261213-073005/File0.txt"),
              QByteArray("another document"));
    // Builds an Item by hand from the set folder and the entry, with its third field left empty,
    // to ask textOf about that copy directly.
    CrashRecovery::Item item{
        run.folder + QStringLiteral("/Unrecovered/20261213-073005"), run.index.entries[0], {}};
    QString error;
    EXPECT_FALSE(CrashRecovery::textOf(item, &error));
    EXPECT_TRUE(error.endsWith("File0.txt cannot be read or has changed since it was written."));
}

// Two crashes at the same second must not share a set: the second set gets a "-2" suffix.
TEST(CrashRecovery, TwoCrashesInTheSameSecondKeepBothSets) {
    LastRun run;
    CrashRecovery recovery(run.folder);
    for (const char* text : {"first", "second"}) {
        // Each pass starts with an empty index, so each run holds a single File0.txt.
        run.index.entries.clear();
        run.copy(entryOf(QStringLiteral("Source_1"), false, true), text);
        run.end(false);
        ASSERT_TRUE(recovery.SetAsideLastRun(kCrashTime));
    }
    EXPECT_EQ(run.sets(), QStringList({"20261213-073005", "20261213-073005-2"}));
    const QList<CrashRecovery::Item> items = recovery.Offered();
    ASSERT_EQ(items.size(), 2);
    // Items come back in set order, so the first crash's text comes first.
    EXPECT_EQ(CrashRecovery::textOf(items[0])->text, QStringLiteral("first"));
    EXPECT_EQ(CrashRecovery::textOf(items[1])->text, QStringLiteral("second"));
}

} // namespace
