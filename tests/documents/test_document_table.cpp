// The document table's own care of document state for the rest of the
// program: following a file renamed elsewhere and clearing a modified mark.

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "documents/ui/SessionManager.h"
#include "platform/AppFolders.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

#include <optional>

namespace {

// Members are built in declaration order, so the widgets, the Files by Type tree, the folders and
// the prompter exist before table takes them. The widgets are children of window and are destroyed
// with it. The spies are declared after table, so they see only what it announces after it is
// built.
struct DocumentTableTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    AppFolders folders{app.path()};
    QWidget window;
    QTabBar* tabs = new QTabBar(&window);
    QWidget* panel = new QWidget(&window);
    QTreeWidget* filesTree = new QTreeWidget(&window);
    SessionManager filesByType{filesTree};
    // Counts calls to the fail-safe copy hook; tests reset it to see whether a given action made a
    // copy.
    int failSafeCopies = 0;
    QStringList saveDialogTitles;
    DocumentTable table{tabs,
                        panel,
                        &filesByType,
                        folders,
                        prompter,
                        [this] { ++failSafeCopies; },
                        [this](const QString& title) {
                            // The save dialog hook records each title it is asked with, then
                            // answers with whatever file name is queued on the prompter.
                            saveDialogTitles << title;
                            return prompter.saveFile({});
                        }};
    // What the table announced to the window around it.
    QSignalSpy captions{&table, &DocumentTable::captionChanged};
    QSignalSpy marks{&table, &DocumentTable::modifiedMarkChanged};
    QSignalSpy notices{&table, &DocumentTable::noticeRequested};

    // Returns the first argument of the latest captionChanged, or an empty string if none has been
    // announced.
    QString caption() const {
        return captions.isEmpty() ? QString() : captions.last().at(0).toString();
    }
    QString notice() const {
        return notices.isEmpty() ? QString() : notices.last().at(0).toString();
    }
    // Save follows the active document's mark whenever the table says it may
    // have changed.
    bool saveEnabled() const {
        // Requiring at least one modifiedMarkChanged mimics a window that refreshes Save only on
        // that signal. A document could be modified while such a window still shows Save as off.
        return !marks.isEmpty() && table.ActiveContainer() && table.ActiveContainer()->Modified;
    }

    QString open(const QString& name) {
        // Every file opened this way holds "int x;\n", which later tests compare editor and disk
        // text against.
        const QString path = app.write("work/" + name, "int x;\n");
        EXPECT_TRUE(table.OpenDocument(path)) << name.toStdString();
        return path;
    }
    // Edits a document the way a user does, in its own tab.
    void edit(int index, const QString& text) {
        // The tab is brought forward first, so the edit happens in the front document, as typing
        // would.
        table.ActivateDocument(index, true);
        table.Documents[index]->Editor->insert(text);
    }
    // The name node of a Files by Type entry, whose child is its path.
    QString nameShownFor(const QString& path) const {
        // FindEntry finds the path node, and its parent holds the name shown. A path with no
        // entry, or an entry with no parent, yields an empty string.
        const QTreeWidgetItem* entry = filesByType.FindEntry(path);
        return entry && entry->parent() ? entry->parent()->text(0) : QString();
    }
};

TEST_F(DocumentTableTest, AFileRenamedElsewhereIsFollowedByItsDocumentTabAndFilesByType) {
    const QString a = open("a.cpp");
    const QString b = open("b.cpp");
    edit(0, "// changed\n");
    // Bringing b forward leaves a as a modified background tab, which is the case the first rename
    // checks.
    table.ActivateDocument(1, true);
    ASSERT_EQ(tabs->tabText(0), "a.cpp (M)");

    // Not the active tab: the window caption stays, the mark stays.
    const QString renamedA = app.file("work/renamed.cpp");
    table.FollowRenamedFile(a, renamedA);
    EXPECT_EQ(table.Documents[0]->FileName, renamedA);
    EXPECT_EQ(table.Documents[0]->ShortName, "renamed.cpp");
    EXPECT_TRUE(table.Documents[0]->Modified);
    EXPECT_EQ(tabs->tabText(0), "renamed.cpp (M)");
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + b + "]");
    EXPECT_EQ(nameShownFor(renamedA), "renamed.cpp");
    EXPECT_EQ(filesByType.FindEntry(a), nullptr);
    EXPECT_EQ(table.IndexOfDocument(renamedA), 0);

    // The active tab takes the window caption along.
    const QString renamedB = app.file("work/sub/b2.cpp");
    // This rename moves b into a subfolder, so both its short name and the full path in the
    // caption change.
    table.FollowRenamedFile(b, renamedB);
    EXPECT_EQ(tabs->tabText(1), "b2.cpp");
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + renamedB + "]");
    EXPECT_EQ(nameShownFor(renamedB), "b2.cpp");

    // A file that is not open changes no document.
    table.FollowRenamedFile(app.file("work/other.cpp"), app.file("work/other2.cpp"));
    EXPECT_EQ(table.Documents[0]->FileName, renamedA);
    EXPECT_EQ(table.Documents[1]->FileName, renamedB);
    EXPECT_EQ(tabs->tabText(0), "renamed.cpp (M)");
}

TEST_F(DocumentTableTest, ClearingAModifiedMarkLeavesTheDocumentAsASaveWould) {
    open("a.cpp");
    const QString b = open("b.cpp");
    edit(0, "// a\n");
    edit(1, "// b\n");
    ASSERT_EQ(tabs->tabText(0), "a.cpp (M)");
    ASSERT_TRUE(saveEnabled());
    ASSERT_EQ(caption(), "OrbIDE 2.0 - [" + b + "] - (M)");

    // Another tab: only that tab's caption changes.
    const qsizetype marksBefore = marks.count();
    table.ClearModifiedMark(0);
    EXPECT_EQ(marks.count(), marksBefore);
    EXPECT_FALSE(table.Documents[0]->Modified);
    // Both the container flag and the editor's own modified state are cleared, so the next edit
    // marks the document again.
    EXPECT_FALSE(table.Documents[0]->Editor->isModified());
    EXPECT_EQ(tabs->tabText(0), "a.cpp");
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + b + "] - (M)");

    // The active tab: Save and the window caption follow.
    table.ClearModifiedMark(1);
    EXPECT_GT(marks.count(), marksBefore);
    EXPECT_FALSE(table.Documents[1]->Modified);
    EXPECT_EQ(tabs->tabText(1), "b.cpp");
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + b + "]");

    // The next edit marks it again.
    edit(1, "x");
    EXPECT_TRUE(table.Documents[1]->Modified);
    EXPECT_EQ(tabs->tabText(1), "b.cpp (M)");
    EXPECT_TRUE(saveEnabled());

    // Indexes outside the table are ignored.
    table.ClearModifiedMark(-1);
    table.ClearModifiedMark(2);
    EXPECT_TRUE(table.Documents[1]->Modified);
}

// Lines of text up to about `size` bytes (more than two of the pieces a file
// is read in), each holding the given line break and some text outside ASCII.
QByteArray largeText(qsizetype size, const QByteArray& lineBreak, const QByteArray& special) {
    QByteArray text;
    // The loop stops only once size is reached, so the last line can run past it; the extra 100
    // bytes reserved cover that overshoot.
    text.reserve(size + 100);
    for (int line = 0; text.size() < size; ++line)
        text += "line " + QByteArray::number(line) + " " + special + " of a large file" + lineBreak;
    return text;
}

TEST_F(DocumentTableTest, ALargeFileOpensWithoutUndoAndSavesBackByteForByte) {
    // Two whole chunks plus 12345 bytes makes the read take three pieces, the last one partial.
    // Chunk boundaries can then fall inside multi-byte characters or CRLF pairs.
    const qsizetype size = 2 * DocumentStream::kChunk + 12345;
    struct {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        QByteArray inserted; // a character typed at the start, as written
    } cases[] = {
        {"utf8_lf", largeText(size, "\n", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"),
         TextEncoding::Utf8, "\xc3\xa9"},
        {"windows1252_crlf", largeText(size, "\r\n", "caf\xe9 \x80\x93q\x94 \x81"),
         TextEncoding::Windows1252, "\xe9"},
        {"utf8_bom_cr", "\xef\xbb\xbf" + largeText(size, "\r", "\xc3\xa9"),
         TextEncoding::Utf8WithBom, "\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes over the same file name. The previous case closed its document, so each
        // case opens the file fresh.
        const QString path = app.write(QStringLiteral("work/large.txt"), c.bytes);
        ASSERT_TRUE(table.OpenDocument(path));
        Container* doc = table.ActiveContainer();
        EXPECT_EQ(doc->Encoding, c.encoding);
        EXPECT_FALSE(doc->Modified);
        EXPECT_FALSE(doc->Editor->isModified());
        // The large file opens with no undo history and no copy of its contents in memory.
        // OriginalFile is what Restore reads from later.
        EXPECT_FALSE(doc->Editor->isUndoAvailable());
        EXPECT_TRUE(doc->OriginalContents.isEmpty());
        ASSERT_TRUE(doc->OriginalFile);

        // Saving unchanged text must give back every byte: the characters outside ASCII, the line
        // breaks and any BOM.
        ASSERT_TRUE(table.SaveDocument(table.activeIndex(), path));
        EXPECT_TRUE(app.read(QStringLiteral("work/large.txt")) == c.bytes);

        doc->Editor->setCursorPosition(0, 0);
        doc->Editor->insert(QStringLiteral("\u00e9"));
        ASSERT_TRUE(table.SaveDocument(table.activeIndex(), path));
        // In the BOM case the three BOM bytes stay first and the typed character goes after them.
        // The character is written in the document's encoding: two bytes in UTF-8, one in
        // Windows-1252.
        const qsizetype head = c.encoding == TextEncoding::Utf8WithBom ? 3 : 0;
        EXPECT_TRUE(app.read(QStringLiteral("work/large.txt")) ==
                    c.bytes.first(head) + c.inserted + c.bytes.sliced(head));

        // The original contents come from the file opened, which the saves
        // replaced rather than overwrote.
        prompter.queueAnswer(PromptAnswer::Yes);
        table.RestoreOriginalContents();
        // documentBytes is compared with the UTF-8 form of the decoded original, whatever encoding
        // the file used.
        EXPECT_TRUE(doc->Editor->documentBytes() == TextCodec::decode(c.bytes).text.toUtf8());
        EXPECT_TRUE(prompter.unanswered().isEmpty());
        // Closing before the next case leaves no document open under the name the next case
        // writes.
        table.CloseSourceFile();
    }
    EXPECT_EQ(prompter.messageTexts().size(), 3); // the three questions of Restore
}

TEST_F(DocumentTableTest, OriginalContentsChangedInPlaceElsewhereAreReportedLost) {
    // One byte over a chunk, so the file is read in two pieces, like the large files above.
    const QString path = app.write(QStringLiteral("work/large.txt"),
                                   largeText(DocumentStream::kChunk + 1, "\n", "x"));
    ASSERT_TRUE(table.OpenDocument(path));
    QFile file(path);
    // Truncating and writing through the same name changes the very file the document opened,
    // rather than putting a new file in its place.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("replaced\n");
    file.close();
    const QByteArray shown = table.ActiveContainer()->Editor->documentBytes();
    prompter.queueAnswer(PromptAnswer::Yes);
    table.RestoreOriginalContents();
    EXPECT_EQ(prompter.messageTexts().last(),
              path + " has been changed by another program since it was opened: its original "
                     "contents are lost.");
    // After the report, the editor still holds the bytes it showed before Restore was asked.
    EXPECT_TRUE(table.ActiveContainer()->Editor->documentBytes() == shown);
}

TEST_F(DocumentTableTest, ALargeHardLinkedFileKeepsItsOriginalContentsWhenSaved) {
    const QByteArray original = largeText(DocumentStream::kChunk + 1, "\n", "x");
    const QString path = app.write(QStringLiteral("work/large.txt"), original);
    // link adds a second name for the same file. A save that replaced the file would leave
    // link.txt with the old bytes.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(app.file("work/link.txt")).constData()),
              0);
    ASSERT_TRUE(table.OpenDocument(path));
    Container* doc = table.ActiveContainer();
    doc->Editor->insert(QStringLiteral("new "));
    // Written into the file itself, so both names see the new text.
    ASSERT_TRUE(table.SaveDocument(0, path));
    EXPECT_TRUE(app.read(QStringLiteral("work/link.txt")) == "new " + original);
    prompter.queueAnswer(PromptAnswer::Yes);
    // Both names now show the new text, yet Restore still brings back the bytes first opened.
    table.RestoreOriginalContents();
    EXPECT_TRUE(doc->Editor->documentBytes() == original);
}

TEST_F(DocumentTableTest, ADocumentWithAVeryLongLineIsShownUnstyledAndUnwrapped) {
    // Word wrap is turned on for C++ so that short-line files show WrapWord, which proves that
    // long-line files override the setting.
    SettingsStore(app.settingsFile())
        .setBool(QStringLiteral("C++"), QStringLiteral("WordWrap"), true);
    // Ten bytes longer than kLongestStyledLine: one line long enough to count as very long.
    const QByteArray longLine(Container::kLongestStyledLine + 10, 'a');
    // The short-line files are twice kLongestStyledLine in total but have no long line, one file
    // for each break style. So only a single long line, never the file size, may turn styling off.
    // The CR case between breaks checks that a lone CR ends a line.
    struct {
        const char* name;
        QByteArray bytes;
        bool long_;
    } cases[] = {
        {"long_line_last", "int x;\r\n" + longLine, true},
        {"long_line_between_cr_breaks", "int x;\r" + longLine + "\rint y;\r", true},
        {"many_short_lines", largeText(Container::kLongestStyledLine * 2, "\n", ";"), false},
        {"many_short_lines_cr", largeText(Container::kLongestStyledLine * 2, "\r", ";"), false},
        {"many_short_lines_crlf", largeText(Container::kLongestStyledLine * 2, "\r\n", ";"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass, so notice() reports only what this file's open announced.
        notices.clear();
        const QString path = app.write(QStringLiteral("work/%1.cpp").arg(c.name), c.bytes);
        ASSERT_TRUE(table.OpenDocument(path));
        table.ActivateDocument(table.activeIndex(), true);
        Container* doc = table.ActiveContainer();
        EXPECT_EQ(doc->HasVeryLongLine, c.long_);
        EXPECT_EQ(doc->Editor->lexerName(),
                  c.long_ ? QStringLiteral("null") : QStringLiteral("cpp"));
        EXPECT_EQ(doc->Editor->wrapMode(),
                  c.long_ ? QsciScintilla::WrapNone : QsciScintilla::WrapWord);
        EXPECT_EQ(notice(), c.long_ ? QString::fromLatin1(c.name) +
                                          ".cpp has lines longer than 1 MB: it is shown without "
                                          "syntax highlighting and without word wrap."
                                    : QString());
        // Choosing a syntax styles it no more than opening it.
        doc->setSyntax(doc->LanguageCode);
        EXPECT_EQ(doc->Editor->lexerName(),
                  c.long_ ? QStringLiteral("null") : QStringLiteral("cpp"));
    }
}

TEST_F(DocumentTableTest, AFileWithALineTooLongToShowQuicklyOpensOnlyWhenTheUserAgrees) {
    open("before.cpp");
    const qsizetype megabyte = 1024 * 1024;
    // The long line sits between short ones, with CRLF breaks.
    const auto withLine = [](qsizetype length) {
        // CRLF breaks on both sides keep the long line in the middle of the file.
        return "int x;\r\n" + QByteArray(length, 'a') + "\r\nint y;\r\n";
    };
    // A 9.5 MB line is reported as 10 MB. A line of exactly kLongestLineShownWithoutAsking opens
    // without a question, while one byte more asks. Each file that opens is still over 1 MB, so
    // each counts as having a very long line.
    struct {
        const char* name;
        QByteArray bytes;
        std::optional<PromptAnswer> answer; // none: no question is expected
        bool opens;
        const char* asked; // the question after the file's path
    } cases[] = {
        {"nine_mb_no", withLine(9 * megabyte), PromptAnswer::No, false,
         " has a line of 9 MB. Showing it may keep the window busy for about 4 seconds. Open it "
         "anyway?"},
        {"nine_mb_yes", withLine(9 * megabyte + megabyte / 2), PromptAnswer::Yes, true,
         " has a line of 10 MB. Showing it may keep the window busy for about 4 seconds. Open it "
         "anyway?"},
        {"two_mb", withLine(2 * megabyte), std::nullopt, true, ""},
        {"just_over_the_limit", withLine(DocumentTable::kLongestLineShownWithoutAsking + 1),
         PromptAnswer::No, false,
         " has a line of 8 MB. Showing it may keep the window busy for about 4 seconds. Open it "
         "anyway?"},
        {"at_the_limit", withLine(DocumentTable::kLongestLineShownWithoutAsking), std::nullopt,
         true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        notices.clear();
        const QString path = app.write(QStringLiteral("work/%1.cpp").arg(c.name), c.bytes);
        // The count and LastClosedFile are taken first, so a refused open can be shown to change
        // neither.
        const int countBefore = table.count();
        const QString lastClosed = table.LastClosedFile;
        // An answer is queued only when a question is expected. The unanswered check below then
        // shows that exactly that answer was used.
        if (c.answer)
            prompter.queueAnswer(*c.answer);
        EXPECT_EQ(table.OpenDocument(path), c.opens);

        if (c.answer) {
            ASSERT_EQ(prompter.shown().size(), 1);
            const ScriptedPrompter::Shown& asked = prompter.shown().front();
            EXPECT_EQ(asked.buttons, PromptButtons::YesNo);
            EXPECT_EQ(asked.text, path + c.asked);
        } else {
            EXPECT_TRUE(prompter.shown().isEmpty());
        }
        EXPECT_TRUE(prompter.unanswered().isEmpty());
        // The file is never touched, whatever the answer.
        EXPECT_EQ(app.read(QStringLiteral("work/%1.cpp").arg(c.name)), c.bytes);
        if (!c.opens) {
            EXPECT_EQ(table.count(), countBefore);
            EXPECT_EQ(tabs->count(), countBefore);
            EXPECT_FALSE(table.IsDocumentOpen(path));
            EXPECT_EQ(table.LastClosedFile, lastClosed); // it was never open
            EXPECT_TRUE(notice().isEmpty());
            continue;
        }
        ASSERT_EQ(table.count(), countBefore + 1);
        Container* doc = table.ActiveContainer();
        EXPECT_EQ(doc->FileName, path);
        EXPECT_TRUE(doc->Editor->documentBytes() == c.bytes);
        EXPECT_FALSE(doc->Modified);
        EXPECT_TRUE(doc->HasVeryLongLine);
        EXPECT_EQ(doc->Editor->lexerName(), QStringLiteral("null"));
        EXPECT_EQ(doc->Editor->wrapMode(), QsciScintilla::WrapNone);
        EXPECT_TRUE(notice().startsWith(QString::fromLatin1(c.name) + ".cpp has lines longer "
                                                                      "than 1 MB"));
        // After opening, both the caret and the first visible line are at the start of the
        // document.
        EXPECT_EQ(doc->Editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
        EXPECT_EQ(doc->Editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0);
        // Shown once agreed: the editor paints again.
        EXPECT_TRUE(doc->Editor->updatesEnabled());
        EXPECT_TRUE(doc->Editor->viewport()->updatesEnabled());
    }
}

TEST_F(DocumentTableTest, CancellingALargeOpenLeavesNoDocument) {
    const QString a = open("a.cpp");
    // With 0 passed to setProgressShownFrom, the test expects the progress dialog for this file.
    table.setProgressShownFrom(0);
    const QByteArray bytes = largeText(3 * DocumentStream::kChunk, "\n", "x");
    const QString path = app.write(QStringLiteral("work/large.txt"), bytes);
    bool progressShown = false;
    // A zero-delay timer runs only when the event loop turns, which here happens while
    // OpenDocument shows its progress. The timer finds the dialog, checks its label and cancels
    // it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
                progressShown = progress->labelText() == "Opening large.txt...";
                progress->cancel();
            }
        }
    });
    EXPECT_FALSE(table.OpenDocument(path));
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.ActiveContainer()->ShortName, "a.cpp");
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(table.IsDocumentOpen(path));
    EXPECT_EQ(table.LastClosedFile, a); // the cancelled file was never open

    // Not cancelled, the same file opens whole.
    ASSERT_TRUE(table.OpenDocument(path));
    // Opened whole, the editor holds the file's bytes unchanged.
    EXPECT_TRUE(table.ActiveContainer()->Editor->documentBytes() == bytes);
}

} // namespace

TEST_F(DocumentTableTest, OpeningSwitchingAndClosingAnnounceWhatHappened) {
    // These spies start before either open, so they see both.
    QSignalSpy active{&table, &DocumentTable::activeDocumentChanged};
    QSignalSpy tabsChanged{&table, &DocumentTable::tabsChanged};
    QSignalSpy outdated{&table, &DocumentTable::activeDocumentViewsOutdated};
    QSignalSpy lastClosed{&table, &DocumentTable::lastDocumentClosed};
    const QString a = open("a.cpp");
    const QString b = open("b.cpp");
    // Each open: a tab, the document in front, its structure out of date,
    // and a fail-safe copy before anything of it was read.
    ASSERT_FALSE(active.isEmpty());
    EXPECT_EQ(active.last().at(0).toInt(), 1);
    EXPECT_GE(tabsChanged.count(), 2);
    EXPECT_GE(outdated.count(), 2);
    EXPECT_GT(failSafeCopies, 0);
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + b + "]");

    active.clear();
    // Activating a tab that is already open announces exactly one activeDocumentChanged, carrying
    // its index.
    table.ActivateDocument(0, true);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.last().at(0).toInt(), 0);
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + a + "]");

    tabsChanged.clear();
    // Closing a, the front document, brings b forward. lastDocumentClosed comes only from the
    // second close, which leaves the table empty.
    table.CloseCurrentFile();
    EXPECT_GE(tabsChanged.count(), 1);
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + b + "]");
    table.CloseCurrentFile();
    EXPECT_EQ(lastClosed.count(), 1);
    EXPECT_EQ(caption(), "OrbIDE 2.0 - No Open Files");
}

TEST_F(DocumentTableTest, ANewDocumentAsksTheSaveDialogForItsName) {
    table.NewDocument(0, false, QString(), false);
    const QString chosen = app.file("work/chosen.cpp");
    // The folder is created so the save under the chosen name has somewhere to write.
    QDir().mkpath(app.file("work"));
    prompter.queueSaveFile(chosen);
    // Reset so that only copies made by this save are counted.
    failSafeCopies = 0;
    table.SaveActive();
    // The title carries the new document's name, Source_1, followed by a trailing space.
    EXPECT_EQ(saveDialogTitles, QStringList{"Save Source_1 As "});
    EXPECT_GT(failSafeCopies, 0);
    EXPECT_TRUE(QFileInfo(chosen).isFile());
    EXPECT_EQ(table.ActiveContainer()->FileName, chosen);
    EXPECT_FALSE(saveEnabled());

    // No name chosen: nothing is written, the document stays unsaved.
    table.NewDocument(0, false, QString(), false);
    table.ActiveContainer()->Editor->insert("x");
    table.SaveActive();
    EXPECT_EQ(saveDialogTitles.size(), 2);
    EXPECT_FALSE(table.ActiveContainer()->SavedOnce);
    EXPECT_TRUE(saveEnabled());
}

// Numbered lines, "line 0" to "line <count - 1>".
QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    return text;
}

TEST_F(DocumentTableTest, AJumpShowsTheLineInTheMiddleOfItsDocumentWithTheFocusInTheEditor) {
    // The window is sized and shown so the editor has a real height. SCI_LINESONSCREEN is then
    // above 4 and the centring can be checked.
    window.resize(600, 400);
    panel->resize(600, 300);
    window.show();
    const QString far = app.write("work/far.txt", numberedLines(400));
    const QString other = app.write("work/other.txt", numberedLines(10));
    ASSERT_TRUE(table.OpenDocument(other));
    QSignalSpy status{&table, &DocumentTable::statusChanged};

    struct {
        const char* name;
        int line;
    } cases[] = {{"opens_the_file", 200}, {"file_already_open", 350}, {"first_line", 0}};
    // The cases run in order: the first opens far.txt and the later ones find it already open, so
    // the table stays at two documents.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.ActivateDocument(0, true);
        status.clear();
        ASSERT_TRUE(table.ShowFileAtLine(far, c.line));
        Container* doc = table.ActiveContainer();
        ASSERT_EQ(doc->FileName, far);
        EXPECT_EQ(table.count(), 2);
        EXPECT_EQ(doc->Editor->selectedText(), QStringLiteral("line %1").arg(c.line));
        const long first = doc->Editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const long onScreen = doc->Editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        ASSERT_GT(onScreen, 4);
        EXPECT_EQ(first, qMax(0L, c.line - onScreen / 2));
        EXPECT_EQ(window.focusWidget(), doc->Editor);
        EXPECT_FALSE(status.isEmpty());
        // A .txt file gets no lexer.
        EXPECT_EQ(doc->Editor->lexerName(), QStringLiteral("null"));
    }

    // Below 0: the document comes forward, the caret stays.
    table.ActivateDocument(0, true);
    ASSERT_TRUE(table.ShowFileAtLine(far, -1));
    EXPECT_EQ(table.ActiveContainer()->Editor->selectedText(), QStringLiteral("line 0"));

    // A file that cannot be opened: no jump, no document, the reason shown.
    prompter.clear();
    table.ActivateDocument(0, true);
    // The refusal for a missing file is shown through the prompter, and the front document does
    // not change.
    EXPECT_FALSE(table.ShowFileAtLine(app.file("work/gone.txt"), 3));
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.ActiveContainer()->FileName, other);
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{app.file("work/gone.txt") + " does not exist on disk."});

    // A document never saved is reached through itself, not a path.
    Container* fresh = table.NewDocument(9, false, QString(), false);
    fresh->Editor->setText(QString::fromLatin1(numberedLines(50)));
    table.ActivateDocument(0, true);
    // The overload taking a Container jumps inside a document that has no file name to look up.
    ASSERT_TRUE(table.ShowFileAtLine(fresh, 40));
    EXPECT_EQ(table.ActiveContainer(), fresh);
    EXPECT_EQ(fresh->Editor->selectedText(), QStringLiteral("line 40"));
}

// Replaces a file's bytes as another program would, with a later time.
void writeElsewhere(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The time is set five seconds ahead so the change is seen even if the write lands on the same
    // timestamp as the open.
    const QDateTime later = QDateTime::currentDateTime().addSecs(5);
    // setFileTime needs an open file. ReadWrite opens it without truncating the bytes just
    // written.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
}

TEST_F(DocumentTableTest, TextKeptWhenItsFileChangedElsewhereStaysMarkedUntilSaved) {
    struct {
        const char* name;
        QByteArray onDisk;
        PromptAnswer answer;
        const char* told; // the start of what the user is told after answering
    } cases[] = {
        {"reload_declined", "int changed_elsewhere;\n", PromptAnswer::No, nullptr},
        {"file_became_a_program",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                    16),
         PromptAnswer::Yes, " does not look like a text file any more."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = open(QString::fromLatin1(c.name) + ".cpp");
        // A second document is opened so the first is in the background; activating the first
        // again is what brings up the reload question.
        open(QString::fromLatin1(c.name) + "_other.cpp");
        const int index = table.IndexOfDocument(path);
        Container* doc = table.Documents[index];
        writeElsewhere(path, c.onDisk);
        prompter.clear();
        // A single answer is queued. No declines the reload. Yes accepts it, and a second message
        // then reports that the file is not text.
        prompter.queueAnswer(c.answer);
        table.ActivateDocument(index, true);

        ASSERT_FALSE(prompter.shown().isEmpty());
        EXPECT_EQ(prompter.shown().first().text,
                  path + " has been changed by another program. Reload it?");
        if (c.told) {
            ASSERT_EQ(prompter.shown().size(), 2);
            // The second message is compared only after the path, and only for the length of the
            // expected start.
            EXPECT_EQ(prompter.shown().last().text.mid(path.size()).left(qstrlen(c.told)),
                      QString::fromLatin1(c.told));
        }
        // The editor keeps its text, and it counts as changed.
        EXPECT_EQ(doc->documentText(), "int x;\n");
        EXPECT_TRUE(doc->Modified);
        EXPECT_EQ(tabs->tabText(index), QString::fromLatin1(c.name) + ".cpp (M)");
        EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + path + "] - (M)");
        EXPECT_TRUE(saveEnabled());
        // An edit undone again does not make it the file's text.
        doc->Editor->insert("y");
        doc->Editor->undo();
        EXPECT_TRUE(doc->Modified);
        // Closing asks; Cancel keeps it open.
        prompter.clear();
        // Nothing is queued for the save question. The document stays at its index, so the close
        // did not go ahead.
        table.CloseCurrentFile();
        EXPECT_EQ(prompter.messageTexts(),
                  QStringList{path + " has been changed. Would you like to save it?"});
        EXPECT_EQ(table.IndexOfDocument(path), index);
        // Saved, it is the file's text again.
        table.SaveActive();
        EXPECT_FALSE(doc->Modified);
        EXPECT_EQ(app.read("work/" + QString::fromLatin1(c.name) + ".cpp"), "int x;\n");
    }
}

TEST_F(DocumentTableTest, UndoingBackToTheSavedTextClearsTheMark) {
    const QString path = open("a.cpp");
    Container* doc = table.ActiveContainer();
    doc->Editor->insert("// one\n");
    ASSERT_TRUE(doc->Modified);
    ASSERT_EQ(tabs->tabText(0), "a.cpp (M)");
    // Undoing back to the opened text clears the mark, and redo sets it again. The mark follows
    // whether the text is at the saved point, not whether an edit happened.
    doc->Editor->undo();
    EXPECT_FALSE(doc->Modified);
    EXPECT_EQ(tabs->tabText(0), "a.cpp");
    EXPECT_EQ(caption(), "OrbIDE 2.0 - [" + path + "]");
    EXPECT_FALSE(saveEnabled());
    doc->Editor->redo();
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(tabs->tabText(0), "a.cpp (M)");

    // After a save the saved text is the one undo comes back to.
    table.SaveActive();
    EXPECT_EQ(tabs->tabText(0), "a.cpp");
    doc->Editor->insert("// two\n");
    EXPECT_TRUE(doc->Modified);
    doc->Editor->undo();
    EXPECT_FALSE(doc->Modified);
    // Undoing past it changes the text from the saved one again.
    doc->Editor->undo();
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(tabs->tabText(0), "a.cpp (M)");
    // Nothing to ask when closing at the saved text.
    doc->Editor->redo();
    EXPECT_FALSE(doc->Modified);
    prompter.clear();
    table.CloseCurrentFile();
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(table.count(), 0);
}
