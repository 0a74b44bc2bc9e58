/*
 * Tests how TextFile and TextCodec turn bytes on disk into text with a recorded encoding and
 * line-break style, and turn that text back into bytes. Round-trip cases write a file, read it
 * with TextFile::readDocument, then write the text back with the reported encoding and expect
 * identical bytes. Reads of the program's own files are checked against non-regular files and size
 * limits. TextFile::safeSave is checked against failed writes, which must leave the old file
 * unchanged and no temporary file behind.
 */
#include "platform/TextFile.h"
#include "support/HangGuards.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// One round-trip case: the file's bytes, the encoding and line-break style that reading must
// report, and a name that is also used as the generated test's name.
struct RoundTrip {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    LineBreakStyle lineBreaks;
};

class TextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TextRoundTrip, OpenedAndWrittenBackUnchangedKeepsItsBytes) {
    const RoundTrip& c = GetParam();
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("doc.txt"), c.bytes);
    const TextReadResult read = TextFile::readDocument(path);
    ASSERT_TRUE(read.ok) << c.name;
    EXPECT_EQ(read.content.encoding, c.encoding) << c.name;
    EXPECT_EQ(read.content.lineBreaks, c.lineBreaks) << c.name;
    // The text is written back unedited and no line-break style is passed, so identical bytes show
    // that the text kept the file's own breaks, mixed ones included.
    ASSERT_TRUE(TextFile::write(path, read.content.text, read.content.encoding)) << c.name;
    EXPECT_EQ(app.read(QStringLiteral("doc.txt")), c.bytes) << c.name;
}

// Bytes that are not valid UTF-8, overlong forms included, are read as Windows-1252. The
// mixed-break case reports CRLF, and a text with no break reports LF. UTF-16 is chosen only from a
// leading mark followed by an even number of bytes. A lone surrogate, or a mark with no text after
// it, still round-trips.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRoundTrip,
    ::testing::Values(
        RoundTrip{"utf8_lf", "int main() {\n    return 0; // \xc3\xa9t\xc3\xa9\n}\n",
                  TextEncoding::Utf8, LineBreakStyle::LF},
        RoundTrip{"utf8_crlf_no_final_break", "a\r\nb\r\n\xe2\x82\xac", TextEncoding::Utf8,
                  LineBreakStyle::CRLF},
        RoundTrip{"utf8_bom", "\xef\xbb\xbfx\ny\n", TextEncoding::Utf8WithBom, LineBreakStyle::LF},
        RoundTrip{"cp1252_crlf", "caf\xe9 \x80 \x93quoted\x94\r\n\xff\r\n",
                  TextEncoding::Windows1252, LineBreakStyle::CRLF},
        RoundTrip{"cp1252_undefined_bytes", "\x81\x8d\x8f\x90\x9d end", TextEncoding::Windows1252,
                  LineBreakStyle::LF},
        RoundTrip{"old_mac_cr", "a\rb\r", TextEncoding::Utf8, LineBreakStyle::CR},
        RoundTrip{"mixed_breaks_kept", "a\r\nb\nc\rd", TextEncoding::Utf8, LineBreakStyle::CRLF},
        RoundTrip{"overlong_utf8_is_not_utf8", "\xc0\xaf", TextEncoding::Windows1252,
                  LineBreakStyle::LF},
        RoundTrip{"utf8_two_byte_order_marks", "\xef\xbb\xbf\xef\xbb\xbfx\n",
                  TextEncoding::Utf8WithBom, LineBreakStyle::LF},
        RoundTrip{"empty", "", TextEncoding::Utf8, LineBreakStyle::LF},
        RoundTrip{"utf16le_crlf",
                  rawBytes("\xff\xfe"
                           "a\0\xe9\0\r\0\n\0\xac\x20"),
                  TextEncoding::Utf16LE, LineBreakStyle::CRLF},
        RoundTrip{"utf16be_lf_surrogate_pair", rawBytes("\xfe\xff\0x\0\n\xd8\x3d\xde\x00"),
                  TextEncoding::Utf16BE, LineBreakStyle::LF},
        RoundTrip{"utf16le_lone_surrogate_kept",
                  rawBytes("\xff\xfe\x00\xd8"
                           "z\0"),
                  TextEncoding::Utf16LE, LineBreakStyle::LF},
        RoundTrip{"utf16le_mark_only", rawBytes("\xff\xfe"), TextEncoding::Utf16LE,
                  LineBreakStyle::LF},
        RoundTrip{"odd_size_after_mark_is_not_utf16",
                  rawBytes("\xff\xfe"
                           "a"),
                  TextEncoding::Windows1252, LineBreakStyle::LF}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// Plain decode, without the UTF-16 option. The expected text holds the Windows-1252 meanings of
// these bytes, not control characters.
TEST(TextFile, DecodesWindows1252ToTheRightCharacters) {
    const DecodedText d = TextCodec::decode(QByteArray("\x80\x93\xe9"));
    EXPECT_EQ(d.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(d.text, QStringLiteral("\u20ac\u201c\u00e9"));
}

TEST(TextFile, DecodesUtf16ByItsByteOrderMarkAsText) {
    const struct {
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {{rawBytes("\xff\xfe"
                           "i\0n\0t\0\n\0\xac\x20"),
                  TextEncoding::Utf16LE},
                 {rawBytes("\xfe\xff\0i\0n\0t\0\n\x20\xac"), TextEncoding::Utf16BE}};
    for (const auto& c : cases) {
        // UTF-16 is recognised only when the caller asks for detection by byte order mark. The
        // mark is not part of the text, and the zero bytes of UTF-16 do not make it look binary.
        const DecodedText d = TextCodec::decode(c.bytes, TextCodec::Utf16::ByByteOrderMark);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.text, QStringLiteral("int\n\u20ac"));
        EXPECT_FALSE(d.looksBinary);
        // The program's own files are never read as UTF-16: their bytes stay
        // as they are.
        EXPECT_NE(TextCodec::decode(c.bytes).encoding, c.encoding);
    }
    // Edited text keeps the file's encoding and mark.
    EXPECT_EQ(TextCodec::encodeForSaving(QStringLiteral("\u4e2d"), TextEncoding::Utf16BE),
              rawBytes("\xfe\xff\x4e\x2d"));
}

TEST(TextFile, FallsBackToUtf8WhenTheTextLeavesWindows1252) {
    TestAppFolder app;
    const QString path = app.file(QStringLiteral("x.txt"));
    // The character has no Windows-1252 byte, so the write switches to UTF-8 rather than losing
    // it.
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("\u4e2d"), TextEncoding::Windows1252));
    EXPECT_EQ(app.read(QStringLiteral("x.txt")), QByteArray("\xe4\xb8\xad"));
}

TEST(TextFile, AWindows1252TextThatWouldReadBackAsUtf8IsWrittenAsUtf8) {
    // Read as Windows-1252 because of the stray \xff; without it the other
    // bytes would make valid UTF-8 and read back as other text.
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("t.txt"), "\xc3\xa9 \xff");
    // chopped(1) drops the character read from the stray byte. Encoded as Windows-1252, the
    // remaining characters would form valid UTF-8, so only a UTF-8 write makes the reread text
    // equal to the edited text.
    TextReadResult read = TextFile::read(path);
    ASSERT_EQ(read.content.encoding, TextEncoding::Windows1252);
    const QString edited = read.content.text.chopped(1);
    ASSERT_TRUE(TextFile::write(path, edited, read.content.encoding));
    EXPECT_EQ(TextFile::read(path).content.text, edited);
}

TEST(TextFile, FlagsBinaryContent) {
    // The header bytes of a binary file mark the content as binary; ordinary text does not.
    EXPECT_TRUE(TextCodec::decode(rawBytes("\x7f"
                                           "ELF\x02\x01\x00\x00"))
                    .looksBinary);
    EXPECT_FALSE(TextCodec::decode("plain text\n").looksBinary);
}

TEST(TextFile, SplitsAndConvertsLineBreaks) {
    // CRLF, LF and CR each end a line. A final break adds no empty line, and an empty text gives
    // no lines. convertLineBreaks rewrites every break to one style and keeps a break at the end.
    EXPECT_EQ(TextFile::splitLines(QStringLiteral("a\r\nb\nc\rd")),
              QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::splitLines(QStringLiteral("a\n\nb\n")), QStringList({"a", "", "b"}));
    EXPECT_EQ(TextFile::splitLines(QString()), QStringList());
    EXPECT_EQ(TextCodec::convertLineBreaks(QStringLiteral("a\r\nb\nc\rd"), LineBreakStyle::CRLF),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(TextCodec::convertLineBreaks(QStringLiteral("a\r\nb\r"), LineBreakStyle::LF),
              QStringLiteral("a\nb\n"));
}

TEST(TextFile, ReadReportsTheSystemReason) {
    TestAppFolder app;
    // The error text comes from the system, so the test checks only that there is one.
    const TextReadResult missing = TextFile::read(app.file(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

// The program's own files (settings, session lists, projects) are read only
// when they are regular files: a FIFO would block the read, a device would
// never end it.
TEST(TextFile, ReadsOnlyRegularFiles) {
    TestAppFolder app;
    const QString regular = app.write(QStringLiteral("state/real.lst"), "one\ntwo\n");
    const QString fifo = app.file(QStringLiteral("state/fifo.lst"));
    const QString folder = app.file(QStringLiteral("state/folder.lst"));
    const QString dangling = app.file(QStringLiteral("state/dangling.lst"));
    const QString link = app.file(QStringLiteral("state/link.lst"));
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(app.file(QStringLiteral("state/gone.lst")), dangling));
    ASSERT_TRUE(QFile::link(regular, link));
    FifoRescuer rescuer(fifo);
    MemoryCeiling ceiling;

    const struct {
        const char* name;
        QString path;
        QString error; // empty: read
    } cases[] = {
        {"named pipe", fifo, "Is a named pipe, not a regular file"},
        {"/dev/zero", "/dev/zero", "Is a device, not a regular file"},
        {"/dev/urandom", "/dev/urandom", "Is a device, not a regular file"},
        {"directory", folder, "Is a directory"},
        {"dangling link", dangling, "No such file or directory"},
        {"link to a regular file", link, QString()},
    };
    // Each error message is matched exactly. A symbolic link is followed, so a link to a regular
    // file reads normally while a dangling link fails as missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextReadResult read = TextFile::read(c.path);
        EXPECT_EQ(read.ok, c.error.isEmpty());
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.content.text, c.error.isEmpty() ? QStringLiteral("one\ntwo\n") : QString());
    }
}

TEST(TextFile, ReadRefusesAFileOverItsByteLimit) {
    TestAppFolder app;
    const QString ten = app.write(QStringLiteral("ten.lst"), "0123456789");
    // Sparse: as large as it says, without taking the space.
    const QString huge = app.write(QStringLiteral("huge.lst"), "");
    // One byte larger than kLargestOwnFile, the limit read applies when none is passed.
    ASSERT_TRUE(QFile::resize(huge, TextFile::kLargestOwnFile + 1));
    const struct {
        const char* name;
        QString path;
        qint64 limit;
        bool ok;
    } cases[] = {
        {"at the limit", ten, 10, true},
        {"one byte over", ten, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is inclusive: the 10-byte file reads with limit 10 and fails with limit 9.
        const TextReadResult read = TextFile::read(c.path, c.limit);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.error, c.ok ? QString() : QStringLiteral("File too large"));
    }
    // The program's own files have a limit without asking for one.
    EXPECT_EQ(TextFile::read(huge).error, QStringLiteral("File too large"));
}

// A write that fails must leave the old file exactly as it was, and no
// temporary file behind.
void expectUntouched(const TestAppFolder& app, const QByteArray& old) {
    // Listing hidden entries as well catches a leftover temporary file whose name starts with a
    // dot.
    EXPECT_EQ(app.read(QStringLiteral("keep/doc.txt")), old);
    EXPECT_EQ(QDir(app.file(QStringLiteral("keep"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("doc.txt")}));
}

TEST(SafeSave, AFailedWriteInAReadOnlyFolderLeavesTheOldFile) {
    // Root ignores the folder's mode, so the save would succeed and the test would show nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the root user";
    TestAppFolder app;
    const QByteArray old("old contents\r\nline 2");
    const QString path = app.write(QStringLiteral("keep/doc.txt"), old);
    // A writable file would be written in place; this one is read-only too.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Read and search only: no new file can be created in the folder, so a save through a
    // temporary file must fail.
    QFile::setPermissions(app.file(QStringLiteral("keep")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    EXPECT_FALSE(TextFile::safeSave(path, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    QFile::setPermissions(app.file(QStringLiteral("keep")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    expectUntouched(app, old);
}

TEST(SafeSave, AWriteThatRunsOutOfSpaceLeavesTheOldFile) {
    // A file-size limit makes the write itself fail, for any user.
    TestAppFolder app;
    const QByteArray old("old contents\nsecond line\n");
    const QString path = app.write(QStringLiteral("keep/doc.txt"), old);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that crossing the size limit makes the write return an error instead
    // of ending the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 4096 bytes is well below the 64 KiB written, so the write cannot finish.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = TextFile::safeSave(path, QByteArray(64 * 1024, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    expectUntouched(app, old);
}

TEST(SafeSave, KeepsTheFilesPermissions) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("keep/run.sh"), "echo 1\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    // Owner read, write and execute plus group read and execute. safeSave must carry this mode
    // over to the file it writes.
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(TextFile::safeSave(path, "echo 2\n"));
    // Owner, group and other bits; the "user" bits repeat the owner's here.
    EXPECT_EQ(int(QFile::permissions(path) & 0x7077), int(mode & 0x7077));
    EXPECT_EQ(app.read(QStringLiteral("keep/run.sh")), QByteArray("echo 2\n"));
}

} // namespace
