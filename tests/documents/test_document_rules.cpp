// Which paths may become documents, and the names and captions the document
// table gives them, decided without any widget.

#include "documents/DocumentRules.h"
#include "documents/LanguageTable.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/types.h>

// Each refusal is read as a text plus an icon, and an empty text means the path may open. The size
// limit is tried from both sides: a file of exactly kLargestFile bytes and one of a single byte
// more. An off-by-one in the comparison therefore fails one of the two cases.
TEST(DocumentRules, OnlyARegularFileOfAtMostTheLargestSizeMayOpen) {
    TestAppFolder app;
    const QString small = app.write("work/small.cpp", "int x;\n");
    const QString huge = app.file("work/huge.bin");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: no disk space is taken for the size.
        ASSERT_TRUE(file.resize(DocumentRules::kLargestFile + 1));
    }
    const QString limit = app.file("work/limit.bin");
    {
        QFile file(limit);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(DocumentRules::kLargestFile));
    }
    const QString fifo = app.file("work/pipe");
    // mkfifo makes a named pipe that only the owner may read and write. It exists on disk but is
    // neither a regular file nor a folder, so it reaches the refusal for anything else.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = app.file("work");
    const QString missing = app.file("work/gone.cpp");

    // Only the file over the limit gets PromptIcon::Error. A missing path and a folder are refused
    // with an information icon, and the two allowed files carry that icon with an empty text.
    struct {
        const char* name;
        QString path;
        QString text;
        PromptIcon icon;
    } cases[] = {
        {"regular", small, QString(), PromptIcon::Information},
        {"exactly_the_largest", limit, QString(), PromptIcon::Information},
        {"missing", missing, missing + " does not exist on disk.", PromptIcon::Information},
        {"folder", folder, folder + " is a directory.", PromptIcon::Information},
        {"one_byte_too_large", huge,
         huge + " is too large to open (512 MB). OrbIDE opens files of up to 512 MB.",
         PromptIcon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentRules::Refusal refusal = DocumentRules::refusalOf(c.path);
        EXPECT_EQ(refusal.text, c.text);
        EXPECT_EQ(refusal.icon, c.icon);
    }
    // Anything else is named for what it is.
    const DocumentRules::Refusal pipe = DocumentRules::refusalOf(fifo);
    // Only the start and the end of the text are pinned, so the words naming the kind of file
    // between them are left free.
    EXPECT_TRUE(pipe.text.startsWith(fifo + " is ")) << pipe.text.toStdString();
    EXPECT_TRUE(pipe.text.endsWith(", not a regular file. Only regular files can be opened."));
}

TEST(DocumentRules, NamesAndCaptions) {
    // The number goes into "Source_<n>" as given, with no padding: 3 gives "Source_3".
    EXPECT_EQ(DocumentRules::newDocumentName(1), "Source_1");
    EXPECT_EQ(DocumentRules::newDocumentName(3), "Source_3");
    // tabCaption appends " (M)" only when its second argument is true.
    EXPECT_EQ(DocumentRules::tabCaption("a.cpp", false), "a.cpp");
    EXPECT_EQ(DocumentRules::tabCaption("a.cpp", true), "a.cpp (M)");
    // With the second argument true, the name is put in brackets after the title; with false, the
    // text is shown bare, as for "No Open Files". The third argument adds " - (M)" at the end.
    EXPECT_EQ(DocumentRules::windowCaption("/w/a.cpp", true, false), "OrbIDE 2.0 - [/w/a.cpp]");
    EXPECT_EQ(DocumentRules::windowCaption("/w/a.cpp", true, true),
              "OrbIDE 2.0 - [/w/a.cpp] - (M)");
    EXPECT_EQ(DocumentRules::windowCaption("No Open Files", false, false),
              "OrbIDE 2.0 - No Open Files");
}

TEST(DocumentRules, BracketsInANameAreWarnedAbout) {
    EXPECT_EQ(DocumentRules::bracketWarning("/w/plain.cpp"), QString());
    // The paths cover a matched pair of brackets in the name, a lone closing bracket, and brackets
    // in a folder rather than in the file name. Only the start of the warning is compared, so its
    // later wording is not pinned.
    for (const char* path : {"/w/copy (2).cpp", "/w/a)b.cpp", "/w(x)/a.cpp"}) {
        const QString warning = DocumentRules::bracketWarning(QString::fromLatin1(path));
        EXPECT_TRUE(warning.startsWith(QStringLiteral("WARNING: ") + QString::fromLatin1(path) +
                                       " - This file you are about to open contains"))
            << path;
    }
}

TEST(DocumentRules, TheLongLineQuestionGivesTheSizeAndTheWait) {
    const qsizetype megabyte = 1024 * 1024;
    // Each case holds a byte count, the megabytes shown and the seconds promised. The smallest
    // case, one megabyte, still promises 1 second rather than 0.
    struct {
        qsizetype bytes;
        int megabytes;
        int seconds;
    } cases[] = {{9 * megabyte, 9, 4}, {20 * megabyte, 20, 9}, {megabyte, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentRules::longLineQuestion("/w/x.txt", c.bytes),
                  QStringLiteral("/w/x.txt has a line of %1 MB. Showing it may keep the window "
                                 "busy for about %2 seconds. Open it anyway?")
                      .arg(c.megabytes)
                      .arg(c.seconds))
            << c.bytes;
    }
}

TEST(DocumentRules, ANewNameTakesItsLanguagesExtensionWhenItHasNone) {
    // Plain text has no extension, so withExtension is given an empty one.
    EXPECT_EQ(DocumentRules::extensionForNewName(LanguageCode::Pascal), "pas");
    EXPECT_EQ(DocumentRules::extensionForNewName(LanguageCode::PlainText), QString());
    // "/w/answer.pp" keeps its own extension even though it is not "pas". "/w.d/answer" gains one,
    // because its only dot is in a folder name. An empty extension or an empty path leaves the
    // path as it is.
    struct {
        const char* path;
        const char* extension;
        const char* named;
    } cases[] = {
        {"/w/answer", "pas", "/w/answer.pas"},
        {"/w/answer.pp", "pas", "/w/answer.pp"},
        {"/w.d/answer", "pas", "/w.d/answer.pas"},
        {"/w/README", "", "/w/README"},
        {"", "pas", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentRules::withExtension(QString::fromLatin1(c.path),
                                               QString::fromLatin1(c.extension)),
                  QString::fromLatin1(c.named))
            << c.path;
}
